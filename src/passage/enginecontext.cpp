/*
 * Runs the polling of the terminals as rounds that share one thread. pass() starts a round for
 * each row that is free and due, and resume() moves one round by one step at each call, so a slow
 * terminal does not hold up the others. Inside a round, RecordHandler stores passages in the open
 * transaction and runs their tails only after commit(). The link entries in the SDK instances are
 * shared by the engines and keep two rounds off the same terminal.
 */
#include "passage/enginecontext.h"

#include "passage/connectionpass.h"
#include "passage/passagedecision.h"
#include "passage/sdkinstances.h"
#include "platform/db/transaction.h"

#include <chrono>
#include <thread>

namespace yt::passage
{

void PassReport::add(const QString& message)
{
    if (!m_messages.contains(message))
        m_messages.append(message);
}

QString terminalMessage(int terminal, const QString& text)
{
    return QStringLiteral("Cihaz %1: %2").arg(terminal).arg(text);
}

void serveTerminalRows(TerminalList& list, int first, int last, PassReport& report,
                       const std::function<void(const TerminalRow&)>& serve,
                       const std::function<void()>& beforeRow)
{
    for (int i = 0; i < list.rows.size(); ++i) {
        list.current = i;
        const TerminalRow& row = list.rows[i];
        // Called for rows outside first to last too, before the range test.
        if (beforeRow)
            beforeRow();
        if (row.number < first || row.number > last)
            continue;
        // An error at one terminal is reported under its number and the remaining rows are still
        // served.
        try {
            serve(row);
        } catch (const std::exception& error) {
            report.add(terminalMessage(row.number, QString::fromLocal8Bit(error.what())));
        }
    }
    list.last();
}

void commitQuietly(RecordHandler& handler, PassReport& report)
{
    // The caller is already reporting an earlier error; a second one from the commit must not
    // replace it.
    try {
        handler.commit(report);
    } catch (...) {
    }
}

void passAndWait(PollingEngine& engine, TerminalList& list, PassReport& report)
{
    engine.pass(list, report);
    // Sleeps only when every round waits for its terminal; after Working the next step follows at
    // once.
    for (Progress p = engine.resume(report); p != Progress::Idle; p = engine.resume(report))
        if (p == Progress::Waiting)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // A round can end while its terminal's thread still has work, so the workers are waited for
    // separately.
    while (engine.callsPending())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TerminalRound::TerminalRound(EngineContext& context, const TerminalRow& row) : m_context(context), m_row(row)
{
    // Held for the life of the round and cleared by the destructor, so a round that is dropped
    // after an error also frees its terminal.
    m_context.sdk.link(row.number).inRound = true;
}

TerminalRound::~TerminalRound()
{
    m_context.sdk.link(m_row.number).inRound = false;
}

RecordHandler& TerminalRound::recordHandler(PassageEngine engine)
{
    // Made once per round: later calls get the same handler whatever engine they pass, with the
    // settings read when it was made.
    if (!m_handler)
        m_handler = std::make_unique<RecordHandler>(m_context, engine);
    return *m_handler;
}

void TerminalRound::linkFound(bool linked, bool ownsMark)
{
    SdkInstances& sdk = m_context.sdk;
    // The retry wait follows every finding, also for rows whose mark this engine does not own.
    sdk.link(m_row.number)
        .found(linked, TerminalLink::Clock::now(), sdk.firstRetryWait(), sdk.longestRetryWait());
    const bool shown = m_row.status == QStringLiteral("Bağlandı");
    if (!ownsMark || shown == linked)
        return;
    // Another workstation may hold the row for a moment: the mark is then written at a later round.
    try {
        db::SavepointScope savepoint(m_context.transaction, QStringLiteral("BAGLANTI"));
        markConnected(m_context.transaction, m_row, linked);
        savepoint.release();
        m_context.transaction.commitRetaining();
    } catch (const std::exception&) {
        return;
    }
    if (m_context.terminalsChanged)
        m_context.terminalsChanged();
}

void RoundEngine::pass(TerminalList& list, PassReport& report)
{
    serveTerminalRows(
        list, m_first, m_last, report,
        [&](const TerminalRow& row) {
            if (m_context.sdk.link(row.number).inRound)
                return; // this engine or another is still at work there
            if (std::unique_ptr<TerminalRound> round = startRound(row))
                m_rounds.push_back(std::move(round));
        },
        [this] { beforeRow(); });
}

Progress RoundEngine::resume(PassReport& report)
{
    // One step of the next round that can move; the rounds take turns.
    for (size_t k = 0; k < m_rounds.size(); ++k) {
        // Starts at m_next and wraps: with three rounds and m_next 2, the order tried is 2, 0, 1.
        const size_t i = (m_next + k) % m_rounds.size();
        // Stays Idle when step() throws, so the failing round is reported and then removed below.
        Progress p = Progress::Idle;
        try {
            p = m_rounds[i]->step(report);
        } catch (const std::exception& error) {
            report.add(terminalMessage(m_rounds[i]->terminal(), QString::fromLocal8Bit(error.what())));
        }
        if (p == Progress::Waiting)
            continue;
        if (p == Progress::Idle)
            m_rounds.erase(m_rounds.begin() + qsizetype(i));
        // After an erase the following round has moved into place i, so i itself is next: removing
        // 1 of 0, 1, 2 leaves m_next 1, the former round 2. Removing the last one gives 2 % 2 = 0.
        // The empty test comes first because % 0 is undefined.
        m_next = m_rounds.empty() ? 0 : (p == Progress::Idle ? i : i + 1) % m_rounds.size();
        return m_rounds.empty() ? Progress::Idle : Progress::Working;
    }
    return m_rounds.empty() ? Progress::Idle : Progress::Waiting;
}

bool RoundEngine::callsPending() const
{
    // Asks the workers, not the rounds, so calls left over from a finished or abandoned round
    // count too.
    for (int n = m_first; n <= m_last; ++n)
        if (const TerminalWorker* w = m_context.sdk.worker(n); w && !w->idle())
            return true;
    return false;
}

void RoundEngine::abandon()
{
    m_rounds.clear();
    m_next = 0;
}

// What a stored passage's tail needs once its row is committed. The gate is not owned and must
// live until commit() has run.
struct RecordHandler::StoredRow {
    EnginePolicy policy;
    PassageTerminal terminal;
    PassageOutcome outcome;
    PassageGate* gate;
};

RecordHandler::RecordHandler(EngineContext& context, PassageEngine engine)
    : m_context(context), m_engine(engine),
      m_settings(context.settings ? context.settings() : PassageSettings{})
{
}

// Defaulted here, where StoredRow and PassageDecision are complete types.
RecordHandler::~RecordHandler() = default;

PassageDecision& RecordHandler::decision()
{
    // Made at the first record of a pass, so that an idle pass prepares no statement.
    if (!m_decision)
        m_decision =
            std::make_unique<PassageDecision>(m_context.transaction, m_settings, m_context.logPath,
                                              m_context.tickets, m_context.panel, m_context.occupancy);
    return *m_decision;
}

void RecordHandler::handle(const TerminalRow& row, const TerminalRecord& record, int logTerminalNumber,
                           PassageGate& gate, const std::function<void()>& progress, PassReport& report)
{
    const EnginePolicy policy = EnginePolicy::forTerminal(m_engine, row.number);
    const PassageTerminal terminal = row.passageTerminal();
    // The row and the progress that covers it go into the transaction together or not at all.
    PassageOutcome outcome;
    try {
        outcome = decision().decide(policy, terminal, record, logTerminalNumber, gate, progress);
    } catch (...) {
        // Null when making the decision itself threw; otherwise it is told that its uncommitted
        // rows are gone.
        if (m_decision)
            m_decision->rowsDropped();
        throw;
    }
    // A rejection is reported without throwing, so the caller goes on to count the record as done.
    if (outcome.result == PassageOutcome::Result::Rejected)
        report.add(terminalMessage(row.number, outcome.problem));
    if (!outcome.logError.isEmpty())
        report.add(terminalMessage(row.number, outcome.logError));
    if (outcome.result == PassageOutcome::Result::Stored)
        m_uncommitted.push_back({policy, terminal, std::move(outcome), &gate});
}

void RecordHandler::commit(PassReport& report)
{
    std::vector<StoredRow> rows;
    // Emptied before the commit, so that after a failed one no later commit() runs tails for rows
    // that were never kept.
    rows.swap(m_uncommitted);
    try {
        m_context.transaction.commitRetaining();
    } catch (...) {
        if (m_decision)
            m_decision->rowsDropped();
        throw;
    }
    if (m_decision)
        m_decision->rowsCommitted();
    // A slice of skipped or rejected records still needed the commit above for its done count, but
    // has no tails to run.
    if (rows.empty())
        return;
    for (const StoredRow& r : rows) {
        // The passage screen shows this passage before its tail reads the screen's current row.
        const bool readsScreen = r.policy.balancePanel || r.policy.ticketCommand != TicketCommandPlace::None;
        if (readsScreen && m_context.showPassage)
            m_context.showPassage(r.outcome.row.key);
        for (const QString& problem : decision().finish(r.policy, r.terminal, r.outcome, *r.gate))
            report.add(terminalMessage(r.terminal.number, problem));
    }
    // The tails only read: the commit above already made the rows visible to the other workstations.
    if (m_context.refreshPassages)
        m_context.refreshPassages();
}

} // namespace yt::passage
