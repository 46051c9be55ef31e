#include "passage/clearedlogdrain.h"

#include "passage/enginebookkeeping.h"
#include "platform/db/transaction.h"
#include "platform/terminal/czkem.h"

#include <QElapsedTimer>

namespace yt::passage
{

namespace
{
// A terminal that keeps taking passages while it is drained gets this many further loads in one pass;
// what comes after them waits for the next pass.
constexpr int kReloads = 5;

// A commit after a failed record: the failure is what gets reported, so a failing commit is dropped here.
void commitQuietly(const std::function<void()>& commit)
{
    try {
        commit();
    } catch (...) {
    }
}
} // namespace

QString recordMark(const ZkLogRecord& r)
{
    const TerminalRecord& t = r.record;
    return QStringLiteral("%1 %2-%3-%4 %5:%6:%7 %8 %9")
        .arg(t.userNumber)
        .arg(t.year)
        .arg(t.month)
        .arg(t.day)
        .arg(t.hour)
        .arg(t.minute)
        .arg(t.second)
        .arg(t.inOutState)
        .arg(r.verifyMethod);
}

ZkLogLoad loadZkLog(CZKEM& zk, int machine)
{
    if (zk.LoadAttLog(machine))
        return ZkLogLoad::Records;
    int code = -1;
    zk.ReadLastErrorCode(code);
    return code == 0 && zk.isConnected() ? ZkLogLoad::Empty : ZkLogLoad::Failed;
}

DrainResult drainClearedLog(const ClearedLogTerminal& terminal, EngineBookkeeping& bookkeeping,
                            db::Transaction& transaction)
{
    DrainResult result;
    std::optional<QList<ZkLogRecord>> records = terminal.load();
    if (!records)
        return result;
    result.read = true;
    const DoneMark counted = bookkeeping.done(terminal.number);
    if (records->isEmpty()) {
        // Nothing stored: nothing to clear, and a count left from a log cleared elsewhere is void.
        if (counted.count != 0) {
            bookkeeping.setDone(terminal.number, 0);
            transaction.commitRetaining();
        }
        return result;
    }
    const QString atMark = counted.count > 0 && counted.count <= records->size()
                               ? recordMark(records->at(counted.count - 1))
                               : QString();
    int done = EngineBookkeeping::firstToHandle(counted, int(records->size()), atMark);
    if (done != counted.count)
        bookkeeping.setDone(terminal.number, done);
    const std::function<void()> commit =
        terminal.commit ? terminal.commit : [&transaction] { transaction.commitRetaining(); };
    bool logged = false;
    for (int load = 0; records && records->size() > done; ++load) {
        int uncommitted = 0;
        QElapsedTimer group;
        group.start();
        for (qsizetype i = done; i < records->size(); ++i) {
            bool marked = false;
            const auto progress = [&] {
                if (!marked)
                    bookkeeping.setDone(terminal.number, int(i) + 1, recordMark(records->at(i)));
                marked = true;
            };
            try {
                logged = terminal.handle(records->at(i), progress) || logged;
                progress();
            } catch (...) {
                // The records before this one are done: their rows and count are kept.
                if (uncommitted > 0)
                    commitQuietly(commit);
                throw;
            }
            done = int(i) + 1;
            ++result.handled;
            ++uncommitted;
            if (uncommitted >= kRowsPerCommit || group.elapsed() >= kCommitInterval) {
                commit();
                uncommitted = 0;
                group.restart();
            }
        }
        if (uncommitted > 0)
            commit();
        if (load == kReloads)
            return result;
        // Just before clearing: whatever arrived while the records were handled.
        records = terminal.load();
        if (!records)
            return result;
        if (records->size() < done)
            return result; // cleared by someone else meanwhile; the next pass starts over
    }
    if (terminal.clearOnlyAfterLoggedRecord && !logged)
        return result;
    if (!terminal.clear())
        return result;
    result.cleared = true;
    bookkeeping.setDone(terminal.number, 0);
    commit();
    return result;
}

} // namespace yt::passage
