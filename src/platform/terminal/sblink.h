#pragma once

#include "platform/terminal/terminalrecords.h"

#include <QList>
#include <QString>

#include <optional>

namespace yt::terminal
{

// One session with one SMACKBIO terminal. Bounded and failing like ZkLink.
class SbLink
{
public:
    virtual ~SbLink() = default;

    virtual bool alive() const = 0;
    virtual QString lastError() const = 0;
    virtual void close() = 0;

    virtual bool setDoorMode(int mode) = 0;
    // Passages not yet confirmed as received; the terminal hands them out again until they are.
    virtual std::optional<SbLog> readLogRecords() = 0;
    // The terminal forgets the records of log `logId` up to and including `number`.
    virtual bool confirmLogRecords(int logId, int number) = 0;
    virtual std::optional<QList<SbEnrollmentId>> readUserIds() = 0;
    virtual bool setPrivilege(const SbEnrollmentId& id, int privilege) = 0;
    // nullopt: no such enrolment or the call failed (alive() tells which).
    virtual std::optional<SbEnrollment> readEnrollment(int user, int enrollMachine, int backupNumber) = 0;
    virtual bool writeEnrollment(int user, int enrollMachine, int backupNumber, const SbEnrollment& e) = 0;
    virtual bool writeCard(int user, int backupNumber, int privilege, qint64 card) = 0;
    virtual bool removeEnrollment(int user, int enrollMachine, int backupNumber) = 0;
    virtual bool wipeAll() = 0;
    virtual bool writeUserName(int user, const QString& name) = 0;
};

} // namespace yt::terminal
