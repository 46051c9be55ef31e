#pragma once

#include "platform/terminal/sblink.h"
#include "platform/terminal/terminalmodel.h"
#include "platform/terminal/terminaloptions.h"
#include "platform/terminal/zklink.h"

#include <memory>

namespace yt::terminal
{

// Test hook: while a park is installed, the controls reach terminals in it directly,
// in process, instead of over the network. Not thread-safe to change while calls run.
void installSimulatedPark(TerminalPark* park);
TerminalPark* simulatedPark();

// Shared bookkeeping of the in-process links: faults, sessions, the lost link.
class SimulatedSession
{
public:
    SimulatedSession(TerminalPark* park, const QString& address, int port, int timeoutMs);
    ~SimulatedSession();
    bool open(TerminalPark::Kind kind, quint32 commKey, int connectTimeoutMs, QString* error);
    void close();
    bool alive() const { return m_alive; }
    QString lastError() const { return m_error; }

    // Runs f on the terminal as one call named op; nullopt when refused or the link is lost.
    template <class R, class F> std::optional<R> run(const char* op, bool tableRead, F&& f)
    {
        if (!m_alive)
            return std::nullopt;
        Outcome outcome = Outcome::Done;
        int delay = 0;
        std::optional<R> result;
        m_park->with(m_address, m_port, [&](TerminalPark::Terminal* t) {
            outcome = check(t, op, tableRead, &delay);
            if (outcome == Outcome::Done)
                result = f(*t);
        });
        return finish<R>(outcome, delay, std::move(result));
    }

private:
    enum class Outcome { Done, Refused, Lost };
    Outcome check(TerminalPark::Terminal* t, const char* op, bool tableRead, int* delay) const;
    void wait(int delayMs) const;
    template <class R> std::optional<R> finish(Outcome outcome, int delay, std::optional<R> result)
    {
        wait(delay);
        if (outcome == Outcome::Lost) {
            lose();
            return std::nullopt;
        }
        if (outcome == Outcome::Refused) {
            m_error = QStringLiteral("the terminal refused the call");
            return std::nullopt;
        }
        m_park->changed();
        return result;
    }
    void lose();

    TerminalPark* m_park;
    QString m_address;
    int m_port;
    int m_timeoutMs;
    bool m_alive = false;
    bool m_counted = false;
    QString m_error;
};

std::unique_ptr<ZkLink> openSimulatedZkLink(TerminalPark* park, const QString& address, int port,
                                            const TerminalOptions& options, int connectTimeoutMs,
                                            QString* error);
std::unique_ptr<SbLink> openSimulatedSbLink(TerminalPark* park, const QString& address, int port,
                                            const TerminalOptions& options, int connectTimeoutMs,
                                            QString* error);

} // namespace yt::terminal
