#include "passage/zkfingerprintengine.h"

#include "cardholders/terminalrules.h"
#include "passage/clearedlogdrain.h"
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

// For example, "12A" is skipped and "0042" is kept; a number too large for 64 bits fails the
// conversion and is skipped as well.
bool ZkFingerprintEngine::skipped(const QString& userNumber, int verifyMethod)
{
    if (userNumber.isEmpty() || verifyMethod >= 180000)
        return true;
    bool whole = false;
    userNumber.toLongLong(&whole);
    return !whole;
}

std::unique_ptr<TerminalRound> ZkFingerprintEngine::startRound(const TerminalRow& row)
{
    const int n = row.number;
    m_context.sdk.CurrentMachineNo = n;
    if (!m_context.sdk.link(n).mayTry(TerminalLink::Clock::now()))
        return nullptr;
    ZkEngineWay way;
    way.engine = PassageEngine::ZkFingerprint;
    way.read = loadFingerprintLog;
    way.probeLink = true;
    // Every row numbered 1 to 5 is tried as a ZK terminal; a serial address has no network link.
    way.mayConnect = !cardholders::isSerialAddress(row.address);
    way.ownsMark = cardholders::isZkBrand(row.brand);
    way.skipped = [](const ZkLogRecord& r) { return skipped(r.record.userNumber, r.verifyMethod); };
    way.logNumber = [n](const ZkLogRecord&) { return n; };
    return std::make_unique<ClearedLogRound>(m_context, row, std::move(way));
}

} // namespace yt::passage
