#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace yt::terminal
{

// Date and time as a terminal reports them, field by field: a terminal may report a date
// that does not exist (31 February), and the callers decide what to do with it.
struct TerminalTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    static TerminalTime fromDateTime(const QDateTime& t);
    QDateTime toDateTime() const; // invalid when the fields name no real date
    // Hands the fields out as the controls' by-reference arguments.
    void assignTo(int& y, int& mo, int& d, int& h, int& mi) const;
    void assignTo(int& y, int& mo, int& d, int& h, int& mi, int& s) const;
    bool operator==(const TerminalTime&) const = default;
};

// A user of a ZK terminal. The name is kept as the terminal stores it (code-page bytes).
struct ZkUser {
    int serial = 0;      // the terminal's internal number of the user
    QString id;          // user number as text, at most 8 characters
    QByteArray name;     // at most 23 bytes
    QByteArray password; // at most 8 bytes
    int privilege = 0;   // 0 user, 1 enroller, 2 administrator, 3 super administrator
    bool enabled = true;
    quint32 card = 0; // 0: no card
    bool operator==(const ZkUser&) const = default;
};

// A stored passage of a ZK terminal.
struct ZkAttRecord {
    QString userId;
    int verifyType = 1; // 1 finger, 4 card (the emulator's choice; terminals vary)
    TerminalTime time;
    int state = 0; // 0 entry, 1 exit
    int workCode = 0;
    bool operator==(const ZkAttRecord&) const = default;
};

// A stored passage of a SMACKBIO terminal.
struct SbLogRecord {
    int terminalMachine = 0;
    int user = 0;
    int enrollMachine = 0;
    int verifyMethod = 0; // 1 finger, 2 card
    TerminalTime time;
    int number = 0; // its place in the terminal's log, counting from 1; 0 before it has one
    bool operator==(const SbLogRecord&) const = default;
};

// The passages a SMACKBIO terminal holds that it has not been told were received, and its log they
// belong to: a terminal that starts a new log (another terminal in its place) numbers from 1 again.
struct SbLog {
    int id = 0;
    QList<SbLogRecord> records;
};

// One (user, enrolment) pair of a SMACKBIO terminal.
struct SbEnrollmentId {
    int user = 0;
    int enrollMachine = 0;
    int backupNumber = 0; // 0-9 finger, 10 password, 11 card
    int privilege = 0;
    int enabled = 1;
    bool operator==(const SbEnrollmentId&) const = default;
};

// The content of one SMACKBIO enrolment.
struct SbEnrollment {
    int privilege = 0;
    QByteArray data; // template bytes; for a card its number as decimal text
    int password = 0;
    bool operator==(const SbEnrollment&) const = default;
};

} // namespace yt::terminal
