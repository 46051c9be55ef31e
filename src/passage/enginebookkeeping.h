#pragma once

namespace yt::db
{
class Transaction;
}

// How many records of a ZK terminal's current (not yet cleared) log are done, kept in CIHAZLOGDURUM by
// terminal number. The count is written in the transaction of the row it belongs to, so a row and the
// count that covers it are committed together; a pass that starts over an uncleared log skips that many
// leading records. Clearing the terminal's log sets it back to 0.
namespace yt::passage
{

class EngineBookkeeping
{
public:
    explicit EngineBookkeeping(db::Transaction& transaction);

    int done(int terminal);
    void setDone(int terminal, int count);

    // The first record to handle of a log now holding `stored` records. A log shorter than the count was
    // cleared since the count was written (by this program before it could reset the count, or at the
    // terminal), so every record in it is new.
    static int firstToHandle(int doneCount, int stored) { return doneCount <= stored ? doneCount : 0; }

private:
    db::Transaction& m_transaction;
};

} // namespace yt::passage
