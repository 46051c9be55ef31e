#pragma once

#include "passage/enginepolicy.h"
#include "passage/passagerules.h"
#include "passage/passagetypes.h"

#include <QString>
#include <QStringList>

#include <functional>

#include <memory>
#include <optional>

namespace yt::db
{
class Transaction;
}

// The decision of one terminal record, shared by the three passage engines. Per record an engine calls
//
//   PassageOutcome out = decision.decide(policy, terminal, record, machineNumber, gate);
//   ... store its own progress, commit the transaction with retaining ...
//   decision.finish(policy, terminal, out, gate);
//
// decide() checks the record, looks the person up, writes the log line and stores the decided row inside
// a savepoint of the transaction, together with what the engine keeps of its own progress (the ZK
// fingerprint engine's gate pulse comes before the row is stored);
// finish() runs the rest of the engine's tail: the tickets, the gate after the post, the balance fields.
// An error of the record's own comes back as PassageOutcome::Rejected and stores nothing; any other error
// (the database) is thrown after the savepoint was rolled back, so a half-decided row is never stored.
namespace yt::passage
{

class BalancePanel;
class DayOccupancy;
class PassageGate;
class OccupancyTally;
class PassageQueries;
class TicketPrinter;

struct PassageOutcome {
    enum class Result {
        Rejected, // the record is not a passage: impossible date or time, a user number that is no number
        UnknownPerson, // logged; the number belongs to nobody
        Stored         // logged, decided and stored
    };
    Result result = Result::Rejected;
    QString problem;  // Rejected: what is wrong with the record
    QString logError; // the log line could not be written (the passage was still decided)
    PassageRow row;   // Stored: the row as stored, with its key
    CardHolder holder;
    std::optional<PeriodBalance> period; // the load period's money before this passage, when it was read
    bool gatePulsed = false;
};

// A record that passed the checks.
struct CheckedRecord {
    qint64 userNumber = 0;
    RecordMoment moment;
};

// The user number must be a whole number, the date and the time must exist.
std::optional<CheckedRecord> checkRecord(const TerminalRecord& record, QString* problem);

// One decision serves one engine pass. The device groups' counts come from `occupancy`, which the
// polling keeps across passes; without one the decision keeps its own for the pass.
class PassageDecision
{
public:
    // `logPath` is the passage log (PathMapper::passageLogPath()); the printer and the panel may be null.
    PassageDecision(db::Transaction& transaction, const PassageSettings& settings, QString logPath,
                    TicketPrinter* tickets = nullptr, BalancePanel* panel = nullptr,
                    DayOccupancy* occupancy = nullptr);
    ~PassageDecision();

    // Checks, logs, decides and stores one record of `terminal`; `logTerminalNumber` starts the log line.
    // `alongside` stores the caller's bookkeeping of the record in the row's savepoint, so that the row
    // and the bookkeeping are stored together or not at all; a record that stores no row has it stored
    // on its own, also all or nothing.
    PassageOutcome decide(const EnginePolicy& policy, const PassageTerminal& terminal,
                          const TerminalRecord& record, int logTerminalNumber, PassageGate& gate,
                          const std::function<void()>& alongside = {});
    // The engine's tail after the row is committed: tickets, gate signals and balance fields, in the
    // engine's order. Does nothing for a record that stored no row. A ticket that cannot be printed
    // (no printer) does not keep the gate shut: its message is returned and the tail goes on.
    QStringList finish(const EnginePolicy& policy, const PassageTerminal& terminal,
                       const PassageOutcome& outcome, PassageGate& gate);

    // Statements run against the database so far.
    qint64 statementCount() const;

    // The transaction dropped rows this decision stored since the last commit (a savepoint around
    // decide() was rolled back, or the commit failed).
    void rowsDropped();
    // The transaction committed the rows stored since the last commit.
    void rowsCommitted();

private:
    void printEngineTicket(const PassageOutcome& outcome);
    void signalAfterPost(const EnginePolicy& policy, const PassageTerminal& terminal,
                         const PassageOutcome& outcome, PassageGate& gate);

    db::Transaction& m_transaction;
    PassageSettings m_settings;
    QString m_logPath;
    TicketPrinter* m_tickets;
    BalancePanel* m_panel;
    std::unique_ptr<PassageQueries> m_queries;
    std::unique_ptr<DayOccupancy> m_ownOccupancy;
    DayOccupancy* m_occupancy;
    std::unique_ptr<OccupancyTally> m_tally;
};

} // namespace yt::passage
