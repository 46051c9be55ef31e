#pragma once

#include "passage/enginepolicy.h"
#include "passage/passagerules.h"
#include "passage/terminalrow.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace yt::db
{
class Transaction;
}

// What the three passage engines share: the transaction, the controls, the settings record's switches,
// the passage log, the passage screen's outputs, and the messages of a pass.
namespace yt::passage
{

class BalancePanel;
class DayOccupancy;
class PassageDecision;
class PassageGate;
class SdkInstances;
class TicketPrinter;
struct TerminalRecord;

struct EngineContext {
    db::Transaction& transaction; // the shared transaction, committed with retaining after each row
    SdkInstances& sdk;
    std::function<PassageSettings()> settings; // SAYMA, TETIK, FAIZTIPI, read at the start of a pass
    QString logPath;                           // the passage log
    TicketPrinter* tickets = nullptr;
    BalancePanel* panel = nullptr;
    std::function<void()> refreshPassages; // the passage list, moved to its first (newest) row
    // The passage list refreshed and moved to the row with this SIRAKOD: the balance panel and the
    // ticket command describe the passage screen's current row.
    std::function<void(int key)> showPassage = {};
    // The device groups' counts kept across passes; null: each pass counts again.
    DayOccupancy* occupancy = nullptr;
};

// What went wrong in a pass, each text once, to be shown after the pass has unwound.
class PassReport
{
public:
    void add(const QString& message);
    bool isEmpty() const { return m_messages.isEmpty(); }
    const QStringList& messages() const { return m_messages; }
    QString text() const { return m_messages.join(QLatin1Char('\r')); }

private:
    QStringList m_messages;
};

// One pass of an engine over the terminal list (the dispatcher has made the role and reader-kind tests).
class PollingEngine
{
public:
    virtual ~PollingEngine() = default;
    virtual void pass(TerminalList& list, PassReport& report) = 0;
};

// Decides one record and stores its row together with the engine's progress in the transaction; commit()
// then commits with retaining and runs the tails of the rows stored since the last commit, in their order:
// the tickets, gate signals and balance fields, then one refresh of the passage list. A record that comes
// alone is committed and finished before the next one is read; a backlog is committed in groups (see
// drainClearedLog), so no ticket or gate signal after the post is ever given for an uncommitted row.
// Errors of the record's own and a failed log write are reported; any other error is thrown, with nothing
// of the record stored.
class RecordHandler
{
public:
    RecordHandler(EngineContext& context, PassageEngine engine);
    ~RecordHandler();

    // `progress` stores the engine's bookkeeping of the record in the row's transaction. `gate` must
    // outlive the next commit().
    void handle(const TerminalRow& row, const TerminalRecord& record, int logTerminalNumber,
                PassageGate& gate, const std::function<void()>& progress, PassReport& report);
    // Commits the transaction with retaining and finishes the rows stored since the last commit. When the
    // commit fails their tails are dropped: the rows were not stored. A ticket that cannot be printed is
    // reported; the rest of the tail runs.
    void commit(PassReport& report);

private:
    struct StoredRow;
    PassageDecision& decision();

    EngineContext& m_context;
    PassageEngine m_engine;
    PassageSettings m_settings;
    std::unique_ptr<PassageDecision> m_decision;
    std::vector<StoredRow> m_uncommitted;
};

// The commits of a run of records: each group of up to kRowsPerCommit records or kCommitInterval
// milliseconds is committed (with its tails) as one; the last record of a run is committed at once.
// A forced-write commit costs several synchronous page writes, so a commit per row would hold a
// terminal's backlog for minutes; a kill inside a group loses nothing, since the rows and the
// bookkeeping that covers them were not committed, so the records come again.
constexpr int kRowsPerCommit = 100;
constexpr int kCommitInterval = 250; // ms

class CommitGroup
{
public:
    explicit CommitGroup(std::function<void()> commit);
    // One more record is done; commits when the group is full or old enough.
    void recordDone();
    // Commits what the group holds.
    void close();
    // After a failed record: commits what the group holds and drops a failing commit (the record's
    // failure is what gets reported).
    void closeQuietly();

private:
    std::function<void()> m_commit;
    int m_records = 0;
    QElapsedTimer m_age;
};

// Walks the whole list, making each row current, and serves the rows numbered `first` to `last`. An error
// while a row is served stops that row only: it is reported and the next row is served. `beforeRow` runs
// for every row before its number is looked at. The list ends on its last row.
void serveTerminalRows(TerminalList& list, int first, int last, PassReport& report,
                       const std::function<void(const TerminalRow&)>& serve,
                       const std::function<void()>& beforeRow = {});

// "Terminal 3: ..." for the messages of a pass.
QString terminalMessage(int terminal, const QString& text);

} // namespace yt::passage
