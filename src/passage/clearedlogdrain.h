#pragma once

#include "passage/passagetypes.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace yt::db
{
class Transaction;
}

// Exactly once over a ZK terminal's log, which the terminal keeps until it is told to clear it. The
// records of the current log that are done are counted in the transaction of each stored row; a pass
// skips the records counted done, handles the rest in order, loads the log again and handles what came
// meanwhile, and clears the log only when every record is done; the last load before the clear keeps
// the terminal disabled until the clear is made. An error while a record is handled
// leaves the log uncleared: the records after it come again at the next pass, those before it do not.
// The rows are committed in groups (CommitGroup).
class CZKEM;

namespace yt::passage
{

class EngineBookkeeping;

// LoadAttLog on a ZK control, telling an empty log (the link is up, nothing is stored) from a failed read;
// LoadAttLogForClear when `forClear`.
enum class ZkLogLoad { Records, Empty, Failed };
ZkLogLoad loadZkLog(CZKEM& zk, int machine, bool forClear = false);

struct ZkLogRecord {
    TerminalRecord record;
    int verifyMethod = 0;
    int reportedMachine = 0; // the machine number the terminal reported with the record
};

// What the bookkeeping keeps of the last done record: its user, moment to the minute, state and
// verification, as both ZK engines see them.
QString recordMark(const ZkLogRecord& record);
// A stored mark in the form recordMark() gives (marks of earlier versions carried the seconds).
QString comparableMark(const QString& stored);

struct ClearedLogTerminal {
    int number = 0;
    // The stored records; nullopt when the log could not be read (no link, refused). An empty list is an
    // empty log.
    std::function<std::optional<QList<ZkLogRecord>>()> load;
    // The same, leaving the terminal disabled until enable() (the read before the clear).
    std::function<std::optional<QList<ZkLogRecord>>()> loadForClear;
    std::function<void()> enable;
    // Handles one record; calls `progress` (the bookkeeping) before it commits a row. True when the
    // record was a passage (logged), false when a skip rule dropped it.
    std::function<bool(const ZkLogRecord&, const std::function<void()>& progress)> handle;
    std::function<bool()> clear;
    // Commits what the handled records stored (and runs their tails); the transaction's commit with
    // retaining when empty.
    std::function<void()> commit;
    // Clear only after a pass that logged a record (the card engine's terminals 6 to 8).
    bool clearOnlyAfterLoggedRecord = false;
};

struct DrainResult {
    bool read = false;
    int handled = 0; // records handled in this pass
    bool cleared = false;
};

DrainResult drainClearedLog(const ClearedLogTerminal& terminal, EngineBookkeeping& bookkeeping,
                            db::Transaction& transaction);

} // namespace yt::passage
