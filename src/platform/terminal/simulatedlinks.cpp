#include "platform/terminal/simulatedlinks.h"

#include <thread>

namespace yt::terminal
{

namespace
{

// Not owned. Sessions keep their own park pointer, so installing another park does not redirect
// those already open.
TerminalPark* g_park = nullptr;

class SimZkLink : public ZkLink
{
public:
    explicit SimZkLink(std::unique_ptr<SimulatedSession> s) : m(std::move(s)) {}

    bool alive() const override { return m->alive(); }
    QString lastError() const override { return m->lastError(); }
    void close() override { m->close(); }

    bool probe() override
    {
        return act("probe", [](ZkTerminalState&) { return true; });
    }
    bool enableDevice() override
    {
        return act("enableDevice", [](ZkTerminalState& s) { return s.enabled = true; });
    }
    bool disableDevice() override
    {
        return act("disableDevice", [](ZkTerminalState& s) { return !(s.enabled = false); });
    }
    bool refreshData() override
    {
        return act("refreshData",
                   [](ZkTerminalState& s) { return s.record(QStringLiteral("commit"), {}), true; });
    }
    bool writeOption(const QByteArray& name, const QByteArray& value) override
    {
        return act("writeOption", [&](ZkTerminalState& s) {
            s.options.insert(name, value);
            return true;
        });
    }
    std::optional<QByteArray> readOption(const QByteArray& name) override
    {
        const auto value =
            m->run<std::optional<QByteArray>>("sendNote", true, [&](TerminalPark::Terminal& t) {
                const auto option = t.zk.options.constFind(name);
                return option != t.zk.options.cend() ? std::optional<QByteArray>(*option) : std::nullopt;
            });
        return value ? *value : std::nullopt;
    }
    bool sendNote(const QByteArray& note) override
    {
        return act("sendNote", [&](ZkTerminalState& s) { return s.note(note), true; });
    }
    bool unlockDoor(int tenths) override
    {
        return act("unlockDoor", [&](ZkTerminalState& s) {
            s.record(QStringLiteral("gate"), QString::number(tenths));
            return true;
        });
    }
    std::optional<QList<ZkAttRecord>> readAttLog() override
    {
        return m->run<QList<ZkAttRecord>>("readAttLog", true,
                                          [](TerminalPark::Terminal& t) { return t.zk.log; });
    }
    bool clearAttLog() override
    {
        return act("clearAttLog", [](ZkTerminalState& s) {
            s.log.clear();
            s.record(QStringLiteral("clear-log"), {});
            return true;
        });
    }
    std::optional<QList<ZkUser>> readUsers() override
    {
        return m->run<QList<ZkUser>>("readUsers", true, [](TerminalPark::Terminal& t) { return t.zk.users; });
    }
    bool writeUser(const ZkUser& user) override
    {
        return act("writeUser", [&](ZkTerminalState& s) { return s.writeUser(user), true; });
    }
    bool deleteUser(int serial) override
    {
        return act("deleteUser", [&](ZkTerminalState& s) { return s.deleteUser(serial); });
    }
    std::optional<QList<Template>> readTemplates() override
    {
        return m->run<QList<Template>>("readTemplates", true, [](TerminalPark::Terminal& t) {
            QList<Template> list;
            for (auto it = t.zk.templates.cbegin(); it != t.zk.templates.cend(); ++it)
                list.append({it.key().first, it.key().second, 1, it.value()});
            return list;
        });
    }
    std::optional<QByteArray> readTemplate(int serial, int finger) override
    {
        return m->run<QByteArray>("readTemplate", true, [&](TerminalPark::Terminal& t) {
            return t.zk.templates.value({serial, finger});
        });
    }
    bool writeTemplate(int serial, int finger, const QByteArray& data) override
    {
        return act("writeTemplate",
                   [&](ZkTerminalState& s) { return s.writeTemplate(serial, finger, data); });
    }
    bool deleteTemplate(const QString& userId, int finger) override
    {
        return act("deleteTemplate", [&](ZkTerminalState& s) { return s.deleteTemplate(userId, finger); });
    }
    bool clearAllData() override
    {
        return act("clearAllData", [](ZkTerminalState& s) { return s.clearAll(), true; });
    }

private:
    // Joins two kinds of failure into false: the call did not get through, or f itself said no.
    // Only the first kind touches lastError. f may capture by reference because it runs before
    // this returns.
    template <class F> bool act(const char* op, F&& f)
    {
        return m->run<bool>(op, false, [&](TerminalPark::Terminal& t) { return f(t.zk); }).value_or(false);
    }

