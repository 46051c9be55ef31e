#include "passage/passagemoneyrewrite.h"

#include "platform/db/query.h"
#include "platform/db/textcompare.h"

#include <QHash>
#include <QList>
#include <QVariant>

#include <cmath>

namespace yt::passage
{

namespace
{

struct PersonRows {
    QVariant person; // ILGILIKISIKOD, null for rows of no card holder
    int rows = 0;
};

// The sums of every card holder at once: FIYAT of all passages by ILGILIKISIKOD as the database compares
// it (without trailing blanks), FIYATI of all money loads by KARTID.
struct Totals {
    QHash<QString, double> spent;
    QHash<qlonglong, double> loaded;

    explicit Totals(yt::db::Transaction& transaction)
    {
        yt::db::Query prices(transaction, QStringLiteral("SELECT ILGILIKISIKOD, SUM(FIYAT) FROM ISLEM "
                                                         "WHERE ILGILIKISIKOD IS NOT NULL GROUP BY 1"));
        prices.execute();
        while (prices.next())
            spent[yt::db::withoutTrailingBlanks(prices.value(0).toString())] += prices.value(1).toDouble();
        yt::db::Query loads(transaction, QStringLiteral("SELECT KARTID, SUM(FIYATI) FROM PARAYUKLEME "
                                                        "WHERE KARTID IS NOT NULL GROUP BY 1"));
        loads.execute();
        while (loads.next())
            loaded[loads.value(0).toLongLong()] += loads.value(1).toDouble();
    }

    double spentBy(const QString& person) const { return spent.value(yt::db::withoutTrailingBlanks(person)); }
    double loadedFor(const QString& person) const
    {
        bool number = false;
        const qlonglong key = person.trimmed().toLongLong(&number);
        return number ? loaded.value(key) : 0.0; // a key that is no number has no loads
    }
};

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
    persons.close();
    if (groups.isEmpty())
        return 0;

    const Totals totals(m_transaction);
    // A row that already holds its figures is left as it is.
    const QString unchanged =
        QStringLiteral(" AND (YUKLENEN IS DISTINCT FROM :Y OR HARCANAN IS DISTINCT FROM :H "
                       "OR KALAN IS DISTINCT FROM :K)");
    yt::db::Query personUpdate(m_transaction,
                               QStringLiteral("UPDATE ISLEM SET YUKLENEN=:Y, HARCANAN=:H, KALAN=:K "
                                              "WHERE ILGILIKISIKOD=:P AND TARIH BETWEEN :TAR1 AND :TAR2") +
                                   unchanged);
    yt::db::Query nobodyUpdate(
        m_transaction, QStringLiteral("UPDATE ISLEM SET YUKLENEN=:Y, HARCANAN=:H, KALAN=:K "
                                      "WHERE ILGILIKISIKOD IS NULL AND TARIH BETWEEN :TAR1 AND :TAR2") +
                           unchanged);
    int done = 0;
    int shown = -1;
    for (const PersonRows& group : groups) {
        const bool nobody = group.person.isNull();
        const QString person = group.person.toString();
        const double spent = nobody ? 0.0 : totals.spentBy(person);
        const double loaded = nobody ? 0.0 : totals.loadedFor(person);
        yt::db::Query& update = nobody ? nobodyUpdate : personUpdate;
        update.bindValue(QStringLiteral("Y"), loaded);
        update.bindValue(QStringLiteral("H"), spent);
        update.bindValue(QStringLiteral("K"), loaded - spent);
        update.bindValue(QStringLiteral("TAR1"), from);
        update.bindValue(QStringLiteral("TAR2"), to);
        if (!nobody)
            update.bindValue(QStringLiteral("P"), person);
        update.execute();
        done += group.rows;
        const int percent = done * 100 / total;
        if (progress && percent != shown)
            progress(shown = percent);
    }
    return done;
}

} // namespace yt::passage
