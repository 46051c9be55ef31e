#include "passage/clearedlogdrain.h"

#include "passage/enginebookkeeping.h"
#include "passage/enginecontext.h"
#include "platform/db/transaction.h"
#include "platform/terminal/czkem.h"

#include <QScopeGuard>

#include <limits>

namespace yt::passage
{

namespace
{
// A terminal that keeps taking passages while it is drained gets this many further loads in one pass;
// what comes after them waits for the next pass.
constexpr int kReloads = 5;

// A user number as the card engine receives it: a whole number, 0 for any other text.
int markUser(const QString& text)
{
    bool numeric = false;
    const qlonglong user = text.trimmed().toLongLong(&numeric);
    return numeric && user >= std::numeric_limits<int>::min() && user <= std::numeric_limits<int>::max()
               ? int(user)
               : 0;
}

} // namespace

QString recordMark(const ZkLogRecord& r)
{
    // Both ZK engines read a terminal's log, one with seconds and string user numbers, the other without
    // seconds and with integer ones: the mark holds what both see alike.
    const TerminalRecord& t = r.record;
    return QStringLiteral("%1 %2-%3-%4 %5:%6 %7 %8")
        .arg(markUser(t.userNumber))
        .arg(t.year)
        .arg(t.month)
        .arg(t.day)
        .arg(t.hour)
        .arg(t.minute)
        .arg(t.inOutState)
        .arg(r.verifyMethod);
}

QString comparableMark(const QString& stored)
{
    // Marks written before they left out the seconds: "5 2024-6-5 12:0:7 0 1".
    QStringList f = stored.split(QLatin1Char(' '));
    if (f.size() != 5)
        return stored;
    const QStringList time = f[2].split(QLatin1Char(':'));
    if (time.size() == 3)
        f[2] = time[0] + QLatin1Char(':') + time[1];
    f[0] = QString::number(markUser(f[0]));
    return f.join(QLatin1Char(' '));
}

ZkLogLoad loadZkLog(CZKEM& zk, int machine, bool forClear)
{
    if (forClear ? zk.LoadAttLogForClear(machine) : zk.LoadAttLog(machine))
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
    DoneMark counted = bookkeeping.done(terminal.number);
    counted.last = comparableMark(counted.last);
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
    for (int load = 0;; ++load) {
        CommitGroup group(commit);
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
                group.closeQuietly();
                throw;
            }
            done = int(i) + 1;
            ++result.handled;
            group.recordDone();
        }
        group.close();
        if (load == kReloads || (terminal.clearOnlyAfterLoggedRecord && !logged))
            return result;
        // Just before clearing: whatever arrived while the records were handled. The terminal stays
        // disabled from this read to the clear, so that no passage is cleared unread; it is enabled
        // again on every way out.
        records = terminal.loadForClear();
        const auto enableAgain = qScopeGuard([&] { terminal.enable(); });
        if (!records)
            return result;
        if (records->size() < done)
            return result; // cleared by someone else meanwhile; the next pass starts over
        if (records->size() > done)
            continue;
        if (!terminal.clear())
            return result;
        break;
    }
    result.cleared = true;
    bookkeeping.setDone(terminal.number, 0);
    commit();
    return result;
}

} // namespace yt::passage
