#include "passage/enginecontext.h"

#include "passage/passagedecision.h"
#include "platform/db/transaction.h"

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
        if (beforeRow)
            beforeRow();
        if (row.number < first || row.number > last)
            continue;
        try {
            serve(row);
        } catch (const std::exception& error) {
            report.add(terminalMessage(row.number, QString::fromLocal8Bit(error.what())));
        }
    }
    list.last();
}

CommitGroup::CommitGroup(std::function<void()> commit) : m_commit(std::move(commit))
{
    m_age.start();
}

void CommitGroup::recordDone()
{
    ++m_records;
    if (m_records >= kRowsPerCommit || m_age.elapsed() >= kCommitInterval)
        close();
}

void CommitGroup::close()
{
    if (m_records > 0)
        m_commit();
    m_records = 0;
    m_age.restart();
}

void CommitGroup::closeQuietly()
{
    try {
        close();
    } catch (...) {
    }
}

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
        db::SavepointScope savepoint(m_context.transaction, QStringLiteral("KAYIT"));
        outcome = decision().decide(policy, terminal, record, logTerminalNumber, gate);
        progress();
        savepoint.release();
    } catch (...) {
        if (m_decision)
            m_decision->rowsDropped();
        throw;
    }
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
