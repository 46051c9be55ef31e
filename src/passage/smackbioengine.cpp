#include "passage/smackbioengine.h"

#include "cardholders/terminalrules.h"
#include "passage/connectionpass.h"
#include "passage/passagegate.h"
#include "passage/sdkinstances.h"
#include "passage/smackbioinbox.h"
#include "platform/db/transaction.h"
#include "platform/terminal/sbxpc.h"
#include "platform/terminal/terminalrecords.h"

namespace yt::passage
{

namespace
{

// The records the terminal holds for this program; nullopt when they could not be read.
std::optional<terminal::SbLog> fetchLog(SBXPC& sb, int n)
{
    terminal::SbLog log;
    if (!sb.LoadLogRecords(n))
        return sb.isLinked(n) ? std::optional<terminal::SbLog>(log) : std::nullopt;
    terminal::SbLogRecord r;
    terminal::TerminalTime& t = r.time;
    while (sb.NextLogRecord(n, r.terminalMachine, r.user, r.enrollMachine, r.verifyMethod, t.year, t.month,
                            t.day, t.hour, t.minute, t.second)) {
        sb.LogRecordPlace(log.id, r.number);
        log.records.append(r);
    }
    return log;
}

// A SMACKBIO terminal's round: the records an earlier round received are decided first (they need no
// link), then the terminal is asked for what it holds, which is stored, confirmed to the terminal and
// decided.
class SmackBioRound final : public TerminalRound
{
public:
    SmackBioRound(EngineContext& context, const TerminalRow& row, bool mayFetch)
        : TerminalRound(context, row), m_sb(*context.sdk.smackBio(row.number)),
          m_worker(*context.sdk.worker(row.number)), m_gate(m_sb, &m_worker), m_mayFetch(mayFetch)
    {
    }

    Progress step(PassReport& report) override
    {
        switch (m_stage) {
        case Stage::DecidingEarlier: {
            const Progress p = decideSlice(report);
            if (p != Progress::Idle)
                return p;
            if (!m_mayFetch)
                return Progress::Idle;
            startFetch();
            return Progress::Waiting;
        }
        case Stage::Fetching:
            return m_fetch.ready() ? received(m_fetch.take()) : Progress::Waiting;
        case Stage::Deciding:
            return decideSlice(report);
        }
        return Progress::Idle;
    }

private:
    struct Fetched {
        std::optional<terminal::SbLog> log;
        bool linked = false;
    };
    enum class Stage { DecidingEarlier, Fetching, Deciding };

    void startFetch()
    {
        m_stage = Stage::Fetching;
        // Only a "SMACKBIO" row is linked again, as the connection pass links it.
        const bool mayConnect =
            m_row.brand == cardholders::kBrandSmackBio && !cardholders::isSerialAddress(m_row.address);
        const bool softwareGate = m_context.settings && m_context.settings().softwareGate;
        m_fetch = TerminalJob<Fetched>(m_worker, [sb = &m_sb, row = m_row, mayConnect, softwareGate] {
            const int n = row.number;
            if (!sb->isLinked(n) && mayConnect)
                ConnectionPass::connectSmackBio(*sb, row, softwareGate);
            Fetched f;
            f.log = fetchLog(*sb, n);
            f.linked = sb->isLinked(n);
            return f;
        });
    }

    Progress received(Fetched fetched)
    {
        linkFound(fetched.linked, m_row.brand == cardholders::kBrandSmackBio);
        if (!fetched.log)
            return Progress::Idle;
        const int n = m_row.number;
        const std::optional<int> last = SmackBioInbox(m_context.transaction).receive(n, *fetched.log);
        if (!last)
            return Progress::Idle;
        m_context.transaction.commitRetaining();
        // Only now may the terminal forget them; should it not hear it, it hands them out again and
        // they are known by their places.
        m_worker.post([sb = &m_sb, n, log = fetched.log->id, number = *last] {
            sb->ConfirmLogRecords(n, log, number);
        });
        m_stage = Stage::Deciding;
        return Progress::Working;
    }

    // One slice of the waiting records; Idle when none is left.
    Progress decideSlice(PassReport& report)
    {
        const int n = m_row.number;
        SmackBioInbox inbox(m_context.transaction);
        const QList<WaitingRecord> waiting = inbox.waiting(n, kRowsPerCommit);
        if (waiting.isEmpty())
            return Progress::Idle;
        RecordHandler& handler = recordHandler(PassageEngine::SmackBio);
        RecordSlice slice;
        try {
            for (qsizetype i = 0; i < waiting.size() && slice.open(); ++i, slice.recordDone()) {
                const WaitingRecord& w = waiting.at(i);
                // The record leaves the inbox in the transaction that stores its row.
                bool removed = false;
                const auto progress = [&] {
                    if (!removed)
                        inbox.remove(n, w.number);
                    removed = true;
                };
                handler.handle(m_row, w.record, n, m_gate, progress, report);
                progress();
            }
            handler.commit(report);
        } catch (const std::exception& error) {
            commitQuietly(handler, report);
            report.add(terminalMessage(n, QString::fromLocal8Bit(error.what())));
            m_mayFetch = false;
            m_stage = Stage::Deciding;
            return Progress::Idle;
        }
        return Progress::Working;
    }

    SBXPC& m_sb;
    TerminalWorker& m_worker;
    SmackBioGate m_gate;
    bool m_mayFetch;
    Stage m_stage = Stage::DecidingEarlier;
    TerminalJob<Fetched> m_fetch;
};

} // namespace

int SmackBioEngine::pending(int terminal) const
{
    return SmackBioInbox(m_context.transaction).count(terminal);
}

std::unique_ptr<TerminalRound> SmackBioEngine::startRound(const TerminalRow& row)
{
    const int n = row.number;
    m_context.sdk.CurrentMachineNo = n;
    // A terminal whose link failed is asked again after its wait; what it handed out before is
    // decided meanwhile.
    const bool mayFetch = m_context.sdk.link(n).mayTry(TerminalLink::Clock::now());
    if (!mayFetch && pending(n) == 0)
        return nullptr;
    return std::make_unique<SmackBioRound>(m_context, row, mayFetch);
}

} // namespace yt::passage
