#pragma once

#include "passage/enginecontext.h"
#include "passage/enginepolicy.h"
#include "passage/passagegate.h"
#include "passage/passagetypes.h"
#include "passage/terminalworker.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Exactly once over a ZK terminal's log, which the terminal keeps until it is told to clear it. The
// records of the current log that are done are counted in the transaction of each stored row; a round
// skips the records counted done, handles the rest in order, loads the log again and handles what came
// meanwhile, and clears the log only when every record is done; the last load before the clear keeps
// the terminal disabled until the clear is made. An error while a record is handled leaves the log
// uncleared: the records after it come again at the next pass, those before it do not. The loads and
// the clear are made on the terminal's thread; the records are handled on the screen's, in slices.
class CZKEM;

namespace yt::passage
{

class EngineBookkeeping;

// LoadAttLog on a ZK control, telling an empty log (the link is up, nothing is stored) from a failed read;
// LoadAttLogForClear when `forClear`.
enum class ZkLogLoad { Records, Empty, Failed };
ZkLogLoad loadZkLog(CZKEM& zk, int machine, bool forClear = false);

struct ZkLogRecord {
    TerminalRecord record;
    int verifyMethod = 0;
    int reportedMachine = 0; // the machine number the terminal reported with the record
};

// What the bookkeeping keeps of the last done record: its user, moment to the minute, state and
// verification, as both ZK engines see them.
QString recordMark(const ZkLogRecord& record);
// A stored mark in the form recordMark() gives (marks of earlier versions carried the seconds).
QString comparableMark(const QString& stored);

// How one ZK engine reads and handles a terminal.
struct ZkEngineWay {
    PassageEngine engine = PassageEngine::ZkFingerprint;
    // On the terminal's thread: the stored records through the engine's fetch call (LoadAttLogForClear
    // when `forClear`); nullopt when the log could not be read.
    std::function<std::optional<QList<ZkLogRecord>>(CZKEM& zk, int machine, bool forClear)> read;
    // The fingerprint engine's link test before each pass (EnableMachine (n, false)); otherwise the
    // link is made again only when it is closed.
    bool probeLink = false;
    // The terminal's link is made again when it is lost.
    bool mayConnect = false;
    // The row's "Bağlandı" mark follows what the engine finds.
    bool ownsMark = false;
    // Clear only after a pass that logged a record (the card engine's terminals 6 to 8).
    bool clearOnlyAfterLoggedRecord = false;
    // A record that is no passage for this engine: no log line, no row.
    std::function<bool(const ZkLogRecord&)> skipped;
    // The terminal number that starts the record's log line.
    std::function<int(const ZkLogRecord&)> logNumber;
};

// A terminal that keeps taking passages while it is drained gets this many further loads in one round;
// what comes after them waits for the next pass.
constexpr int kReloads = 5;

class ClearedLogRound final : public TerminalRound
{
public:
    ClearedLogRound(EngineContext& context, const TerminalRow& row, ZkEngineWay way);
    Progress step(PassReport& report) override;

private:
    struct Read {
        std::optional<QList<ZkLogRecord>> records;
        bool linked = false;
        bool cleared = false;
    };
    enum class Stage { Loading, Handling, Finishing };

    static void linkAgain(CZKEM& zk, const TerminalRow& row, const ZkEngineWay& way, bool softwareGate);
    Progress loaded(Read read);
    Progress handleSlice(PassReport& report);
    Progress finished(Read read);
    void startFinish();

    ZkEngineWay m_way;
    CZKEM& m_zk;
    TerminalWorker& m_worker;
    ZkGate m_gate;
    Stage m_stage = Stage::Loading;
    TerminalJob<Read> m_job;
    QList<ZkLogRecord> m_records;
    int m_done = 0;
    int m_loads = 0;
    bool m_logged = false;
    bool m_softwareGate = false;
};

} // namespace yt::passage
