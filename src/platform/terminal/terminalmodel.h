#pragma once

#include "platform/terminal/terminalrecords.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>

namespace yt::terminal
{

// Something a terminal was told to do that leaves no other trace: a gate pulse, a reader
// signal, an option, a door mode, an applied change.
struct TerminalEvent {
    QDateTime at;
    QString kind; // "gate", "reader", "option", "door", "commit", "wipe", "clear-log"
    QString value;
    bool operator==(const TerminalEvent& o) const { return kind == o.kind && value == o.value; }
};

// Misbehaviour a played terminal can be told to show.
struct TerminalFaults {
    bool unreachable = false;   // refuses connections
    bool udpOnly = false;       // a ZK terminal that answers on UDP only
    int delayMs = 0;            // waits this long before each reply
    QSet<QString> failingCalls; // link operations answered with an error
    bool singleSession = false; // accepts one session at a time
    enum class Corruption { None, Garbage, CloseMidTransfer, OversizedLength };
    Corruption corruption = Corruption::None; // how replies of table reads are spoiled
    // How a ZK terminal writes the packets of one reply on TCP: each with a write of its
    // own, all in one write, or cut into pieces of a few bytes across many writes.
    enum class TcpWrites { PacketPerWrite, Bunched, Pieces };
    TcpWrites tcpWrites = TcpWrites::PacketPerWrite;
    bool directData = false; // every chunk and template answered by one CMD_DATA alone
    int packetGapMs = 0;     // pause between the packets of one reply
};

// A person verified at a ZK terminal, as the sessions that asked for real-time events
// learn of it.
struct ZkVerification {
    quint64 sequence = 0;
    ZkAttRecord record;
    quint32 userSerial = 0; // 0xffffffff for a person the terminal does not know
};

// The stored state of one ZK terminal.
class ZkTerminalState
{
public:
    QList<ZkUser> users;
    QMap<QPair<int, int>, QByteArray> templates; // (serial, finger) -> bytes
    QList<ZkAttRecord> log;
    QList<TerminalEvent> events;
    QMap<QByteArray, QByteArray> options; // read with CMD_OPTIONS_RRQ, written with CMD_OPTIONS_WRQ
    QByteArray version;                   // the answer to CMD_GET_VERSION
    int userCapacity = 3000, fingerprintCapacity = 3000, passageCapacity = 100000;
    qint64 clockOffsetSeconds = 0; // the terminal's clock against this computer's
    bool enabled = true;
    quint32 commKey = 0;
    QList<ZkVerification> verifications; // the latest, oldest first
    quint64 verificationCount = 0;

    const ZkUser* findUser(const QString& id) const;
    const ZkUser* findUser(int serial) const;
    int nextSerial() const;
    // Creates or replaces the user with the record's serial; a record for an id held
    // under another serial replaces that one.
    void writeUser(const ZkUser& user);
    bool deleteUser(int serial);
    bool deleteTemplate(const QString& userId, int finger);
    bool writeTemplate(int serial, int finger, const QByteArray& data);
    void clearAll();
    void record(const QString& kind, const QString& value);
    // A note the driver sends for calls a real terminal does not act on; true when it was
    // recorded as an event.
    bool note(const QByteArray& text);
    // Stores a passage as if it had been made at the terminal.
    void present(const QString& userId, int verifyType, int state, const TerminalTime& t);
    // A person at the reader: the passage is stored and announced as a verification. A
    // disabled terminal takes none (false).
    bool verify(const QString& userId, int verifyType, int state, const TerminalTime& t);
    QDateTime clock() const;
    void setClock(const QDateTime& t);
};

// The stored state of one SMACKBIO terminal.
class SbTerminalState
{
public:
    struct Enrollment {
        SbEnrollmentId id;
        SbEnrollment content;
    };
    QList<Enrollment> enrollments;
    QMap<int, QString> names;
    QList<SbLogRecord> log; // passages not yet confirmed as received
    int logId = 0;          // the terminal's log; drawn when the terminal first stores a passage
    int nextNumber = 1;     // the number the next passage gets
    QList<TerminalEvent> events;
    int machine = 1; // the number the terminal reports in its records

    Enrollment* find(int user, int enrollMachine, int backupNumber);
    void write(const SbEnrollmentId& id, const SbEnrollment& content);
    bool remove(int user, int enrollMachine, int backupNumber);
    // backup 11 holds the card; card 0 removes it.
    void writeCard(int user, int backupNumber, int privilege, qint64 card);
    void wipe();
    void record(const QString& kind, const QString& value);
    void present(int user, int verifyMethod, const TerminalTime& t);
    // The log as the terminal hands it out: records stored without a number get theirs.
    SbLog handOut();
    // Forgets the records of log `id` up to and including `number`; how many went.
    qsizetype confirm(int id, int number);

private:
    // Gives the log an id and the records appended without a number theirs, in their order.
    void numberRecords();
};

// A collection of played terminals, told apart by address and port. Shared by the
// emulator's servers and by the in-process links of tests; every access holds its lock.
class TerminalPark
{
public:
    enum class Kind { Zk, Sb };
    struct Terminal {
        Kind kind = Kind::Zk;
        QString address;
        int port = 0;
        TerminalFaults faults;
        ZkTerminalState zk;
        SbTerminalState sb;
        int sessions = 0;
    };

    Terminal& add(Kind kind, const QString& address, int port);
    // Runs f on the terminal at address:port (nullptr when there is none), under the lock.
    template <class F> auto with(const QString& address, int port, F&& f)
    {
        std::scoped_lock lock(m_mutex);
        return f(findLocked(address, port));
    }
    // Runs f on every terminal, under the lock.
    void forEach(const std::function<void(Terminal&)>& f);
    // Called (outside the lock) after every change of stored state.
    void setChangeListener(std::function<void()> listener);
    void changed();
    // Tests: called (outside the lock) when a played terminal is about to answer a call, with the
    // terminal's address and the call's name as the fault list names it.
    void setCallObserver(std::function<void(const QString& address, const QString& call)> observer);
    void callArrived(const QString& address, const QString& call);

private:
    Terminal* findLocked(const QString& address, int port);

    std::mutex m_mutex;
    QList<std::shared_ptr<Terminal>> m_terminals;
    std::function<void()> m_listener;
    std::function<void(const QString&, const QString&)> m_callObserver;
};

} // namespace yt::terminal
