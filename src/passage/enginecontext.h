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
class RecordHandler;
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
    // A terminal row's "Bağlandı" mark changed: the terminal list shows it.
    std::function<void()> terminalsChanged = {};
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

// How much an engine has in hand: nothing, only terminals to hear from, or work for the screen's thread.
enum class Progress { Idle, Waiting, Working };

// An engine's passes over the terminal list (the dispatcher has made the role and reader-kind tests).
// A pass walks the list and starts the engine's work on each terminal it serves; the terminals' calls
// run on their own threads, and resume() carries the work on as the terminals answer, a slice at a
// time on the screen's thread. Each slice ends with everything it stored committed.
class PollingEngine
{
public:
    virtual ~PollingEngine() = default;
    virtual void pass(TerminalList& list, PassReport& report) = 0;
    virtual Progress resume(PassReport& report)
    {
        Q_UNUSED(report);
        return Progress::Idle;
    }
    // Drops the work in hand (polling was paused): what was done is committed, what was not comes
    // again at a later pass.
    virtual void abandon() {}
    // Terminal calls asked for (gate signals, a confirmation) that have not been made yet.
    virtual bool callsPending() const { return false; }
};

// A pass of `engine` carried on until it is done, this thread waiting for the terminals (tests, tools
// and benchmarks; the program's timer never waits).
void passAndWait(PollingEngine& engine, TerminalList& list, PassReport& report);

// One engine's work on one terminal, from the first call of a pass to its end. While it lasts no other
// engine works with that terminal.
class TerminalRound
{
public:
    TerminalRound(EngineContext& context, const TerminalRow& row);
    virtual ~TerminalRound();
    TerminalRound(const TerminalRound&) = delete;
    TerminalRound& operator=(const TerminalRound&) = delete;

    // Carries the round on as far as it can without waiting for the terminal, at most one slice of
    // records. Idle when the round is over.
    virtual Progress step(PassReport& report) = 0;
    int terminal() const { return m_row.number; }

protected:
    // What the round found of the terminal's link: the wait before the next try after a failure, and,
    // when `ownsMark` (a row whose terminal this engine connects), the row's "Bağlandı" mark.
    void linkFound(bool linked, bool ownsMark);
    // Decides and stores this round's records, slice after slice, with the statements it prepared at
    // the round's first record.
    RecordHandler& recordHandler(PassageEngine engine);

    EngineContext& m_context;
    TerminalRow m_row;

private:
    std::unique_ptr<RecordHandler> m_handler;
};

// An engine whose work on each terminal is a round: a pass starts a round on every row it serves that
// no engine is working with, and resume() steps the rounds in turn.
class RoundEngine : public PollingEngine
{
public:
    void pass(TerminalList& list, PassReport& report) override;
    Progress resume(PassReport& report) override;
    void abandon() override;
    bool callsPending() const override;

protected:
    RoundEngine(EngineContext& context, int first, int last)
        : m_context(context), m_first(first), m_last(last)
    {
    }
    // The round for `row`, or null when there is nothing to do there now (a terminal whose link failed
    // waits out its back-off).
    virtual std::unique_ptr<TerminalRound> startRound(const TerminalRow& row) = 0;
    // Runs for every row of a pass before its number is looked at.
    virtual void beforeRow() {}

    EngineContext& m_context;

private:
    int m_first;
    int m_last;
    std::vector<std::unique_ptr<TerminalRound>> m_rounds;
    size_t m_next = 0;
};

// Decides one record and stores its row together with the engine's progress in the transaction; commit()
// then commits with retaining and runs the tails of the rows stored since the last commit, in their order:
// the tickets, gate signals and balance fields, then one refresh of the passage list. A record that comes
// alone is committed and finished at once; a backlog is committed a slice at a time (RecordSlice), so no
// ticket or gate signal after the post is ever given for an uncommitted row.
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

// A slice of records on the screen's thread: at most kRowsPerCommit records or kSliceMs milliseconds.
// Its records are committed (with their tails) as one, and then the event loop has its turn. A
// forced-write commit costs several synchronous page writes, so a commit per row would hold a
// terminal's backlog for minutes; a kill inside a slice loses nothing, since the rows and the
// bookkeeping that covers them were not committed, so the records come again.
constexpr int kRowsPerCommit = 100;
constexpr int kSliceMs = 100;

class RecordSlice
{
public:
    RecordSlice() { m_age.start(); }
    // Room for one more record.
    bool open() const { return m_records < kRowsPerCommit && m_age.elapsed() < kSliceMs; }
    void recordDone() { ++m_records; }

private:
    int m_records = 0;
    QElapsedTimer m_age;
};

// Commits what a slice stored before its failing record; a failing commit is dropped, the record's
// failure is what gets reported.
void commitQuietly(RecordHandler& handler, PassReport& report);

// Walks the whole list, making each row current, and serves the rows numbered `first` to `last`. An error
// while a row is served stops that row only: it is reported and the next row is served. `beforeRow` runs
// for every row before its number is looked at. The list ends on its last row.
void serveTerminalRows(TerminalList& list, int first, int last, PassReport& report,
                       const std::function<void(const TerminalRow&)>& serve,
                       const std::function<void()>& beforeRow = {});

// "Terminal 3: ..." for the messages of a pass.
QString terminalMessage(int terminal, const QString& text);

} // namespace yt::passage
