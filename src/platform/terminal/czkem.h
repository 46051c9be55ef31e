#pragma once

#include "platform/terminal/terminaloptions.h"
#include "platform/terminal/terminalrecords.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>

namespace yt::terminal
{
class ZkLink;
struct ZkAttRecord;
struct ZkUser;
} // namespace yt::terminal

// Control for ZK-protocol terminals ("ZKSOFTWARE", "MAGICPASS"). One instance per owner
// (window); each holds at most one link. Every call is synchronous, bounded by the
// instance's time limit, and returns false on a lost link without waiting. The machine
// argument is taken by value and every result is written only after all inputs were read,
// so a caller may pass one variable as the machine and as the returned machine number.
class CZKEM
{
public:
    CZKEM();
    explicit CZKEM(const yt::terminal::TerminalOptions& options);
    ~CZKEM();
    CZKEM(const CZKEM&) = delete;
    CZKEM& operator=(const CZKEM&) = delete;

    void setOptions(const yt::terminal::TerminalOptions& options);
    const yt::terminal::TerminalOptions& options() const { return m_options; }

    // The serial port number set before ConnectComPort.
    int CommPort() const { return m_commPort; }
    void setCommPort(int port) { m_commPort = port; }

    bool ConnectNetwork(const QString& address, int port);
    // Serial terminals are not supported: always false.
    bool ConnectComPort(int port, int machine, int baudRate);
    void CloseConnection();
    bool isConnected() const;

    // enabled = false is a link probe before a poll (the terminal stays usable);
    // enabled = true enables the terminal.
    bool EnableMachine(int machine, bool enabled);
    bool SetMachineOption(int machine, int option, int value);
    // 0 no error, -1 no link or the link was lost, -2 serial port, -4 refused by the
    // terminal, -5 an argument the terminal cannot take, -6 no such user or template.
    void ReadLastErrorCode(int& code);

    // Reads the terminal's stored passages into this control (disabling the terminal
    // while reading). False when there is no link, the read fails or nothing is stored.
    bool LoadAttLog(int machine);
    // Reads them as LoadAttLog does but leaves the terminal disabled, so that it takes no passage
    // between this read and the ClearAttLog that follows; EnableMachine(machine, true) enables it
    // again. False as for LoadAttLog (the terminal is then enabled again when the link allows).
    bool LoadAttLogForClear(int machine);
    // terminalMachine is the machine number the terminal reports (its option "DeviceID", read when the
    // link is opened), or `machine` for a terminal that reports none.
    bool NextAttRecord(int machine, int& terminalMachine, int& user, int& enrollMachine, int& verifyMethod,
                       int& inOutState, int& year, int& month, int& day, int& hour, int& minute);
    bool NextAttRecordStr(int machine, QString& user, int& verifyMethod, int& inOutState, int& year,
                          int& month, int& day, int& hour, int& minute, int& second, int& workCode);
    // Deletes the terminal's stored passages; the records loaded into this control stay.
    bool ClearAttLog(int machine);

    // value > 0 unlocks the door for value tenths of a second; 0 sends nothing.
    bool SignalGate(int machine, int value);
    bool SignalReader(int value);

    bool LoadUserList(int machine);
    bool LoadTemplates(int machine);
    bool NextUserInfo(int machine, QString& user, QString& name, QString& password, int& privilege,
                      bool& enabled);
    // The card of the user last returned by NextUserInfo.
    bool ReadCardNumber(QString& card);
    // The card that the next WriteUserInfo stores.
    bool PresetCardNumber(const QString& card);
    bool WriteUserInfo(int machine, const QString& user, const QString& name, const QString& password,
                       int privilege, bool enabled);

    // The template travels as base64 text of its bytes; length is the number of bytes.
    bool ReadFingerTemplate(int machine, const QString& user, int finger, QString& templateText, int& length);
    bool WriteFingerTemplate(int machine, const QString& user, int finger, const QString& templateText);

    // Backup numbers: 0-9 a finger, 10 the password, 11 and 15 the card, 12 the whole user.
    bool EraseEnrollment(int machine, int user, int enrollMachine, int backupNumber);
    bool EraseEnrollmentStr(int machine, const QString& user, int backupNumber);
    bool WipeMachineData(int machine);
    bool CommitMachineData(int machine);

private:
    bool linkUp();
    bool fail(int code);
    bool linkCall(bool ok);
    bool loadAttLog(bool keepDisabled);
    bool learnUsers();
    std::optional<yt::terminal::ZkUser> knownUser(const QString& id);
    // The user with that id on the linked terminal; nullopt (error code set) otherwise.
    std::optional<yt::terminal::ZkUser> linkedUser(const QString& id);
    bool eraseUserPart(const yt::terminal::ZkUser& user, int backupNumber);

    yt::terminal::TerminalOptions m_options;
    std::unique_ptr<yt::terminal::ZkLink> m_link;
    bool m_lastConnectFailed = false;
    std::optional<int> m_reportedMachine; // the machine number the linked terminal reports, if any
    int m_commPort = 0;
    int m_lastError = 0;

    QList<yt::terminal::ZkAttRecord> m_attLog;
    qsizetype m_attPos = 0;
    QList<yt::terminal::ZkUser> m_users;
    bool m_usersLoaded = false;
    qsizetype m_userPos = 0;
    QString m_currentCard;
    std::optional<QString> m_presetCard;
    QMap<QPair<int, int>, QByteArray> m_templates; // (serial number, finger) -> bytes
    bool m_templatesLoaded = false;
    QMap<QString, yt::terminal::ZkUser> m_known; // users of the linked terminal, by id
    bool m_knownLoaded = false;
};
