/*
 * Holds one control object per terminal and hands work to that terminal's thread. An out-of-range
 * number yields null from the lookups, and run() and runAll() pass over such a number without an
 * error. TerminalLink::found() spaces out the tries after failed rounds.
 */
#include "passage/sdkinstances.h"

#include "platform/terminal/czkem.h"
#include "platform/terminal/sbxpc.h"

#include <condition_variable>
#include <mutex>

namespace yt::passage
{

void TerminalLink::found(bool linked, Clock::time_point now, std::chrono::milliseconds first,
                         std::chrono::milliseconds longest)
{
    if (linked) {
        failures = 0;
        return;
    }
    ++failures;
    // With waits of 1000 and 30000 ms, failures 1, 2 and 5 wait 1, 2 and 16 s; the sixth reaches
    // 32 s and is cut to 30 s. The loop stops at the limit, so a long run of failures cannot
    // overflow the wait.
    std::chrono::milliseconds wait = first;
    for (int i = 1; i < failures && wait < longest; ++i)
        wait *= 2;
    retryAt = now + std::min(wait, longest);
}

SdkInstances::SdkInstances()
{
    for (auto& control : m_zk)
        control = std::make_unique<CZKEM>();
    for (auto& control : m_smackBio)
        control = std::make_unique<SBXPC>();
    for (auto& worker : m_workers)
        worker = std::make_unique<TerminalWorker>();
}

SdkInstances::~SdkInstances()
{
    for (auto& worker : m_workers)
        worker.reset();
}

CZKEM* SdkInstances::zk(int n) const
{
    return n >= 1 && n <= zkCount ? m_zk[n - 1].get() : nullptr;
}

SBXPC* SdkInstances::smackBio(int n) const
{
    return n >= 1 && n <= smackBioCount ? m_smackBio[n - 1].get() : nullptr;
}

TerminalWorker* SdkInstances::worker(int n) const
{
    return n >= 1 && n <= zkCount ? m_workers[n - 1].get() : nullptr;
}

void SdkInstances::run(int n, const std::function<void()>& call)
{
    if (TerminalWorker* w = worker(n))
        w->run(call);
}

void SdkInstances::runAll(const std::vector<std::pair<int, std::function<void()>>>& calls)
{
    std::mutex mutex;
    std::condition_variable wake;
    size_t left = 0;
    for (const auto& [n, call] : calls) {
        TerminalWorker* w = worker(n);
        if (!w)
            continue;
        {
            // Counted before posting, as the call may finish before this loop goes on.
            std::scoped_lock lock(mutex);
            ++left;
        }
        w->post([&, call = call] {
            try {
                call();
            } catch (...) {
            }
            // Reached even when the call threw, or the wait below would not end. Notifying under
            // the lock keeps runAll() from returning, and its locals alive, until then.
            std::scoped_lock lock(mutex);
            --left;
            wake.notify_all();
        });
    }
    std::unique_lock lock(mutex);
    wake.wait(lock, [&] { return left == 0; });
}

void SdkInstances::setRetryWaits(std::chrono::milliseconds first, std::chrono::milliseconds longest)
{
    m_firstRetry = first;
    m_longestRetry = longest;
}

} // namespace yt::passage
