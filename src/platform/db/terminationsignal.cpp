/*
 * Passes the client library's shutdown question on to a replaceable handler. The callback is
 * registered once and looks the handler up at each signal, so a later change needs no new
 * registration.
 */
#include "platform/db/terminationsignal.h"

#include <ibase.h>

#include <mutex>

namespace yt::db
{

namespace
{

std::mutex& handlerLock()
{
    static std::mutex lock;
    return lock;
}

std::function<void()>& handler()
{
    static std::function<void()> h;
    return h;
}

// Asked by the library before it shuts down; a non-zero answer refuses the shutdown.
int confirmShutdown(const int reason, const int, void*)
{
    if (reason != fb_shutrsn_signal)
        return 0;
    // Copied under the lock but called outside it, so a handler may itself call
    // setTerminationHandler() without deadlock.
    std::function<void()> h;
    {
        std::lock_guard guard(handlerLock());
        h = handler();
    }
    if (!h)
        return 0;
    h();
    return 1;
}

} // namespace

void setTerminationHandler(std::function<void()> h)
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        ISC_STATUS_ARRAY status = {};
        fb_shutdown_callback(status, confirmShutdown, fb_shut_confirmation, nullptr);
    });
    std::lock_guard guard(handlerLock());
    handler() = std::move(h);
}

} // namespace yt::db
