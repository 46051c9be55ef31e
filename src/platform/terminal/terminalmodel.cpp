#include "platform/terminal/terminalmodel.h"

#include "platform/terminal/zkwire.h"

#include <QRandomGenerator>

#include <limits>

namespace yt::terminal
{

const ZkUser* ZkTerminalState::findUser(const QString& id) const
{
    for (const ZkUser& u : users)
        if (u.id == id)
            return &u;
    return nullptr;
}

const ZkUser* ZkTerminalState::findUser(int serial) const
{
    for (const ZkUser& u : users)
        if (u.serial == serial)
            return &u;
    return nullptr;
}

// Starts from 0, so an empty terminal gives 1. Gaps are not filled: serials 1, 2 and 5 give 6.
int ZkTerminalState::nextSerial() const
{
    int largest = 0;
    for (const ZkUser& u : users)
        largest = qMax(largest, u.serial);
    return largest + 1;
}

// With (1, "7") and (2, "8") stored, writing (2, "7") removes the first record and overwrites the
// second, which leaves one user. The first loop runs backwards because removeAt shifts the later
// elements.
void ZkTerminalState::writeUser(const ZkUser& user)
{
    for (qsizetype i = users.size() - 1; i >= 0; --i)
        if (users[i].id == user.id && users[i].serial != user.serial)
            users.removeAt(i);
    for (ZkUser& u : users)
        if (u.serial == user.serial) {
            u = user;
            return;
        }
    users.append(user);
}

bool ZkTerminalState::deleteUser(int serial)
{
    bool found = false;
    for (qsizetype i = users.size() - 1; i >= 0; --i)
        if (users[i].serial == serial) {
            users.removeAt(i);
            found = true;
        }
    // Templates are keyed by serial, so they go too; otherwise the next user given this serial
    // would inherit them. This runs even when no user was found, but does not affect the result.
    for (auto it = templates.begin(); it != templates.end();)
        it = it.key().first == serial ? templates.erase(it) : std::next(it);
    return found;
}

bool ZkTerminalState::deleteTemplate(const QString& userId, int finger)
{
    const ZkUser* u = findUser(userId);
    return u && templates.remove({u->serial, finger}) > 0;
}

bool ZkTerminalState::writeTemplate(int serial, int finger, const QByteArray& data)
{
    if (!findUser(serial) || finger < 0 || finger > 9)
        return false;
    templates.insert({serial, finger}, data);
    return true;
}

void ZkTerminalState::clearAll()
{
    users.clear();
    templates.clear();
    log.clear();
    record(QStringLiteral("wipe"), {});
}

namespace
{
constexpr qsizetype MaxEvents = 10000; // the oldest go first

void appendEvent(QList<TerminalEvent>& events, const QString& kind, const QString& value)
{
    if (events.size() >= MaxEvents)
        events.removeFirst();
    events.append({QDateTime::currentDateTime(), kind, value});
}
} // namespace

void ZkTerminalState::record(const QString& kind, const QString& value)
{
    appendEvent(events, kind, value);
}

bool ZkTerminalState::note(const QByteArray& text)
{
    const QList<QByteArray> f = text.split(' ');
    if (f.value(0) == "YtMachineOption" && f.size() == 3)
        record(QStringLiteral("option"), QString::fromLatin1(f[1] + '=' + f[2]));
    else if (f.value(0) == "YtSignalReader" && f.size() == 2)
        record(QStringLiteral("reader"), QString::fromLatin1(f[1]));
    else
        return false;
    return true;
}

void ZkTerminalState::present(const QString& userId, int verifyType, int state, const TerminalTime& t)
{
    log.append({userId, verifyType, t, state, 0});
}

bool ZkTerminalState::verify(const QString& userId, int verifyType, int state, const TerminalTime& t)
{
    constexpr qsizetype MaxVerifications = 1000;
    if (!enabled)
        return false;
    present(userId, verifyType, state, t);
    const ZkUser* u = findUser(userId);
    if (verifications.size() >= MaxVerifications)
        verifications.removeFirst();
    verifications.append({++verificationCount, log.last(), u ? quint32(u->serial) : zk::UnknownUserSerial});
    return true;
}

QDateTime ZkTerminalState::clock() const
{
    return QDateTime::currentDateTime().addSecs(clockOffsetSeconds);
}

void ZkTerminalState::setClock(const QDateTime& t)
{
    clockOffsetSeconds = QDateTime::currentDateTime().secsTo(t);
}

SbTerminalState::Enrollment* SbTerminalState::find(int user, int enrollMachine, int backupNumber)
{
    for (Enrollment& e : enrollments)
        if (e.id.user == user && e.id.enrollMachine == enrollMachine && e.id.backupNumber == backupNumber)
            return &e;
    return nullptr;
}

// The privilege in content wins over the one in id and is stored in both places, so that they
// agree.
void SbTerminalState::write(const SbEnrollmentId& id, const SbEnrollment& content)
{
    if (Enrollment* e = find(id.user, id.enrollMachine, id.backupNumber)) {
        e->id.privilege = content.privilege;
        e->content = content;
        return;
    }
    SbEnrollmentId stored = id;
    stored.privilege = content.privilege;
    enrollments.append({stored, content});
}

bool SbTerminalState::remove(int user, int enrollMachine, int backupNumber)
{
    // Backup 12 stands for the whole user.
    bool found = false;
    for (qsizetype i = enrollments.size() - 1; i >= 0; --i) {
        const SbEnrollmentId& id = enrollments[i].id;
        if (id.user == user &&
            (backupNumber == 12 || (id.enrollMachine == enrollMachine && id.backupNumber == backupNumber))) {
            enrollments.removeAt(i);
            found = true;
        }
    }
    // names.remove stands on the left so that it runs even when found is already true. A user with
    // only a name also counts as removed.
    if (backupNumber == 12)
        found = names.remove(user) > 0 || found;
    return found;
}

// Card 0 removes the entry whatever its enrolment machine; another card is written under this
// terminal's own machine number.
void SbTerminalState::writeCard(int user, int backupNumber, int privilege, qint64 card)
{
    if (card == 0) {
        for (qsizetype i = enrollments.size() - 1; i >= 0; --i)
            if (enrollments[i].id.user == user && enrollments[i].id.backupNumber == backupNumber)
                enrollments.removeAt(i);
        return;
    }
    write({user, machine, backupNumber, privilege, 1}, {privilege, QByteArray::number(card), 0});
}

void SbTerminalState::wipe()
{
    enrollments.clear();
    names.clear();
    log.clear();
    record(QStringLiteral("wipe"), {});
}

void SbTerminalState::record(const QString& kind, const QString& value)
{
    appendEvent(events, kind, value);
}

void SbTerminalState::numberRecords()
{
    if (logId == 0)
        logId = int(QRandomGenerator::global()->bounded(1, std::numeric_limits<int>::max()));
    for (SbLogRecord& r : log) {
        if (r.number == 0)
            r.number = nextNumber;
        nextNumber = qMax(nextNumber, r.number + 1);
    }
}

void SbTerminalState::present(int user, int verifyMethod, const TerminalTime& t)
{
    numberRecords();
    log.append({machine, user, machine, verifyMethod, t, nextNumber++});
}

SbLog SbTerminalState::handOut()
{
    numberRecords();
    return {logId, log};
}

qsizetype SbTerminalState::confirm(int id, int number)
{
    if (id != logId)
        return 0;
    return log.removeIf([number](const SbLogRecord& r) { return r.number >= 1 && r.number <= number; });
}

// A terminal already at this address and port is returned as it is, even when its kind differs.
// The shared_ptr keeps a Terminal in place while the list grows, so the returned reference stays
// valid.
TerminalPark::Terminal& TerminalPark::add(Kind kind, const QString& address, int port)
{
    std::scoped_lock lock(m_mutex);
    if (Terminal* t = findLocked(address, port))
        return *t;
    auto t = std::make_shared<Terminal>();
    t->kind = kind;
    t->address = address;
    t->port = port;
    m_terminals.append(t);
    return *t;
}

// The caller must hold m_mutex.
TerminalPark::Terminal* TerminalPark::findLocked(const QString& address, int port)
{
    for (const auto& t : m_terminals)
        if (t->address == address && t->port == port)
            return t.get();
    return nullptr;
}

void TerminalPark::forEach(const std::function<void(Terminal&)>& f)
{
    std::scoped_lock lock(m_mutex);
    for (const auto& t : m_terminals)
        f(*t);
}

void TerminalPark::setChangeListener(std::function<void()> listener)
{
    std::scoped_lock lock(m_mutex);
    m_listener = std::move(listener);
}

void TerminalPark::setCallObserver(std::function<void(const QString&, const QString&)> observer)
{
    std::scoped_lock lock(m_mutex);
    m_callObserver = std::move(observer);
}

void TerminalPark::callArrived(const QString& address, const QString& call)
{
    std::function<void(const QString&, const QString&)> observer;
    {
        std::scoped_lock lock(m_mutex);
        observer = m_callObserver;
    }
    if (observer)
        observer(address, call);
}

// Calls a copy of the listener outside the lock, so the listener may itself use with() or
// forEach(). A listener replaced meanwhile can still get this one call.
void TerminalPark::changed()
{
    std::function<void()> listener;
    {
        std::scoped_lock lock(m_mutex);
        listener = m_listener;
    }
    if (listener)
        listener();
}

} // namespace yt::terminal
