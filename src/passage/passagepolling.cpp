/*
 * Runs the terminal engines from two timers: m_timer starts a round through tick(), and the
 * single-shot m_pump calls the dispatcher's resume() again for as long as it reports Working or
 * Waiting. The terminal rows live in m_list, which the wrapped state hook reloads during a round
 * and the connection pass fills at start-up.
 */
#include "passage/passagepolling.h"

#include "passage/connectionpass.h"

namespace yt::passage
{

PassagePolling::PassagePolling(db::Transaction& transaction, QString logPath, Hooks hooks, QObject* parent)
    : QObject(parent), m_transaction(transaction), m_hooks(std::move(hooks)),
      m_context{transaction, m_sdk,   m_hooks.settings,        std::move(logPath),
                nullptr,     nullptr, m_hooks.refreshPassages, m_hooks.showPassage},
      m_card(m_context), m_fingerprint(m_context), m_smackBio(m_context)
{
    m_context.occupancy = &m_occupancy;
    PollingDispatcher::Hooks dispatch{m_hooks.state, m_hooks.showError, m_hooks.errorBoxOpen};
    const auto state = m_hooks.state;
    // The rows are read before the state is looked at, inside the dispatcher's guard.
    dispatch.state = [this, state] {
        PollingState s = state ? state() : PollingState{};
        // Leaves before the rows are read, so m_polled stays false and tick() does not move the
        // terminal list.
        if (s.connectionMode == QLatin1String("Ofline"))
            return s;
        // The position is taken before the reload replaces m_list and is put back afterwards.
        const int current = m_hooks.currentRow ? m_hooks.currentRow() : m_list.current;
        m_list = loadTerminalRows(m_transaction);
        m_list.current = current;
        m_polled = true;
        return s;
    };
    m_dispatcher = std::make_unique<PollingDispatcher>(PollingEngines{&m_card, &m_fingerprint, &m_smackBio},
                                                       m_list, std::move(dispatch));
    m_context.terminalsChanged = m_hooks.terminalsChanged;
    m_timer.setInterval(500);
    connect(&m_timer, &QTimer::timeout, this, &PassagePolling::tick);
    m_pump.setSingleShot(true);
    connect(&m_pump, &QTimer::timeout, this, [this] { schedule(m_dispatcher->resume()); });
}

void PassagePolling::stop()
{
    m_timer.stop();
    m_pump.stop();
    m_dispatcher->abandon();
}

void PassagePolling::schedule(Progress left)
{
    // Another result starts nothing: m_pump is single-shot, so the chain of resumes ends until the
    // next tick.
    if (left == Progress::Working)
        m_pump.start(0);
    else if (left == Progress::Waiting)
        m_pump.start(kWaitingPoll);
}

PassagePolling::~PassagePolling() = default;

void PassagePolling::setOutputs(TicketPrinter* tickets, BalancePanel* panel)
{
    m_context.tickets = tickets;
    m_context.panel = panel;
}

int PassagePolling::connectTerminals(bool softwareGate, int deviceType)
{
    m_list = loadTerminalRows(m_transaction);
    const ConnectionResult result =
        ConnectionPass(m_sdk, m_transaction, softwareGate).run(m_list, deviceType);
    if (m_hooks.setCurrentRow)
        m_hooks.setCurrentRow(m_list.current);
    return result.deviceType;
}

void PassagePolling::tick()
{
    if (m_dispatcher->busy())
        return;
    m_polled = false;
    m_dispatcher->tick();
    // The first resume comes 10 ms after the tick, whatever the dispatcher's tick has started.
    schedule(Progress::Waiting);
    // With the list on row 2 and m_list.current at 3 the list moves; without a currentRow hook it
    // counts as moved.
    const bool moved = !m_hooks.currentRow || m_hooks.currentRow() != m_list.current;
    if (m_polled && moved && m_hooks.setCurrentRow)
        m_hooks.setCurrentRow(m_list.current);
}

} // namespace yt::passage
