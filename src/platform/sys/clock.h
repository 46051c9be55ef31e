#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace yt::sys
{

// The one source of "today" and "now". Code asks Clock::current(); tests install a FixedClock.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
    QTime time() const { return now().time(); }

    // The clock in use; the system clock unless one was installed.
    static const Clock& current();
    // Installs a clock (not owned); nullptr goes back to the system clock.
    static void install(const Clock* clock);
};

class SystemClock final : public Clock
{
public:
    QDateTime now() const override;
};

// A clock that stands still until it is set or advanced.
class FixedClock final : public Clock
{
public:
    explicit FixedClock(QDateTime at) : m_at(std::move(at)) {}
    QDateTime now() const override { return m_at; }
    void set(const QDateTime& at) { m_at = at; }
    void advance(qint64 seconds) { m_at = m_at.addSecs(seconds); }

private:
    QDateTime m_at;
};

// Installs a clock for the lifetime of a scope (tests).
class ScopedClock
{
public:
    explicit ScopedClock(const Clock& clock) { Clock::install(&clock); }
    ~ScopedClock() { Clock::install(nullptr); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
};

} // namespace yt::sys
