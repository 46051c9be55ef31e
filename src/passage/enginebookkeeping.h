#pragma once

#include <QString>

namespace yt::db
{
class Transaction;
}

// How many records of a ZK terminal's current (not yet cleared) log are done, kept in CIHAZLOGDURUM by
// terminal number with the last of them. The count is written in the transaction of the row it belongs
// to, so a row and the count that covers it are committed together; a pass that starts over an uncleared
// log skips that many leading records. Clearing the terminal's log sets it back to 0. The last done
// record tells a log that was cleared behind the count's back (a clear whose answer was lost, a program
// stopped between the clear and its commit) from the same log grown longer.
namespace yt::passage
{

struct DoneMark {
    int count = 0;
    QString last; // the last done record as recordMark() gives it; empty when not known
};

// The place of the last record a SMACKBIO terminal handed out that is stored: its log and its number.
struct ReceivedPlace {
    int log = 0; // 0: nothing received yet
    int number = 0;
};

class EngineBookkeeping
{
public:
    explicit EngineBookkeeping(db::Transaction& transaction);

    DoneMark done(int terminal);
    void setDone(int terminal, int count, const QString& last = QString());

    ReceivedPlace received(int terminal);
    void setReceived(int terminal, const ReceivedPlace& place);

    // The first record to handle of a log now holding `stored` records, whose record at the count's
    // position (count - 1) reads `atMark`. A log shorter than the count, or one with another record at
    // that position, was cleared since the count was written, so every record in it is new.
    static int firstToHandle(const DoneMark& mark, int stored, const QString& atMark)
    {
        if (mark.count > stored)
            return 0;
        if (mark.count > 0 && !mark.last.isEmpty() && atMark != mark.last)
            return 0;
        return mark.count;
    }

private:
    db::Transaction& m_transaction;
};

} // namespace yt::passage
