#include "passage/passagedecision.h"

#include "passage/occupancytally.h"
#include "passage/passagegate.h"
#include "passage/passagelog.h"
#include "passage/passageoutputs.h"
#include "passage/passagequeries.h"
#include "passage/passagetexts.h"
#include "platform/db/transaction.h"
#include "platform/report/reporterror.h"
#include "platform/sys/clock.h"

#include <functional>

namespace yt::passage
{

namespace
{

// One shared object takes the place of a printer that was not given, so m_tickets is never null
// and finish() can call it without a check.
TicketPrinter& noTickets()
{
    static TicketPrinter none;
    return none;
}

BalancePanel& noPanel()
{
    static BalancePanel none;
    return none;
}

} // namespace

// Stops at the first failing check and describes that one alone; the text is dropped when
// `problem` is null.
std::optional<CheckedRecord> checkRecord(const TerminalRecord& record, QString* problem)
{
    auto fail = [problem](const QString& text) {
        if (problem)
            *problem = text;
        return std::nullopt;
    };
    CheckedRecord checked;
    bool isNumber = false;
    // Blanks around the number are accepted: " 42 " gives 42, while an empty text or "4a" is
    // rejected.
    checked.userNumber = record.userNumber.trimmed().toLongLong(&isNumber);
    if (!isNumber)
        return fail(QStringLiteral("Kullanıcı numarası sayı değil: \"%1\"").arg(record.userNumber));
    // QDate and QTime accept any integers but turn invalid when the value does not exist, such as
    // 30 February or 24:00:00, so the checks come after construction.
    checked.moment.date = QDate(record.year, record.month, record.day);
    if (!checked.moment.date.isValid())
        return fail(
            QStringLiteral("Geçersiz tarih: %1.%2.%3").arg(record.day).arg(record.month).arg(record.year));
    checked.moment.time = QTime(record.hour, record.minute, record.second);
    if (!checked.moment.time.isValid())
        return fail(
            QStringLiteral("Geçersiz saat: %1:%2:%3").arg(record.hour).arg(record.minute).arg(record.second));
    checked.moment.inOutState = record.inOutState;
    return checked;
}

PassageDecision::PassageDecision(db::Transaction& transaction, const PassageSettings& settings,
                                 QString logPath, TicketPrinter* tickets, BalancePanel* panel,
                                 DayOccupancy* occupancy)
    : m_transaction(transaction), m_settings(settings), m_logPath(std::move(logPath)),
      m_tickets(tickets ? tickets : &noTickets()), m_panel(panel ? panel : &noPanel()),
      m_queries(std::make_unique<PassageQueries>(transaction)),
      m_ownOccupancy(occupancy ? nullptr : std::make_unique<DayOccupancy>()),
      m_occupancy(occupancy ? occupancy : m_ownOccupancy.get()),
      m_tally(std::make_unique<OccupancyTally>(*m_queries, *m_occupancy))
{
}

// Defined here, where the types behind the unique_ptr members are complete; the header only
// declares them.
PassageDecision::~PassageDecision() = default;

qint64 PassageDecision::statementCount() const
{
    return m_queries->count();
}

void PassageDecision::rowsDropped()
{
    m_occupancy->forget();
}

void PassageDecision::rowsCommitted()
{
    m_occupancy->committed();
}

PassageOutcome PassageDecision::decide(const EnginePolicy& policy, const PassageTerminal& terminal,
                                       const TerminalRecord& record, int logTerminalNumber, PassageGate& gate,
                                       const std::function<void()>& alongside)
{
    const auto storeAlone = [&] {
        if (!alongside)
            return;
        db::SavepointScope savepoint(m_transaction, QStringLiteral("GECIS"));
        alongside();
        savepoint.release();
    };
    PassageOutcome out;
    const std::optional<CheckedRecord> checked = checkRecord(record, &out.problem);
    if (!checked) {
        storeAlone();
        return out;
    }

    // The log line of every record that is a passage, known person or not. A line without the name is
    // written before the person is looked up, so a lookup that fails still leaves it.
    const auto writeLogLine = [&](const std::optional<QString>& name) {
        AppendPassageLog(m_logPath,
                         passageLogLine(logTerminalNumber, checked->userNumber, checked->moment.date,
                                        checked->moment.time, name),
                         &out.logError);
    };
    if (!policy.logLineHasName)
        writeLogLine(std::nullopt);
    const std::optional<CardHolder> holder = m_queries->cardHolder(checked->userNumber);
    if (policy.logLineHasName)
        writeLogLine(passageLogName(holder.has_value(), holder ? holder->firstName : QString(),
                                    holder ? holder->surname : QString()));
    if (!holder) {
        out.result = PassageOutcome::Result::UnknownPerson;
        storeAlone();
        return out;
    }
    out.holder = *holder;

    // The decided row and the caller's bookkeeping, inside a savepoint: an error leaves nothing of them
    // behind.
    RuleResult decided;
    try {
        db::SavepointScope savepoint(m_transaction, QStringLiteral("GECIS"));
        decided = applyPassageRules(policy, m_settings, terminal, checked->moment, *holder,
                                    sys::Clock::current().today(), *m_tally);
        m_queries->insert(decided.row);
        m_occupancy->stored(decided.row);
        if (decided.gatePulse) {
            // The pulse of the ZK fingerprint engine: before the row is committed, once per record.
            for (int value : {0, 10, 10, 10, 0})
                gate.signalGate(terminal.number, value);
        }
        if (alongside)
            alongside();
        savepoint.release();
    } catch (...) {
        m_occupancy->forget();
        throw;
    }

    out.result = PassageOutcome::Result::Stored;
    out.row = decided.row;
    out.period = decided.period;
    out.gatePulsed = decided.gatePulse;
    return out;
}

// Runs the tail in a fixed order, with the ticket command either first or last as the policy says,
// or not at all.
QStringList PassageDecision::finish(const EnginePolicy& policy, const PassageTerminal& terminal,
                                    const PassageOutcome& outcome, PassageGate& gate)
{
    QStringList problems;
    if (outcome.result != PassageOutcome::Result::Stored)
        return problems;
    // Only a ReportError is turned into a message; any other exception leaves finish() and skips
    // the remaining steps.
    const auto print = [&problems](const std::function<void()>& ticket) {
        try {
            ticket();
        } catch (const report::ReportError& error) {
            problems.append(error.message());
        }
    };
    if (policy.ticketCommand == TicketCommandPlace::BeforeEngineTicket)
        print([this] { m_tickets->runTicketCommand(); });
    print([this, &outcome] { printEngineTicket(outcome); });
    signalAfterPost(policy, terminal, outcome, gate);
    if (policy.balancePanel)
        m_panel->refresh();
    if (policy.ticketCommand == TicketCommandPlace::AfterBalancePanel)
        print([this] { m_tickets->runTicketCommand(); });
    return problems;
}

void PassageDecision::printEngineTicket(const PassageOutcome& outcome)
{
    // Refused passages and those that are not meals get no engine ticket, and the balance query is
    // spared for them.
    if (!m_settings.printTickets || !isGrantedMeal(outcome.row.decision))
        return;
    // The amounts of the current load period, this passage included.
    const PeriodBalance period = m_queries->periodBalance(outcome.holder, sys::Clock::current().today());
    m_tickets->printEngineTicket({outcome.row, period.loaded, period.balance()});
}

void PassageDecision::signalAfterPost(const EnginePolicy& policy, const PassageTerminal& terminal,
                                      const PassageOutcome& outcome, PassageGate& gate)
{
    // The other gate styles send nothing here; a pulse they need has been given in decide().
    const bool signalsAfterPost =
        policy.gate == GateStyle::DoorModeAfterPost || policy.gate == GateStyle::GateAndReaderAfterPost;
    if (!signalsAfterPost || !m_settings.softwareGate)
        return;
    const int n = terminal.number;
    const bool passes = outcome.row.decision == kEntryGranted || outcome.row.decision == kExitGranted;
    if (policy.gate == GateStyle::DoorModeAfterPost) {
        // A refused passage sends no door command in this style, so the door keeps the mode it
        // had.
        if (passes) {
            gate.setDoorMode(n, 3);
            gate.setDoorMode(n, 2);
        }
        return;
    }
    // Value 0 goes to the gate for every decision, and 1 follows only after a granted entry or
    // exit. A refusal therefore ends with the gate at 0 and the reader at 2.
    gate.signalGate(n, 0);
    if (passes) {
        gate.signalReader(0);
        gate.signalGate(n, 1);
    } else {
        gate.signalReader(2);
    }
}

} // namespace yt::passage
