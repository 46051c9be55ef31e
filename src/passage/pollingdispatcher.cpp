/*
 * Turns timer ticks into engine passes over the shared terminal list. Each tick reads the state
 * afresh and stores the server role, which the engine runners test later, so they rely on being
 * called from there. Messages and caught errors gather in one report, shown once the pass is over.
 */
#include "passage/pollingdispatcher.h"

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
    // An exception escaping from here would skip the reset of m_busy, and every later tick would
    // return at once.
    try {
        const PollingState state = m_hooks.state ? m_hooks.state() : PollingState{};
        m_server = state.server;
        if (state.connectionMode != QLatin1String("Ofline"))
            runEngines(state.deviceType, report);
    } catch (const std::exception& error) {
        // An error outside a terminal's records ends the tick; the next one starts over.
        report.add(QString::fromLocal8Bit(error.what()));
    }
    m_busy = false;
    if (!report.isEmpty() && m_hooks.showError) {
        // Busy again while the box is open, so that ticks under it start no pass.
        m_busy = true;
        m_hooks.showError(report.text());
        m_busy = false;
    }
}

void PollingDispatcher::runEngines(int deviceType, PassReport& report)
{
    switch (deviceType) {
    case 1:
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
    // Must be read before first() moves the list. For device type 1 the card engine has already
    // moved it: to the last row after a pass, or to the first when its reader-kind test failed.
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
    m_list.first();
    if (m_list.rows.isEmpty() || m_list.rows.constFirst().readerKind != kCardReader)
        return;
    m_engines.card->pass(m_list, report);
    m_list.last();
}

} // namespace yt::passage
