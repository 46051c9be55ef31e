#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// The calls of one terminal's controls run on a thread of that terminal's own, one after another in
// the order they were asked for, so that a slow or unreachable terminal holds up nothing but its own
// calls. The screen's thread asks for calls and collects their results later (TerminalJob); it never
// waits for a terminal, except through run() where a window must have the control to itself.
namespace yt::passage
{

class TerminalWorker
{
public:
    TerminalWorker();
    // Lets the call in hand end (each call has its time limit) and drops the calls still waiting.
    ~TerminalWorker();
    TerminalWorker(const TerminalWorker&) = delete;
    TerminalWorker& operator=(const TerminalWorker&) = delete;

    void post(std::function<void()> call);
    // Runs `call` after the calls asked for before it and returns when it has run. The caller's thread
    // waits (no event loop runs meanwhile).
    void run(const std::function<void()>& call);
    // Nothing in hand and nothing waiting.
    bool idle() const;

private:
    void loop();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_calls;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread;
};

// The result of work done on a terminal's thread, collected by the thread that asked for it.
template <class T> class TerminalJob
{
public:
    TerminalJob() = default;
    TerminalJob(TerminalWorker& worker, std::function<T()> work) : m_state(std::make_shared<State>())
    {
        worker.post([state = m_state, work = std::move(work)] {
            // Work that throws yields what T says of nothing done.
            T value{};
            try {
                value = work();
            } catch (...) {
            }
            std::scoped_lock lock(state->mutex);
            state->value = std::move(value);
        });
    }

    bool pending() const { return m_state != nullptr; }
    bool ready() const
    {
        if (!m_state)
            return false;
        std::scoped_lock lock(m_state->mutex);
        return m_state->value.has_value();
    }
    // The result, once ready(); the job is then no longer pending.
    T take()
    {
        std::scoped_lock lock(m_state->mutex);
        T value = std::move(*m_state->value);
        m_state->value.reset();
        const auto done = std::move(m_state);
        m_state.reset();
        return value;
    }

private:
    struct State {
        std::mutex mutex;
        std::optional<T> value;
    };
    std::shared_ptr<State> m_state;
};

} // namespace yt::passage
