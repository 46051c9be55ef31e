#pragma once

#include "platform/terminal/terminaloptions.h"
#include "platform/terminal/terminalrecords.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <map>
#include <memory>
#include <set>

namespace yt::terminal
{
class SbLink;
struct SbLogRecord;
struct SbEnrollmentId;
} // namespace yt::terminal

// Control for SMACKBIO terminals. One instance per owner; it keeps one link per machine
// number given to OpenLink, and every other call acts on the link of its machine number
// (false when that number has no link). Calls are synchronous and time-limited like CZKEM's;
// by-value machine arguments are read before any result is written.
class SBXPC
{
public:
    SBXPC();
    explicit SBXPC(const yt::terminal::TerminalOptions& options);
    ~SBXPC();
    SBXPC(const SBXPC&) = delete;
    SBXPC& operator=(const SBXPC&) = delete;

    void setOptions(const yt::terminal::TerminalOptions& options);
    const yt::terminal::TerminalOptions& options() const { return m_options; }

    // reserved is always 0.
    bool OpenLink(int machine, const QString& address, int port, int reserved);
    void CloseLink();
    bool isLinked(int machine) const;

    bool SetDoorMode(int machine, int mode);

    // Reads the passages the terminal has not been told were received. It hands the same records out
    // again at every load until ConfirmLogRecords says they were.
    bool LoadLogRecords(int machine);
    bool NextLogRecord(int machine, int& terminalMachine, int& user, int& enrollMachine, int& verifyMethod,
                       int& year, int& month, int& day, int& hour, int& minute, int& second);
    // The terminal's log and the place in it of the record NextLogRecord returned last: a record keeps
    // its place however often it is handed out.
    bool LogRecordPlace(int& logId, int& number) const;
    // The terminal may forget the records of log `logId` up to and including `number`.
    bool ConfirmLogRecords(int machine, int logId, int number);

    bool LoadUserIds(int machine);
    bool NextUserId(int machine, int& user, int& enrollMachine, int& backupNumber, int& privilege,
                    int& enabled);
    bool SetUserPrivilege(int machine, int user, int enrollMachine, int backupNumber, int privilege);
    bool ReadEnrollment(int machine, int user, int enrollMachine, int backupNumber, int& privilege,
                        QByteArray& data, int& password);
    bool WriteEnrollment(int machine, int user, int enrollMachine, int backupNumber, int privilege,
                         const QByteArray& data, int password);
    // backupNumber 11 registers the card; card 0 removes it. work is set to 0.
    bool WriteCardEnrollment(int machine, int user, int backupNumber, int privilege, int& work, qint64 card);
    bool RemoveEnrollment(int machine, int user, int enrollMachine, int backupNumber);
    bool WipeAllData(int machine);
    bool WriteUserName(int machine, int user, const QString& name);

private:
    yt::terminal::SbLink* link(int machine);

    yt::terminal::TerminalOptions m_options;
    std::map<int, std::unique_ptr<yt::terminal::SbLink>> m_links;
    std::set<int> m_tried; // machine numbers OpenLink was called for
    QList<yt::terminal::SbLogRecord> m_log;
    int m_logId = 0;
    qsizetype m_logPos = 0;
    QList<yt::terminal::SbEnrollmentId> m_userIds;
    qsizetype m_userPos = 0;
};
