#include "passage/cardreaderengine.h"

#include "passage/clearedlogdrain.h"
#include "passage/enginebookkeeping.h"
#include "passage/passagegate.h"
#include "passage/sdkinstances.h"
#include "platform/terminal/czkem.h"

namespace yt::passage
{

namespace
{
constexpr int kNoMachine = 4370;

// The records of the loaded log through NextAttRecord. Each fetch passes the machine number the previous
// record reported and receives the number of this one.
std::optional<QList<ZkLogRecord>> loadCardLog(CZKEM& zk, int& machine, bool forClear)
{
    QList<ZkLogRecord> records;
    switch (loadZkLog(zk, machine, forClear)) {
    case ZkLogLoad::Failed:
        return std::nullopt;
    case ZkLogLoad::Empty:
        return records;
    case ZkLogLoad::Records:
        break;
    }
    int user = 0, enrollMachine = 0, verify = 0, state = 0, year = 0, month = 0, day = 0, hour = 0,
        minute = 0;
    while (zk.NextAttRecord(machine, machine, user, enrollMachine, verify, state, year, month, day, hour,
                            minute)) {
        ZkLogRecord r;
        r.record = {QString::number(user), state, year, month, day, hour, minute, 0};
        r.verifyMethod = verify;
        r.reportedMachine = machine;
        records.append(r);
    }
    return records;
}

} // namespace

void CardReaderEngine::pass(TerminalList& list, PassReport& report)
{
    RecordHandler handler(m_context, PassageEngine::ZkCard);
    serveTerminalRows(
        list, 1, 9, report, [&](const TerminalRow& row) { serve(row, handler, report); },
        [this] { m_context.sdk.CurrentMachineNo = kNoMachine; });
}

void CardReaderEngine::serve(const TerminalRow& row, RecordHandler& handler, PassReport& report)
{
    const int n = row.number;
    int& machine = m_context.sdk.CurrentMachineNo;
    machine = n;
    CZKEM& zk = *m_context.sdk.zk(n);
    ZkGate gate(zk);
    EngineBookkeeping bookkeeping(m_context.transaction);
    ClearedLogTerminal terminal;
    terminal.number = n;
    terminal.load = [&] {
        machine = n;
        return loadCardLog(zk, machine, false);
    };
    terminal.loadForClear = [&] {
        machine = n;
        return loadCardLog(zk, machine, true);
    };
    terminal.enable = [&] { zk.EnableMachine(machine, true); };
    terminal.handle = [&](const ZkLogRecord& r, const std::function<void()>& progress) {
        if (r.verifyMethod >= 180000)
            return false;
        machine = r.reportedMachine;
        handler.handle(row, r.record, r.reportedMachine, gate, progress, report);
        return true;
    };
    terminal.clear = [&] { return zk.ClearAttLog(machine); };
    terminal.clearOnlyAfterLoggedRecord = laterGroup(n);
    terminal.commit = [&] { handler.commit(report); };
    drainClearedLog(terminal, bookkeeping, m_context.transaction);
}

} // namespace yt::passage
