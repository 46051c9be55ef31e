#pragma once

#include "passage/passagetypes.h"

#include <QList>

#include <optional>

namespace yt::db
{
class Transaction;
}
namespace yt::terminal
{
struct SbLog;
}

// The SMACKBIO records handed out by a terminal and not yet decided, kept in CIHAZBEKLEYEN. They are
// stored and committed before the terminal is told they were received, and each leaves the table in
// the transaction that stores its passage row, so a program stopped at any moment neither loses a
// record nor decides one twice. A record the terminal hands out again (it was not told in time) is
// known by its place in the terminal's log and not stored again.
namespace yt::passage
{

struct WaitingRecord {
    int number = 0; // its place in the terminal's log
    int userNumber = 0;
    int verifyMethod = 0;
    TerminalRecord record;
};

class SmackBioInbox
{
public:
    explicit SmackBioInbox(db::Transaction& transaction);

    // Stores the records of `log` that were not received before, except those that are no passage
    // (skipped()), and remembers the place of the last one. Returns the place up to which the
    // terminal may forget its records; nullopt when the log was empty. The caller commits.
    std::optional<int> receive(int terminal, const terminal::SbLog& log);
    // The oldest waiting records of a terminal, in the terminal's order.
    QList<WaitingRecord> waiting(int terminal, int limit);
    // In the transaction of the record's passage row.
    void remove(int terminal, int number);
    int count(int terminal);

    // A user number below 1 or a verification value of 180000 or more is no passage.
    static bool skipped(int userNumber, int verifyMethod) { return userNumber < 1 || verifyMethod >= 180000; }

private:
    db::Transaction& m_transaction;
};

} // namespace yt::passage
