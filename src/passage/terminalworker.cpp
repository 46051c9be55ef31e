/*
 * Runs posted calls in order on one thread, with a mutex guarding the queue and the two flags. The
 * destructor sets the stop flag, wakes the loop and joins it.
 */
#include "passage/terminalworker.h"

namespace yt::passage
{

TerminalWorker::TerminalWorker() : m_thread([this] { loop(); }) {}

TerminalWorker::~TerminalWorker()
{
    {
        std::scoped_lock lock(m_mutex);
        m_stopping = true;
        m_calls.clear();
    }
    m_wake.notify_all();
    m_thread.join();
}

void TerminalWorker::post(std::function<void()> call)
{
    {
        std::scoped_lock lock(m_mutex);
        m_calls.push_back(std::move(call));
    }
    m_wake.notify_all();
}

void TerminalWorker::run(const std::function<void()>& call)
{
    std::mutex doneMutex;
    std::condition_variable doneWake;
    bool done = false;
    // Capturing the locals by reference works because run() stays here until done is set. It must
    // not be called from this worker's own thread, which would wait for itself.
    post([&] {
        call();
        std::scoped_lock lock(doneMutex);
        done = true;
        doneWake.notify_all();
    });
    std::unique_lock lock(doneMutex);
    doneWake.wait(lock, [&] { return done; });
}

bool TerminalWorker::idle() const
{
    std::scoped_lock lock(m_mutex);
    return !m_busy && m_calls.empty();
}

void TerminalWorker::loop()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_calls.empty(); });
        if (m_stopping)
            return;
        std::function<void()> call = std::move(m_calls.front());
        m_calls.pop_front();
        // Marks the call already taken off the queue, so idle() stays false while it runs unlocked
        // and post() remains free to add more.
        m_busy = true;
        lock.unlock();
        try {
            call();
        } catch (...) {
            // A terminal call reports its failure in its result; nothing may end this thread.
        }
        lock.lock();
        m_busy = false;
    }
}

} // namespace yt::passage
