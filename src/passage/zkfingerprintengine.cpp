#include "passage/zkfingerprintengine.h"

#include "passage/clearedlogdrain.h"
#include "passage/enginebookkeeping.h"
#include "passage/passagegate.h"
#include "passage/sdkinstances.h"
#include "platform/terminal/czkem.h"

namespace yt::passage
{

namespace
{

// The records of the loaded log through NextAttRecordStr; nullopt when the log could not be read.
std::optional<QList<ZkLogRecord>> loadFingerprintLog(CZKEM& zk, int n, bool forClear)
{
    QList<ZkLogRecord> records;
    switch (loadZkLog(zk, n, forClear)) {
    case ZkLogLoad::Failed:
        return std::nullopt;
    case ZkLogLoad::Empty:
        return records;
    case ZkLogLoad::Records:
        break;
    }
    ZkLogRecord r;
    int workCode = 0;
    TerminalRecord& t = r.record;
    while (zk.NextAttRecordStr(n, t.userNumber, r.verifyMethod, t.inOutState, t.year, t.month, t.day, t.hour,
                               t.minute, t.second, workCode)) {
        r.reportedMachine = n;
        records.append(r);
    }
    return records;
}

} // namespace

bool ZkFingerprintEngine::skipped(const QString& userNumber, int verifyMethod)
{
    if (userNumber.isEmpty() || verifyMethod >= 180000)
        return true;
    bool whole = false;
    userNumber.toLongLong(&whole);
    return !whole;
}

void ZkFingerprintEngine::pass(TerminalList& list, PassReport& report)
{
    RecordHandler handler(m_context, PassageEngine::ZkFingerprint);
    serveTerminalRows(list, 1, 5, report, [&](const TerminalRow& row) { serve(row, handler, report); });
}

void ZkFingerprintEngine::serve(const TerminalRow& row, RecordHandler& handler, PassReport& report)
{
    const int n = row.number;
    m_context.sdk.CurrentMachineNo = n;
    CZKEM& zk = *m_context.sdk.zk(n);
    if (!zk.EnableMachine(n, false))
        zk.ConnectNetwork(row.address, row.port.trimmed().toInt());

    ZkGate gate(zk);
    EngineBookkeeping bookkeeping(m_context.transaction);
    ClearedLogTerminal terminal;
    terminal.number = n;
    terminal.load = [&] { return loadFingerprintLog(zk, n, false); };
    terminal.loadForClear = [&] { return loadFingerprintLog(zk, n, true); };
    terminal.enable = [&] { zk.EnableMachine(n, true); };
    terminal.handle = [&](const ZkLogRecord& r, const std::function<void()>& progress) {
        if (skipped(r.record.userNumber, r.verifyMethod))
            return false;
        handler.handle(row, r.record, n, gate, progress, report);
        return true;
    };
    terminal.clear = [&] { return zk.ClearAttLog(n); };
    terminal.commit = [&] { handler.commit(report); };
    drainClearedLog(terminal, bookkeeping, m_context.transaction);
}

} // namespace yt::passage
