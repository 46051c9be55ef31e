/*
 * Recomputes the money columns of stored passages one card holder at a time. A first query groups
 * the passages of the date range by person and counts them; then each group gets two sums and one
 * UPDATE that writes the same figures to all its rows in the range. The range limits which rows
 * are written, not which are summed.
 */
#include "passage/passagemoneyrewrite.h"

#include "platform/db/query.h"

#include <QList>
#include <QVariant>

namespace yt::passage
{

namespace
{

struct PersonRows {
    QVariant person; // ILGILIKISIKOD, null for rows of no card holder
    int rows = 0;
};

// Expects a statement with one parameter named PKARTID and a single SUM column. The key is a
// QVariant because one table is searched by text and the other by number.
double sumOf(yt::db::Transaction& transaction, const QString& sql, const QVariant& key)
{
    yt::db::Query query(transaction, sql);
    query.bindValue(QStringLiteral("PKARTID"), key);
    query.execute();
    return query.next() ? query.value(0).toDouble() : 0.0; // SUM over no rows is null: 0
}

} // namespace

int PassageMoneyRewrite::run(const QDate& from, const QDate& to, const Progress& progress)
{
    // The figures depend only on the card holder, so the rows of one card holder are written at once.
    yt::db::Query persons(m_transaction,
                          QStringLiteral("SELECT ILGILIKISIKOD, COUNT(*) FROM ISLEM "
                                         "WHERE TARIH BETWEEN :TAR1 AND :TAR2 GROUP BY ILGILIKISIKOD"));
    persons.bindValue(QStringLiteral("TAR1"), from);
    persons.bindValue(QStringLiteral("TAR2"), to);
    persons.execute();
    QList<PersonRows> groups;
    int total = 0;
    while (persons.next()) {
        groups.append({persons.value(0), persons.value(1).toInt()});
        total += groups.last().rows;
    }
    // The groups are held in memory, so the cursor on ISLEM is closed before the updates change
    // that table.
    persons.close();

    int done = 0;
    for (const PersonRows& group : groups) {
        double spent = 0, loaded = 0;
        // Rows without a card holder skip both sums and get 0 in all three columns.
        if (!group.person.isNull()) {
            spent = sumOf(m_transaction,
                          QStringLiteral("SELECT SUM(FIYAT) TUTAR  FROM ISLEM WHERE ILGILIKISIKOD=:PKARTID"),
                          group.person.toString());
            bool number = false;
            // ILGILIKISIKOD is handled as text, while KARTID is matched with a whole number, so
            // the key is converted first.
            const qlonglong key = group.person.toString().trimmed().toLongLong(&number);
            if (number) // a key that is no number has no loads
                loaded = sumOf(
                    m_transaction,
                    QStringLiteral("SELECT SUM(FIYATI) TUTAR  FROM  PARAYUKLEME WHERE KARTID=:PKARTID"), key);
        }
        yt::db::Query update(m_transaction);
        update.prepare(QStringLiteral("UPDATE ISLEM SET YUKLENEN=:Y, HARCANAN=:H, KALAN=:K "
                                      "WHERE TARIH BETWEEN :TAR1 AND :TAR2 AND ") +
                       (group.person.isNull() ? QStringLiteral("ILGILIKISIKOD IS NULL")
                                              : QStringLiteral("ILGILIKISIKOD=:P")));
        update.bindValue(QStringLiteral("Y"), loaded);
        update.bindValue(QStringLiteral("H"), spent);
        // With 100 loaded and 35.5 spent, KALAN becomes 64.5; it turns negative when more was
        // spent than loaded.
        update.bindValue(QStringLiteral("K"), loaded - spent);
        update.bindValue(QStringLiteral("TAR1"), from);
        update.bindValue(QStringLiteral("TAR2"), to);
        if (!group.person.isNull())
            update.bindValue(QStringLiteral("P"), group.person.toString());
        update.execute();
        done += group.rows;
        // total cannot be 0 here, since a group exists only with at least one row. After 30 of 120
        // rows the callback gets 25; the division drops fractions.
        if (progress)
            progress(done * 100 / total);
    }
    return done;
}

} // namespace yt::passage
