#include "passage/smackbioengine.h"

#include "passage/passagegate.h"
#include "passage/sdkinstances.h"
#include "platform/terminal/sbxpc.h"

namespace yt::passage
{

void SmackBioEngine::pass(TerminalList& list, PassReport& report)
{
    RecordHandler handler(m_context, PassageEngine::SmackBio);
    serveTerminalRows(list, 1, 8, report, [&](const TerminalRow& row) { serve(row, handler, report); });
}

void SmackBioEngine::serve(const TerminalRow& row, RecordHandler& handler, PassReport& report)
{
    const int n = row.number;
    m_context.sdk.CurrentMachineNo = n;
    SBXPC& sb = *m_context.sdk.smackBio(n);
    QList<Fetched>& queue = m_pending[n];
    if (sb.LoadLogRecords(n)) {
        Fetched f;
        int terminalMachine = 0, enrollMachine = 0;
        TerminalRecord& t = f.record;
        while (sb.NextLogRecord(n, terminalMachine, f.user, enrollMachine, f.verifyMethod, t.year, t.month,
                                t.day, t.hour, t.minute, t.second)) {
            t.userNumber = QString::number(f.user);
            queue.append(f);
        }
    }
    SmackBioGate gate(sb);
    while (!queue.isEmpty()) {
        const Fetched f = queue.constFirst();
        // The record is done once its row is in the transaction, before anything after the post can fail.
        bool done = false;
        const auto progress = [&] {
            if (!done)
                queue.removeFirst();
            done = true;
        };
        if (skipped(f.user, f.verifyMethod)) {
            progress();
            continue;
        }
        // Each record is committed before the next: the terminal hands a record out once, so a record
        // held uncommitted could only come back from the passage log.
        handler.handle(row, f.record, n, gate, progress, report);
        progress();
        handler.commit(report);
    }
}

} // namespace yt::passage