    std::unique_ptr<SimulatedSession> m;
};

class SimSbLink : public SbLink
{
public:
    explicit SimSbLink(std::unique_ptr<SimulatedSession> s) : m(std::move(s)) {}

    bool alive() const override { return m->alive(); }
    QString lastError() const override { return m->lastError(); }
    void close() override { m->close(); }

    bool setDoorMode(int mode) override
    {
        return act("setDoorMode", [&](SbTerminalState& s) {
            s.record(QStringLiteral("door"), QString::number(mode));
            return true;
        });
    }
    std::optional<SbLog> readLogRecords() override
    {
        return m->run<SbLog>("takeLogRecords", true,
                             [](TerminalPark::Terminal& t) { return t.sb.handOut(); });
    }
    bool confirmLogRecords(int logId, int number) override
    {
        return m
            ->run<bool>("confirmLogRecords", true,
                        [&](TerminalPark::Terminal& t) { return t.sb.confirm(logId, number), true; })
            .value_or(false);
    }
    std::optional<QList<SbEnrollmentId>> readUserIds() override
    {
        return m->run<QList<SbEnrollmentId>>("readUserIds", true, [](TerminalPark::Terminal& t) {
            QList<SbEnrollmentId> ids;
            for (const auto& e : t.sb.enrollments)
                ids.append(e.id);
            return ids;
        });
    }
    bool setPrivilege(const SbEnrollmentId& id, int privilege) override
    {
        return act("setPrivilege", [&](SbTerminalState& s) {
            auto* e = s.find(id.user, id.enrollMachine, id.backupNumber);
            if (e)
                e->id.privilege = e->content.privilege = privilege;
            return e != nullptr;
        });
    }
    std::optional<SbEnrollment> readEnrollment(int user, int enrollMachine, int backupNumber) override
    {
        const auto r =
            m->run<std::optional<SbEnrollment>>("readEnrollment", false, [&](TerminalPark::Terminal& t) {
                auto* e = t.sb.find(user, enrollMachine, backupNumber);
                return e ? std::optional<SbEnrollment>(e->content) : std::nullopt;
            });
        return r ? *r : std::nullopt;
    }
    bool writeEnrollment(int user, int enrollMachine, int backupNumber, const SbEnrollment& e) override
    {
        return act("writeEnrollment", [&](SbTerminalState& s) {
            s.write({user, enrollMachine, backupNumber, e.privilege, 1}, e);
            return true;
        });
    }
    bool writeCard(int user, int backupNumber, int privilege, qint64 card) override
    {
        return act("writeCard", [&](SbTerminalState& s) {
            return s.writeCard(user, backupNumber, privilege, card), true;
        });
    }
    bool removeEnrollment(int user, int enrollMachine, int backupNumber) override
    {
        return act("removeEnrollment",
                   [&](SbTerminalState& s) { return s.remove(user, enrollMachine, backupNumber); });
    }
    bool wipeAll() override
    {
        return act("wipeAll", [](SbTerminalState& s) { return s.wipe(), true; });
    }
    bool writeUserName(int user, const QString& name) override
    {
        return act("writeUserName", [&](SbTerminalState& s) { return s.names.insert(user, name), true; });
    }

private:
    template <class F> bool act(const char* op, F&& f)
    {
        return m->run<bool>(op, false, [&](TerminalPark::Terminal& t) { return f(t.sb); }).value_or(false);
    }

