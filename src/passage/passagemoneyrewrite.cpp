#include "passage/passagemoneyrewrite.h"

#include "passage/passagetotals.h"

#include "platform/db/query.h"
#include "platform/db/textcompare.h"

#include <QHash>
#include <QList>
#include <QVariant>

#include <array>
#include <optional>

namespace yt::passage
{

namespace
{

// A card holder's passages in the range, and whether every one of them already holds the same figures.
struct PersonRows {
    QVariant person; // ILGILIKISIKOD, null for rows of no card holder
    int rows = 0;
    std::optional<std::array<double, 3>> figures; // YUKLENEN, HARCANAN, KALAN when all rows agree
    bool mixed = false;                           // the rows hold different or missing figures
};

// The sums of every card holder at once: the prices of all passages by ILGILIKISIKOD as the database
// compares it (without trailing blanks), kept by the database in the passage totals, and FIYATI of all
// money loads by KARTID.
struct Totals {
    QHash<QString, double> spent;
    QHash<qlonglong, double> loaded;

    explicit Totals(yt::db::Transaction& transaction) : spent(PassageTotals(transaction).spentByPerson())
    {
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

bool samePerson(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return yt::db::withoutTrailingBlanks(a.toString()) == yt::db::withoutTrailingBlanks(b.toString());
}

// The card holders of the range in the order of their key, with the figures their rows hold now.
QList<PersonRows> personsOf(yt::db::Transaction& transaction, const QDate& from, const QDate& to, int* total)
{
    yt::db::Query persons(
        transaction, QStringLiteral("SELECT ILGILIKISIKOD, YUKLENEN, HARCANAN, KALAN, COUNT(*) FROM ISLEM "
                                    "WHERE TARIH BETWEEN :TAR1 AND :TAR2 GROUP BY 1, 2, 3, 4"));
    persons.bindValue(QStringLiteral("TAR1"), from);
    persons.bindValue(QStringLiteral("TAR2"), to);
    persons.execute();
    QList<PersonRows> groups;
    *total = 0;
    while (persons.next()) {
        const QVariant person = persons.value(0);
        if (groups.isEmpty() || !samePerson(groups.last().person, person))
            groups.append({person});
        PersonRows& group = groups.last();
        const int rows = persons.value(4).toInt();
        const bool complete = !persons.isNull(1) && !persons.isNull(2) && !persons.isNull(3);
        const std::array<double, 3> figures{persons.value(1).toDouble(), persons.value(2).toDouble(),
                                            persons.value(3).toDouble()};
        if (!complete || (group.rows > 0 && group.figures != figures))
            group.mixed = true;
        group.figures = figures;
        group.rows += rows;
        *total += rows;
    }
    return groups;
}

} // namespace

int PassageMoneyRewrite::run(const QDate& from, const QDate& to, const Progress& progress)
{
    // The figures depend only on the card holder, so the rows of one card holder are written at once,
    // and not at all when they all hold them already.
    int total = 0;
    const QList<PersonRows> groups = personsOf(m_transaction, from, to, &total);
    if (groups.isEmpty())
        return 0;

    const Totals totals(m_transaction);
    // A row that already holds its figures is left as it is.
    const QString unchanged =
        QStringLiteral(" AND (YUKLENEN IS DISTINCT FROM :Y OR HARCANAN IS DISTINCT FROM :H "
                       "OR KALAN IS DISTINCT FROM :K)");
    // The person's rows of the range from the person's date index, named in the plan: statistics taken
    // while ISLEM was empty would have every person's update walk the whole range by the date index.
    yt::db::Query personUpdate(m_transaction,
                               QStringLiteral("UPDATE ISLEM SET YUKLENEN=:Y, HARCANAN=:H, KALAN=:K "
                                              "WHERE ILGILIKISIKOD=:P AND TARIH BETWEEN :TAR1 AND :TAR2") +
                                   unchanged + QStringLiteral(" PLAN (ISLEM INDEX (ISLEM_KISI_TARIH))"));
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
        const std::array<double, 3> figures{loaded, spent, loaded - spent};
        if (group.mixed || group.figures != figures) {
            yt::db::Query& update = nobody ? nobodyUpdate : personUpdate;
            update.bindValue(QStringLiteral("Y"), figures[0]);
            update.bindValue(QStringLiteral("H"), figures[1]);
            update.bindValue(QStringLiteral("K"), figures[2]);
            update.bindValue(QStringLiteral("TAR1"), from);
            update.bindValue(QStringLiteral("TAR2"), to);
            if (!nobody)
                update.bindValue(QStringLiteral("P"), person);
            update.execute();
        }
        done += group.rows;
        const int percent = done * 100 / total;
        if (progress && percent != shown)
            progress(shown = percent);
    }
    return done;
}

} // namespace yt::passage
