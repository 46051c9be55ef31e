/*
 * Keeps a terminal's records in CIHAZBEKLEYEN between the moment they are handed out and the
 * moment they are decided. receive() filters and stores a log and moves the remembered place
 * forward; waiting() then reads the rows back in slices, and remove() deletes each by terminal and
 * record number. Nothing here commits: the statements run in the caller's transaction, which ties
 * them to the caller's other writes.
 */
#include "passage/smackbioinbox.h"

#include "passage/enginebookkeeping.h"
#include "platform/db/query.h"
#include "platform/terminal/terminalrecords.h"

namespace yt::passage
{

SmackBioInbox::SmackBioInbox(db::Transaction& transaction) : m_transaction(transaction) {}

std::optional<int> SmackBioInbox::receive(int terminal, const terminal::SbLog& log)
{
    // An empty log leaves the remembered place untouched and gives the caller nothing to confirm.
    if (log.records.isEmpty())
        return std::nullopt;
    EngineBookkeeping bookkeeping(m_transaction);
    const ReceivedPlace before = bookkeeping.received(terminal);
    db::Query insert(
        m_transaction,
        QStringLiteral("INSERT INTO CIHAZBEKLEYEN (CIHAZSIRA, KAYITNO, KULLANICI, DOGRULAMA, YIL, AY, "
                       "GUN, SAAT, DAKIKA, SANIYE) VALUES (:SIRA, :NO, :KULLANICI, :DOGRULAMA, :YIL, "
                       ":AY, :GUN, :SAAT, :DAKIKA, :SANIYE)"));
    int last = 0;
    for (const terminal::SbLogRecord& r : log.records) {
        // Skipped and repeated records count too, so the terminal is told to forget them as well.
        last = qMax(last, r.number);
        // If the remembered place is log 7, number 40, then records 39 to 42 of log 7 store just
        // 41 and 42. Under another log id the numbers are not comparable, so none counts as handed
        // out before.
        const bool handedBefore = log.id == before.log && r.number <= before.number;
        if (handedBefore || skipped(r.user, r.verifyMethod))
            continue;
        insert.bindValue(QStringLiteral("SIRA"), terminal);
        insert.bindValue(QStringLiteral("NO"), r.number);
        insert.bindValue(QStringLiteral("KULLANICI"), r.user);
        insert.bindValue(QStringLiteral("DOGRULAMA"), r.verifyMethod);
        insert.bindValue(QStringLiteral("YIL"), r.time.year);
        insert.bindValue(QStringLiteral("AY"), r.time.month);
        insert.bindValue(QStringLiteral("GUN"), r.time.day);
        insert.bindValue(QStringLiteral("SAAT"), r.time.hour);
        insert.bindValue(QStringLiteral("DAKIKA"), r.time.minute);
        insert.bindValue(QStringLiteral("SANIYE"), r.time.second);
        insert.execute();
    }
    // Within the same log the place does not move back: after 40, a log ending at 38 changes
    // nothing. A new log id replaces the place even when its numbers are lower, for example 40 by
    // 3.
    if (log.id != before.log || last > before.number)
        bookkeeping.setReceived(terminal, {log.id, log.id == before.log ? qMax(last, before.number) : last});
    return last;
}

QList<WaitingRecord> SmackBioInbox::waiting(int terminal, int limit)
{
    db::Query q(
        m_transaction,
        QStringLiteral("SELECT FIRST (:N) KAYITNO, KULLANICI, DOGRULAMA, YIL, AY, GUN, SAAT, DAKIKA, SANIYE "
                       "FROM CIHAZBEKLEYEN WHERE CIHAZSIRA = :SIRA ORDER BY KAYITNO"));
    // The limit bounds one slice; a caller gets the next rows by removing these and asking again.
    q.bindValue(QStringLiteral("N"), limit);
    q.bindValue(QStringLiteral("SIRA"), terminal);
    q.execute();
    QList<WaitingRecord> out;
    while (q.next()) {
        WaitingRecord w;
        w.number = q.value(0).toInt();
        w.userNumber = q.value(1).toInt();
        w.verifyMethod = q.value(2).toInt();
        TerminalRecord& t = w.record;
        t.userNumber = QString::number(w.userNumber);
        t.year = q.value(3).toInt();
        t.month = q.value(4).toInt();
        t.day = q.value(5).toInt();
        t.hour = q.value(6).toInt();
        t.minute = q.value(7).toInt();
        t.second = q.value(8).toInt();
        out.append(w);
    }
    return out;
}

void SmackBioInbox::remove(int terminal, int number)
{
    db::Query q(m_transaction,
                QStringLiteral("DELETE FROM CIHAZBEKLEYEN WHERE CIHAZSIRA = :SIRA AND KAYITNO = :NO"));
    q.bindValue(QStringLiteral("SIRA"), terminal);
    q.bindValue(QStringLiteral("NO"), number);
    q.execute();
}

int SmackBioInbox::count(int terminal)
{
    db::Query q(m_transaction, QStringLiteral("SELECT COUNT(*) FROM CIHAZBEKLEYEN WHERE CIHAZSIRA = :SIRA"));
    q.bindValue(QStringLiteral("SIRA"), terminal);
    q.execute();
    // COUNT(*) without grouping yields one row even for a terminal with nothing waiting, so the
    // result of next() needs no check.
    q.next();
    return q.value(0).toInt();
}

} // namespace yt::passage