    std::unique_ptr<SimulatedSession> m;
};

} // namespace

void installSimulatedPark(TerminalPark* park)
{
    g_park = park;
}

TerminalPark* simulatedPark()
{
    return g_park;
}

SimulatedSession::SimulatedSession(TerminalPark* park, const QString& address, int port, int timeoutMs)
    : m_park(park), m_address(address), m_port(port), m_timeoutMs(timeoutMs)
{
}

SimulatedSession::~SimulatedSession()
{
    close();
}

// Picks the first reason that applies, and counts a session on the terminal only when there is
// none. A session that fails here stays not alive, and run then answers nullopt at once.
bool SimulatedSession::open(TerminalPark::Kind kind, quint32 commKey, int connectTimeoutMs, QString* error)
{
    QString why;
    int delay = 0;
    m_park->with(m_address, m_port, [&](TerminalPark::Terminal* t) {
        if (!t || t->kind != kind || t->faults.unreachable)
            why = QStringLiteral("connection refused");
        else if (t->faults.delayMs >= connectTimeoutMs)
            why = QStringLiteral("connect: time limit reached");
        else if (t->faults.failingCalls.contains(QStringLiteral("connect")) ||
                 (t->faults.singleSession && t->sessions > 0) ||
                 (kind == TerminalPark::Kind::Zk && t->zk.commKey != 0 && t->zk.commKey != commKey))
            why = QStringLiteral("connection refused by the terminal");
        else
            ++t->sessions;
        // Copied out so that the sleep happens after the park access has ended. The delay applies
        // to refused connections too.
        if (t)
            delay = t->faults.delayMs;
    });
    // A delay of 900 with a limit of 300 sleeps 300 ms, as a real caller would before giving up.
    wait(qMin(delay, connectTimeoutMs));
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return false;
    }
    // m_counted records that this session owes the terminal one decrement, which close pays.
    m_alive = m_counted = true;
    return true;
}

void SimulatedSession::close()
{
    m_alive = false;
    // Makes a repeated close harmless, such as the destructor running after a lost link, so the
    // count drops once per session.
    if (!m_counted)
        return;
    m_counted = false;
    m_park->with(m_address, m_port, [](TerminalPark::Terminal* t) {
        // The terminal may have left the park since the session was opened.
        if (t)
            --t->sessions;
    });
}

// Called from finish after run's park access has ended, because close enters the park again.
void SimulatedSession::lose()
{
    m_error = QStringLiteral("the link to the terminal was lost");
    close();
}

// Decides what happens to one call before it touches the terminal. Loss is tested ahead of
// refusal, so a terminal that is both too slow and set to refuse loses the link. delay stays at
// the caller's 0 when the terminal is gone or unreachable, and such a call fails without waiting.
SimulatedSession::Outcome SimulatedSession::check(TerminalPark::Terminal* t, const char* op, bool tableRead,
                                                  int* delay) const
{
    if (!t || t->faults.unreachable)
        return Outcome::Lost;
    *delay = qMin(t->faults.delayMs, m_timeoutMs);
    if (t->faults.delayMs >= m_timeoutMs)
        return Outcome::Lost;
    // Bad table data shows up as a lost link, not as wrong records; other calls are unaffected.
    if (tableRead && t->faults.corruption != TerminalFaults::Corruption::None)
        return Outcome::Lost;
    // The caller gets an error but may go on using the link.
    if (t->faults.failingCalls.contains(QLatin1String(op)))
        return Outcome::Refused;
    return Outcome::Done;
}

void SimulatedSession::wait(int delayMs) const
{
    if (delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
}

std::unique_ptr<ZkLink> openSimulatedZkLink(TerminalPark* park, const QString& address, int port,
                                            const TerminalOptions& options, int connectTimeoutMs,
                                            QString* error)
{
    // The session keeps the limit for later calls; connectTimeoutMs applies to open alone.
    auto session = std::make_unique<SimulatedSession>(park, address, port, options.callTimeoutMs);
    if (!session->open(TerminalPark::Kind::Zk, options.zkCommKey, connectTimeoutMs, error))
        return nullptr;
    return std::make_unique<SimZkLink>(std::move(session));
}

std::unique_ptr<SbLink> openSimulatedSbLink(TerminalPark* park, const QString& address, int port,
                                            const TerminalOptions& options, int connectTimeoutMs,
                                            QString* error)
{
    auto session = std::make_unique<SimulatedSession>(park, address, port, options.callTimeoutMs);
    // The 0 fills the key parameter, which open does not look at for this kind.
    if (!session->open(TerminalPark::Kind::Sb, 0, connectTimeoutMs, error))
        return nullptr;
    return std::make_unique<SimSbLink>(std::move(session));
}

} // namespace yt::terminal
