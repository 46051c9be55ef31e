#include "passage/clearedlogdrain.h"

#include "passage/connectionpass.h"
#include "passage/enginebookkeeping.h"
#include "passage/sdkinstances.h"
#include "platform/db/transaction.h"
#include "platform/terminal/czkem.h"

#include <limits>

namespace yt::passage
{

namespace
{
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

ClearedLogRound::ClearedLogRound(EngineContext& context, const TerminalRow& row, ZkEngineWay way)
    : TerminalRound(context, row), m_way(std::move(way)), m_zk(*context.sdk.zk(row.number)),
      m_worker(*context.sdk.worker(row.number)), m_gate(m_zk, &m_worker)
{
    m_softwareGate = context.settings && context.settings().softwareGate;
    m_job = TerminalJob<Read>(m_worker, [zk = &m_zk, row, way = m_way, gate = m_softwareGate] {
        const bool lost = way.probeLink ? !zk->EnableMachine(row.number, false) : !zk->isConnected();
        if (lost)
            linkAgain(*zk, row, way, gate);
        const bool linkedBefore = zk->isConnected();
        Read r;
        r.records = way.read(*zk, row.number, false);
        r.linked = zk->isConnected();
        if (linkedBefore && !r.linked)
            linkAgain(*zk, row, way, gate); // the read broke the link
        return r;
    });
}

void ClearedLogRound::linkAgain(CZKEM& zk, const TerminalRow& row, const ZkEngineWay& way, bool softwareGate)
{
    // A read that broke off can leave the terminal disabled: it is enabled again over the new link.
    if (way.mayConnect && ConnectionPass::connectZk(zk, row, softwareGate))
        zk.EnableMachine(row.number, true);
}

Progress ClearedLogRound::step(PassReport& report)
{
    switch (m_stage) {
    case Stage::Loading:
        return m_job.ready() ? loaded(m_job.take()) : Progress::Waiting;
    case Stage::Handling:
        return handleSlice(report);
    case Stage::Finishing:
        return m_job.ready() ? finished(m_job.take()) : Progress::Waiting;
    }
    return Progress::Idle;
}

Progress ClearedLogRound::loaded(Read read)
{
    linkFound(read.linked, m_way.ownsMark);
    if (!read.records)
        return Progress::Idle;
    const int n = m_row.number;
    db::Transaction& transaction = m_context.transaction;
    EngineBookkeeping bookkeeping(transaction);
    DoneMark counted = bookkeeping.done(n);
    counted.last = comparableMark(counted.last);
    if (read.records->isEmpty()) {
        // Nothing stored: nothing to clear, and a count left from a log cleared elsewhere is void.
        if (counted.count != 0) {
            bookkeeping.setDone(n, 0);
            transaction.commitRetaining();
        }
        return Progress::Idle;
    }
    m_records = std::move(*read.records);
    const QString atMark = counted.count > 0 && counted.count <= m_records.size()
                               ? recordMark(m_records.at(counted.count - 1))
                               : QString();
    m_done = EngineBookkeeping::firstToHandle(counted, int(m_records.size()), atMark);
    if (m_done != counted.count) {
        bookkeeping.setDone(n, m_done);
        transaction.commitRetaining();
    }
    m_stage = Stage::Handling;
    return Progress::Working;
}

Progress ClearedLogRound::handleSlice(PassReport& report)
{
    const int n = m_row.number;
    RecordHandler& handler = recordHandler(m_way.engine);
    EngineBookkeeping bookkeeping(m_context.transaction);
    RecordSlice slice;
    bool any = false;
    try {
        for (; m_done < m_records.size() && slice.open(); slice.recordDone()) {
            const ZkLogRecord& r = m_records.at(m_done);
            bool marked = false;
            const auto progress = [&] {
                if (!marked)
                    bookkeeping.setDone(n, m_done + 1, recordMark(r));
                marked = true;
            };
            if (!m_way.skipped(r)) {
                handler.handle(m_row, r.record, m_way.logNumber(r), m_gate, progress, report);
                m_logged = true;
            }
            progress();
            ++m_done;
            any = true;
        }
        if (any)
            handler.commit(report);
    } catch (const std::exception& error) {
        // The records before this one are done: their rows and count are kept.
        commitQuietly(handler, report);
        report.add(terminalMessage(n, QString::fromLocal8Bit(error.what())));
        return Progress::Idle;
    }
    if (m_done < m_records.size())
        return Progress::Working;
    if (m_loads == kReloads || (m_way.clearOnlyAfterLoggedRecord && !m_logged))
        return Progress::Idle;
    startFinish();
    return Progress::Waiting;
}

void ClearedLogRound::startFinish()
{
    // Just before clearing: whatever arrived while the records were handled. The terminal stays
    // disabled from this read to the clear, so that no passage is cleared unread; it is enabled again
    // on every way out.
    m_stage = Stage::Finishing;
    m_job = TerminalJob<Read>(m_worker, [zk = &m_zk, row = m_row, done = m_done, way = m_way,
                                         gate = m_softwareGate] {
        const int n = row.number;
        Read r;
        r.records = way.read(*zk, n, true);
        if (r.records && r.records->size() == done) {
            // The machine number the last record reported (the card engine's terminals 6 to 8).
            r.cleared = zk->ClearAttLog(r.records->isEmpty() ? n : r.records->constLast().reportedMachine);
        }
        zk->EnableMachine(n, true);
        r.linked = zk->isConnected();
        if (!r.linked)
            linkAgain(*zk, row, way, gate);
        return r;
    });
}

Progress ClearedLogRound::finished(Read read)
{
    linkFound(read.linked, m_way.ownsMark);
    if (!read.records)
        return Progress::Idle;
    if (read.cleared) {
        EngineBookkeeping(m_context.transaction).setDone(m_row.number, 0);
        m_context.transaction.commitRetaining();
        return Progress::Idle;
    }
    if (read.records->size() > m_done) {
        ++m_loads;
        m_records = std::move(*read.records);
        m_stage = Stage::Handling;
        return Progress::Working;
    }
    return Progress::Idle; // cleared by someone else meanwhile, or the clear failed
}

} // namespace yt::passage
