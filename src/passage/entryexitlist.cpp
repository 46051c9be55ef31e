/*
 * Rebuilds the DURUM rows that show who came and went on one day. fill reads all card holders,
 * then for each one the day's entries from ISLEM, looks up an exit for each entry and inserts one
 * row per entry, carrying a running time from row to row of the same holder. Nothing here commits,
 * and fill does not delete, so a caller that wants a fresh list runs clear first; a second fill
 * adds the same rows again.
 */
#include "passage/entryexitlist.h"

#include "platform/db/query.h"
#include "platform/sys/clock.h"

#include <QList>
#include <QTime>

#include <algorithm>

namespace yt::passage
{

namespace
{

struct Holder {
    QVariant key, number, name, company, department, group;
};

// The clamp matters because addSecs wraps at midnight: 90000 seconds would show as 01:00:00, while
// here it becomes 23:59:59. A negative number becomes 00:00:00.
QTime timeOfSeconds(int seconds)
{
    return QTime(0, 0).addSecs(std::clamp(seconds, 0, 24 * 3600 - 1));
}

// A null or unreadable time gives 0, the same value as midnight.
int secondsOf(const QVariant& time)
{
    const QTime value = time.toTime();
    return value.isValid() ? QTime(0, 0).secsTo(value) : 0;
}

} // namespace

void EntryExitList::clear(yt::db::Transaction& transaction)
{
    yt::db::Query(transaction, QStringLiteral("DELETE FROM DURUM")).execute();
}

int EntryExitList::fill(const QDate& day)
{
    QList<Holder> holders;
    {
        yt::db::Query kart(m_transaction, QStringLiteral("SELECT * FROM KART ORDER BY KARTNO"));
        kart.execute();
        while (kart.next()) {
            const QString name = kart.value(QStringLiteral("ADI")).toString() + QLatin1Char(' ') +
                                 kart.value(QStringLiteral("SOYADI")).toString();
            holders.append({kart.value(QStringLiteral("SIRA")), kart.value(QStringLiteral("KARTNO")), name,
                            kart.value(QStringLiteral("SIRKETI")), kart.value(QStringLiteral("DEPARTMANI")),
                            kart.value(QStringLiteral("GRUBU"))});
        }
    }

    yt::db::Query entries(m_transaction,
                          QStringLiteral("SELECT GELISSAAT FROM ISLEM WHERE TARIH=:PTAR  AND "
                                         "PARMAKIZINO=:PKK  AND ISLEMTIPI='Giriş' ORDER BY GELISSAAT"));
    yt::db::Query exits(
        m_transaction,
        QStringLiteral("SELECT CIKISSAAT FROM ISLEM WHERE TARIH=:PTAR  AND PARMAKIZINO=:PKK     and "
                       "     CIKISSAAT>=:psaat  AND ISLEMTIPI='Çıkış' ORDER BY CIKISSAAT"));
    yt::db::Query insert(
        m_transaction,
        QStringLiteral("INSERT INTO DURUM (SIRA, KARTID, PERSONELNO, ADSOYAD, KURUMU, DEPARTMANI, "
                       "GRUBU, PARMAKNO, GIRIS, CIKIS, KALAN, ACIKLAMA, TARIH) VALUES (1, :KARTID, "
                       ":NO, :ADSOYAD, :KURUMU, :DEPARTMANI, :GRUBU, :NO, :GIRIS, :CIKIS, :KALAN, "
                       ":ACIKLAMA, :TARIH)"));
    // The time of day is taken once, so all open stays of the list are measured against the same
    // moment.
    const int now = QTime(0, 0).secsTo(m_clock.time());
    int rows = 0;
    for (const Holder& holder : holders) {
        const QString number =
            holder.number.isNull() ? QString() : QString::number(holder.number.toLongLong());
        entries.bindValue(QStringLiteral("PTAR"), day);
        entries.bindValue(QStringLiteral("PKK"), number);
        entries.execute();
        // The entries are collected and their cursor closed before the exits are queried, as one
        // prepared query serves every holder in turn.
        QList<QVariant> times;
        while (entries.next())
            times.append(entries.value(0));
        entries.close();

        int running = 0;
        for (const QVariant& entry : times) {
            const int entered = secondsOf(entry);
            exits.bindValue(QStringLiteral("PTAR"), day);
            exits.bindValue(QStringLiteral("PKK"), number);
            // The exit must not lie before the entry, but it is not used up: entries at 08:00 and
            // 09:00 followed by one exit at 12:00 both get that exit, with 4 and 3 hours.
            exits.bindValue(QStringLiteral("psaat"), entry);
            exits.execute();
            const int left = exits.next() ? secondsOf(exits.value(0)) : 0; // midnight when no exit
            exits.close();
            // A missing exit gives left = 0, so the difference is not positive and the stay counts
            // as open. An exit in the same second as the entry counts as open too.
            const bool wentOut = left - entered > 0;
            // In at 08:00 and out at 12:00 sets 4 hours; in again at 13:00 with no exit, seen at
            // 15:00, gives 2 + 4 = 6 hours. The sum itself is not clamped, only the value stored
            // in KALAN.
            running = wentOut ? left - entered : now - entered + running;

            insert.bindValue(QStringLiteral("KARTID"),
                             holder.key.isNull() ? QVariant() : QVariant(qlonglong(holder.key.toDouble())));
            insert.bindValue(QStringLiteral("NO"), holder.number);
            insert.bindValue(QStringLiteral("ADSOYAD"), holder.name);
            insert.bindValue(QStringLiteral("KURUMU"), holder.company);
            insert.bindValue(QStringLiteral("DEPARTMANI"), holder.department);
            insert.bindValue(QStringLiteral("GRUBU"), holder.group);
            insert.bindValue(QStringLiteral("GIRIS"), timeOfSeconds(entered));
            insert.bindValue(QStringLiteral("CIKIS"), timeOfSeconds(left));
            insert.bindValue(QStringLiteral("KALAN"), timeOfSeconds(running));
            insert.bindValue(QStringLiteral("ACIKLAMA"), wentOut ? kEntryExitDone : kEntryStillInside);
            insert.bindValue(QStringLiteral("TARIH"), day);
            insert.execute();
            ++rows;
        }
    }
    return rows;
}

} // namespace yt::passage
