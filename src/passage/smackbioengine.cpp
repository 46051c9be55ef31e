#include "passage/smackbioengine.h"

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

} // namespace

void SmackBioEngine::pass(TerminalList& list, PassReport& report)
{
    RecordHandler handler(m_context, PassageEngine::SmackBio);
    serveTerminalRows(list, 1, 8, report, [&](const TerminalRow& row) { serve(row, handler, report); });
}

int SmackBioEngine::pending(int terminal) const
{
    return SmackBioInbox(m_context.transaction).count(terminal);
}

void SmackBioEngine::serve(const TerminalRow& row, RecordHandler& handler, PassReport& report)
{
    const int n = row.number;
    m_context.sdk.CurrentMachineNo = n;
    // What an earlier pass received, even when the terminal cannot be reached now.
    decideWaiting(row, handler, report);
    SBXPC& sb = *m_context.sdk.smackBio(n);
    const std::optional<terminal::SbLog> log = fetchLog(sb, n);
    if (!log)
        return;
    const std::optional<int> last = SmackBioInbox(m_context.transaction).receive(n, *log);
    if (!last)
        return;
    m_context.transaction.commitRetaining();
    // Only now may the terminal forget them; should it not hear it, it hands them out again and they
    // are known by their places.
    sb.ConfirmLogRecords(n, log->id, *last);
    decideWaiting(row, handler, report);
}

void SmackBioEngine::decideWaiting(const TerminalRow& row, RecordHandler& handler, PassReport& report)
{
    const int n = row.number;
    SmackBioInbox inbox(m_context.transaction);
    SmackBioGate gate(*m_context.sdk.smackBio(n));
    CommitGroup group([&] { handler.commit(report); });
    for (QList<WaitingRecord> batch = inbox.waiting(n, kRowsPerCommit); !batch.isEmpty();
         batch = inbox.waiting(n, kRowsPerCommit)) {
        for (const WaitingRecord& w : batch) {
            // The record leaves the inbox in the transaction that stores its row.
            bool removed = false;
            const auto progress = [&] {
                if (!removed)
                    inbox.remove(n, w.number);
                removed = true;
            };
            try {
                handler.handle(row, w.record, n, gate, progress, report);
                progress();
            } catch (...) {
                group.closeQuietly();
                throw;
            }
            group.recordDone();
        }
        group.close();
    }
}

} // namespace yt::passage
