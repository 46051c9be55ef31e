/*
 * Starts engine passes on each tick and carries their work on through resume(), with m_running as
 * the link between the two. A tick reads the state, abandons engines that dropped out, and then
 * starts passes over the shared terminal list. Messages collect in a report that is shown only
 * once the engines have returned.
 */
#include "passage/pollingdispatcher.h"

#include <algorithm>

namespace yt::passage
{

PollingDispatcher::PollingDispatcher(PollingEngines engines, TerminalList& list, Hooks hooks)
    : m_engines(engines), m_list(list), m_hooks(std::move(hooks))
{
}

void PollingDispatcher::tick()
{
    if (m_busy || (m_hooks.errorBoxOpen && m_hooks.errorBoxOpen()))
        return;
    PassReport report;
    m_busy = true;
    try {
        const PollingState state = m_hooks.state ? m_hooks.state() : PollingState{};
        m_server = state.server;
        // An engine the state no longer runs (polling paused, "Ofline") stops where it is.
        const std::vector<PollingEngine*> running = this->running(state);
        // This must come before m_running is replaced, since resume() and abandon() reach engines
        // only through that list.
        for (PollingEngine* engine : m_running)
            if (std::find(running.begin(), running.end(), engine) == running.end())
                engine->abandon();
        m_running = running;
        if (state.connectionMode != QLatin1String("Ofline"))
            runEngines(state.deviceType, report);
    } catch (const std::exception& error) {
        // An error outside a terminal's records ends the tick; the next one starts over.
        report.add(QString::fromLocal8Bit(error.what()));
    }
    m_busy = false;
    show(report);
}

Progress PollingDispatcher::resume()
{
    // No step is taken here; Waiting tells the caller that engines may still have work in hand.
    if (m_busy || (m_hooks.errorBoxOpen && m_hooks.errorBoxOpen()))
        return m_running.empty() ? Progress::Idle : Progress::Waiting;
    PassReport report;
    Progress left = Progress::Idle;
    m_busy = true;
    for (PollingEngine* engine : m_running) {
        const Progress p = engine->resume(report);
        left = std::max(left, p);
    }
    m_busy = false;
    show(report);
    return left;
}

void PollingDispatcher::abandon()
{
    for (PollingEngine* engine : m_running)
        engine->abandon();
    m_running.clear();
}

void PollingDispatcher::show(const PassReport& report)
{
    if (report.isEmpty() || !m_hooks.showError)
        return;
    // Busy while the box is open, so that ticks under it start nothing.
    m_busy = true;
    m_hooks.showError(report.text());
    m_busy = false;
}

// Reader kinds are not tested here, so an engine whose pass is skipped on this tick keeps its work
// and is still resumed. Null engines are left out, which lets callers use the pointers unchecked.
std::vector<PollingEngine*> PollingDispatcher::running(const PollingState& state) const
{
    std::vector<PollingEngine*> out;
    if (state.connectionMode == QLatin1String("Ofline") || !state.server)
        return out;
    const auto add = [&out](PollingEngine* engine) {
        if (engine)
            out.push_back(engine);
    };
    switch (state.deviceType) {
    case 1:
        add(m_engines.card);
        add(m_engines.fingerprint);
        break;
    case 2:
        add(m_engines.smackBio);
        break;
    case 4:
        add(m_engines.card);
        break;
    default:
        break;
    }
    return out;
}

void PollingDispatcher::runEngines(int deviceType, PassReport& report)
{
    switch (deviceType) {
    case 1:
        // The order matters because the card engine moves the current row that the fingerprint
        // engine tests. With a card reader first and a fingerprint reader last, the card pass ends
        // on the last row and the fingerprint engine runs too.
        runCardEngine(report);
        runFingerprintReaderEngine(m_engines.fingerprint, report);
        break;
    case 2:
        runFingerprintReaderEngine(m_engines.smackBio, report);
        break;
    case 4:
        runCardEngine(report);
        break;
    default:
        break;
    }
}

void PollingDispatcher::runFingerprintReaderEngine(PollingEngine* engine, PassReport& report)
{
    const TerminalRow* current = m_list.currentRow();
    if (!engine || !m_server || !current || current->readerKind != kFingerprintReader)
        return;
    m_list.first();
    engine->pass(m_list, report);
    m_list.last();
}

void PollingDispatcher::runCardEngine(PassReport& report)
{
    if (!m_engines.card || !m_server)
        return;
    // The move happens before the test, so a skipped card pass leaves the current row on the first
    // terminal.
    m_list.first();
    if (m_list.rows.isEmpty() || m_list.rows.constFirst().readerKind != kCardReader)
        return;
    m_engines.card->pass(m_list, report);
    m_list.last();
}

} // namespace yt::passage
