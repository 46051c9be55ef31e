/*
 * Sets up how card terminals are drained. startRound() fills a ZkEngineWay with this engine's
 * fetch function and rules and hands it to a ClearedLogRound, which does the loading, handling and
 * clearing. loadCardLog() travels in that value and runs later on the terminal's thread, so it
 * works on its arguments alone.
 */
#include "passage/cardreaderengine.h"

#include "cardholders/terminalrules.h"
#include "passage/clearedlogdrain.h"
#include "passage/sdkinstances.h"
#include "platform/terminal/czkem.h"

namespace yt::passage
{

namespace
{
constexpr int kNoMachine = 4370;

// The records of the loaded log through NextAttRecord. Each fetch passes the machine number the previous
// record reported and receives the number of this one.
std::optional<QList<ZkLogRecord>> loadCardLog(CZKEM& zk, int n, bool forClear)
{
    QList<ZkLogRecord> records;
    int machine = n;
    switch (loadZkLog(zk, machine, forClear)) {
    case ZkLogLoad::Failed:
        return std::nullopt;
    // The round treats this apart from nullopt: an empty log resets a leftover done count, a
    // failed read leaves the count as it is.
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

void CardReaderEngine::beforeRow()
{
    m_context.sdk.CurrentMachineNo = kNoMachine;
}

std::unique_ptr<TerminalRound> CardReaderEngine::startRound(const TerminalRow& row)
{
    const int n = row.number;
    m_context.sdk.CurrentMachineNo = n;
    if (!m_context.sdk.link(n).mayTry(TerminalLink::Clock::now()))
        return nullptr;
    ZkEngineWay way;
    way.engine = PassageEngine::ZkCard;
    way.read = loadCardLog;
    // Only a terminal the connection pass connects is connected again.
    const bool zkNetworkRow = cardholders::isZkBrand(row.brand) && !cardholders::isSerialAddress(row.address);
    way.mayConnect = zkNetworkRow;
    way.ownsMark = cardholders::isZkBrand(row.brand);
    way.clearOnlyAfterLoggedRecord = laterGroup(n);
    // handleSlice() still counts a skipped record as done, so it does not come up again. It does
    // not set m_logged, though: a log holding only such records stays uncleared on terminals 6 to
    // 8.
    way.skipped = [](const ZkLogRecord& r) { return r.verifyMethod >= 180000; };
    way.logNumber = [](const ZkLogRecord& r) { return r.reportedMachine; };
    return std::make_unique<ClearedLogRound>(m_context, row, std::move(way));
}

} // namespace yt::passage
