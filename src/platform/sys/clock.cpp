/*
 * Holds one pointer for the whole process, read anew by each current() call, so an installed clock
 * must outlive its use.
 */
#include "platform/sys/clock.h"

namespace yt::sys
{

namespace
{
const Clock* g_installed = nullptr;
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

const Clock& Clock::current()
{
    static const SystemClock systemClock;
    return g_installed ? *g_installed : systemClock;
}

void Clock::install(const Clock* clock)
{
    g_installed = clock;
}

} // namespace yt::sys
