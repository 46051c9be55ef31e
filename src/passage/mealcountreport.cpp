/*
 * Fills TEMPGUNLUK with the granted meal counts of one report kind and builds the query that lists
 * them. fill() empties the table, takes the names of the meal columns, and hands over to
 * fillPersons() for a row per card holder or to fillDays() for rows per day and classification.
 * Both read the counts from ISLEM once, through GroupedCounts, then look up each cell in memory
 * and write the row through TempRow. The rows stay in the shared table, so listingSql() must be
 * given the same kind and filter as the fill before it.
 */
#include "passage/mealcountreport.h"

#include "cardholders/cardholderdata.h"
#include "passage/passagetexts.h"
#include "platform/db/query.h"
#include "platform/db/textcompare.h"
#include "platform/db/transaction.h"

#include <QHash>
#include <QVariant>

namespace yt::passage
{

namespace
{

const QString kInsert = QStringLiteral(
    "INSERT INTO TEMPGUNLUK (SIRA, PARMAKNO, ADSOYAD, SIRKETI, DEPARTMANI, GRUBU, SABAH, OGLE, AKSAM, GECE, "
    "TOPLAM, TARIH, TIP) VALUES (:SIRA, :PARMAKNO, :ADSOYAD, :SIRKETI, :DEPARTMANI, :GRUBU, :SABAH, :OGLE, "
    ":AKSAM, :GECE, :TOPLAM, :TARIH, :TIP)");
// The position in this list is the meal column's index in mealColumns(), so the order ties
// OGUNTANIM's SIRA 1 to 4 to SABAH, OGLE, AKSAM and GECE.
const QStringList kCountColumns = {QStringLiteral("SABAH"), QStringLiteral("OGLE"), QStringLiteral("AKSAM"),
                                   QStringLiteral("GECE")};

// One TEMPGUNLUK row being written: the values of its columns, counts added one meal column at a time.
class TempRow
{
public:
    // One prepared insert serves every row of a report. Clearing all its parameters first keeps
    // values of the previous row out of this one; a column that is never set is stored as NULL.
    explicit TempRow(yt::db::Query& insert) : m_insert(insert)
    {
        for (const QString& name : insert.parameterNames())
            m_insert.bindValue(name, QVariant());
    }
    void set(const QString& column, const QVariant& value) { m_insert.bindValue(column, value); }
    // Binds the count even when it is 0, so a counted meal without passages shows 0 while a column
    // that is not counted stays NULL. Counts of 2, 0 and 1 give a TOPLAM of 3.
    void setCount(int column, int count)
    {
        m_insert.bindValue(kCountColumns.at(column), count);
        if (count > 0)
            m_total += count;
    }
    // Call it last: TOPLAM is known only after the final setCount(). A row without any count gets
    // 0 here, not NULL.
    void post()
    {
        m_insert.bindValue(QStringLiteral("TOPLAM"), m_total);
        m_insert.execute();
    }

private:
    yt::db::Query& m_insert;
    int m_total = 0;
};

// The counted meals of a date range in one grouped statement, looked up by the values that tell the rows
// of the report apart. Values are kept as the database compares them (without trailing blanks), so a
// look-up finds what a count with "=" would have found; a NULL never matches.
class GroupedCounts
{
public:
    // `columns` are fixed column names of ISLEM I; the last one is compared with the meal column's name.
    GroupedCounts(yt::db::Transaction& transaction, const QStringList& columns, const QDate& from,
                  const QDate& to)
    {
        // The same list is both selected and grouped by, so the key columns come first in each
        // result row and the count stands right behind them, at index columns.size(). With
        // I.TARIH, I.GRUBU and I.OGUNADI the count is column 3.
        const QString list = columns.join(QStringLiteral(", "));
        yt::db::Query count(
            transaction, QStringLiteral("SELECT %1, COUNT(*) FROM ISLEM I WHERE I.TARIH BETWEEN :PTAR2 AND "
                                        ":PTAR3 AND I.ACIKLAMA=:GRANTED GROUP BY %1")
                             .arg(list));
        count.bindValue(QStringLiteral("PTAR2"), from);
        count.bindValue(QStringLiteral("PTAR3"), to);
        count.bindValue(QStringLiteral("GRANTED"), kEntryGranted);
        count.execute();
        const int keys = int(columns.size());
        while (count.next()) {
            QStringList key;
            bool comparable = true;
            // Stops at the first NULL. The shortened key is then thrown away with its count, as a
            // comparison with "=" would not have matched that row either.
            for (int i = 0; i < keys && comparable; ++i) {
                comparable = !count.isNull(i);
                key << valueOf(count.value(i));
            }
            // Added, not assigned: groups that differ only in trailing blanks end up under one
            // key. "A" with 2 and "A " with 3 give 5.
            if (comparable)
                m_counts[key] += count.value(keys).toInt();
        }
    }

    // The key's values must stand in the order of the constructor's columns. A combination without
    // granted passages is not in the hash and counts 0.
    int count(QStringList key) const
    {
        for (QString& value : key)
            value = yt::db::withoutTrailingBlanks(value);
        return m_counts.value(key);
    }

    // The one text form of a date in a key; the stored keys and the look-ups both use it, so they
    // match.
    static QString dayKey(const QDate& day) { return day.toString(Qt::ISODate); }

private:
    static QString valueOf(const QVariant& value)
    {
        return value.typeId() == QMetaType::QDate ? dayKey(value.toDate())
                                                  : yt::db::withoutTrailingBlanks(value.toString());
    }

    QHash<QStringList, int> m_counts;
};

// Every day from..to; none when the range ends before it starts.
QList<QDate> daysOf(const QDate& from, const QDate& to)
{
    QList<QDate> days;
    if (from.isValid() && to.isValid())
        for (QDate day = from; day <= to; day = day.addDays(1))
            days.append(day);
    return days;
}

// An empty value means no restriction. The column name goes into the SQL text and also names the
// parameter, so it must be a fixed name and can be used once per query.
void addEqual(BoundSql& query, const QString& column, const QString& value)
{
    if (!value.isEmpty())
        query.add(QStringLiteral(" AND %1=:%1").arg(column), column, value);
}

} // namespace

bool MealCountReport::handles(int kind)
{
    return QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 15}.contains(kind);
}

// The daily kinds count filter.day alone; the other per-person kinds count filter.from to
// filter.to.
bool MealCountReport::isDaily(int kind)
{
    return kind == 1 || kind == 2 || kind == 7;
}

// Chooses between fillPersons() and fillDays(). Of the handled kinds, 5, 6, 10, 11 and 15 are left
// for the rows by day.
bool MealCountReport::isPerPerson(int kind)
{
    return QList<int>{1, 2, 3, 4, 7, 8}.contains(kind);
}

// Returns four entries for every kind, since the fill methods address them by index. Kind 15 has
// fixed names, which fillDays() compares with YGRUBU instead of OGUNADI.
QList<MealColumn> MealCountReport::mealColumns(int kind) const
{
    if (kind == 15)
        return {{QStringLiteral("SABAH")},
                {QStringLiteral("ÖĞLE")},
                {QStringLiteral("AKŞAM")},
                {QStringLiteral("GECE")}};
    QList<MealColumn> columns;
    yt::db::Query meal(m_transaction, QStringLiteral("SELECT * FROM OGUNTANIM WHERE SIRA=:PSIRA"));
    for (int sira = 1; sira <= 4; ++sira) {
        meal.bindValue(QStringLiteral("PSIRA"), sira);
        meal.execute();
        // A missing SIRA still appends an entry, with an empty name. Skipping it would move the
        // later meals one column to the left.
        columns.append({meal.next() ? meal.value(QStringLiteral("OGUNADI")).toString() : QString()});
        meal.close();
    }
    return columns;
}

void MealCountReport::clear(yt::db::Transaction& transaction)
{
    yt::db::Query(transaction, QStringLiteral("DELETE FROM TEMPGUNLUK")).execute();
}

// Returns the number of rows written, 0 for a kind that is not handled or lacks the department it
// needs. The table has been emptied by then in either case.
int MealCountReport::fill(int kind, const MealCountFilter& filter, const Progress& progress)
{
    clear(m_transaction);
    if (!handles(kind) || (needsDepartment(kind) && filter.department.isEmpty()))
        return 0;
    const QList<MealColumn> meals = mealColumns(kind);
    const int rows =
        isPerPerson(kind) ? fillPersons(kind, filter, meals, progress) : fillDays(kind, filter, meals);
    // The delete and the inserts are committed together, after the last row.
    m_transaction.commitRetaining();
    return rows;
}

int MealCountReport::fillPersons(int kind, const MealCountFilter& filter, const QList<MealColumn>& meals,
                                 const Progress& progress)
{
    BoundSql persons;
    persons.sql = QStringLiteral("SELECT * FROM KART WHERE 1=1");
    // Text that is no number converts to 0, so it selects KARTNO 0 rather than everybody.
    if (!filter.cardNumber.isEmpty())
        persons.add(QStringLiteral(" AND KARTNO=:KARTNO"), QStringLiteral("KARTNO"),
                    filter.cardNumber.toLongLong());
    addEqual(persons, QStringLiteral("SIRKETI"), filter.company);
    addEqual(persons, QStringLiteral("DEPARTMANI"), filter.department);
    addEqual(persons, QStringLiteral("BOLUMU"), filter.section);
    addEqual(persons, QStringLiteral("GRUBU"), filter.group);
    addEqual(persons, QStringLiteral("OZELNOT6"), filter.type);
    if (kind == 1)
        persons.sql += QStringLiteral(" order by KARTNO, ADI, SOYADI");
    else if (kind == 2)
        persons.sql += QStringLiteral(" order by DEPARTMANI, KARTNO, ADI, SOYADI");

    struct Person {
        QString key;
        QVariant number, name, company, department, group, type;
    };
    // The card holders are read completely before the first insert: their number is needed for the
    // percentage.
    QList<Person> people;
    {
        yt::db::Query kart(m_transaction);
        persons.bindTo(kart);
        kart.execute();
        // The key is SIRA turned into text by keyText(), because it is looked up against the text
        // of ILGILIKISIKOD.
        while (kart.next())
            people.append({yt::cardholders::keyText(kart.value(QStringLiteral("SIRA")).toDouble()),
                           kart.value(QStringLiteral("KARTNO")),
                           kart.value(QStringLiteral("ADI")).toString() + QLatin1Char(' ') +
                               kart.value(QStringLiteral("SOYADI")).toString(),
                           kart.value(QStringLiteral("SIRKETI")), kart.value(QStringLiteral("DEPARTMANI")),
                           kart.value(QStringLiteral("GRUBU")), kart.value(QStringLiteral("OZELNOT6"))});
    }

    const bool daily = isDaily(kind);
    const GroupedCounts counts(m_transaction,
                               {QStringLiteral("I.ILGILIKISIKOD"), QStringLiteral("I.OGUNADI")},
                               daily ? filter.day : filter.from, daily ? filter.day : filter.to);
    yt::db::Query insert(m_transaction, kInsert);
    // The percentage last reported. The callback gets 0 at the start and afterwards only changed
    // values: with 250 people the first two rows still give 0, and the third gives 300 / 250 = 1.
    int shown = 0;
    if (progress)
        progress(shown);
    int done = 0;
    for (const Person& person : people) {
        TempRow row(insert);
        row.set(QStringLiteral("SIRA"), 0);
        row.set(QStringLiteral("PARMAKNO"), person.number);
        row.set(QStringLiteral("ADSOYAD"), person.name);
        row.set(QStringLiteral("SIRKETI"), person.company);
        row.set(QStringLiteral("DEPARTMANI"), person.department);
        row.set(QStringLiteral("GRUBU"), person.group);
        row.set(QStringLiteral("TIP"), person.type);
        // Per-person rows count the first three meals only; GECE stays NULL and is not part of
        // TOPLAM.
        for (int column = 0; column < 3; ++column)
            if (meals.at(column).counted())
                row.setCount(column, counts.count({person.key, meals.at(column).name}));
        row.post();
        ++done;
        const int percent = done * 100 / int(people.size());
        if (progress && percent != shown)
            progress(shown = percent);
    }
    return done;
}

// Writes one row per day and slice, also where nothing was counted. Two companies and three groups
// over seven days give 2 * 3 * 7 = 42 rows.
int MealCountReport::fillDays(int kind, const MealCountFilter& filter, const QList<MealColumn>& meals)
{
    // The rows of one day: the values that tell them apart.
    struct Slice {
        QString department, group, company;
    };
    QList<Slice> slices;
    // The department comes from its definition table, so a name not defined there gives no slice
    // and the report has no rows.
    if (kind == 5) {
        yt::db::Query department(m_transaction,
                                 QStringLiteral("SELECT ADI FROM DEPARTMANTANIM WHERE ADI=:ADI"));
        department.bindValue(QStringLiteral("ADI"), filter.department);
        department.execute();
        while (department.next())
            slices.append({department.value(0).toString(), {}, {}});
    } else if (kind == 6) {
        const QStringList departments =
            definitionNames(m_transaction, QStringLiteral("DEPARTMANTANIM"), QStringLiteral("ADI"));
        // value(0) is an empty text when no department is defined, so kind 6 has exactly one row
        // per day in any case.
        slices.append({departments.value(0), {}, {}});
    } else {
        const QStringList groups =
            definitionNames(m_transaction, QStringLiteral("GRUPTANIM"), QStringLiteral("GRUPAD"));
        // For kind 10 a single empty company makes the outer loop run once, giving one slice per
        // group.
        const QStringList companies =
            kind == 10 ? QStringList{QString()}
                       : definitionNames(m_transaction, QStringLiteral("SIRKETTANIM"), QStringLiteral("ADI"));
        for (const QString& company : companies)
            for (const QString& group : groups)
                slices.append({{}, group, company});
    }
    const QList<QDate> days = daysOf(filter.from, filter.to);
    if (days.isEmpty() || slices.isEmpty())
        return 0;

    // What tells the counted passages of a row apart: the day, the row's classification, the meal.
    QStringList columns{QStringLiteral("I.TARIH")};
    // These columns and the values of sliceKey() below must agree in number and order, or no
    // look-up matches. Kind 6 adds neither: its key is the day and the meal alone.
    if (kind == 5)
        columns << QStringLiteral("I.DEPARTMAN");
    else if (kind == 10)
        columns << QStringLiteral("I.GRUBU");
    else if (kind >= 11)
        columns << QStringLiteral("I.GRUBU") << QStringLiteral("I.SIRKETI");
    columns << (kind == 15 ? QStringLiteral("I.YGRUBU") : QStringLiteral("I.OGUNADI"));
    const GroupedCounts counts(m_transaction, columns, days.first(), days.last());
    const auto sliceKey = [kind](const Slice& slice) -> QStringList {
        if (kind == 5)
            return {slice.department};
        if (kind == 10) // kind 10 compares the group name without its surrounding blanks
            return {slice.group.trimmed()};
        if (kind >= 11)
            return {slice.group, slice.company};
        return {};
    };

    // Kind 5 fills three meal columns and leaves GECE NULL; the other kinds fill all four.
    const int mealColumns = kind == 5 ? 3 : 4;
    yt::db::Query insert(m_transaction, kInsert);
    int rows = 0;
    for (const QDate& day : days) {
        int number = 0;
        for (const Slice& slice : slices) {
            TempRow row(insert);
            // Numbers the slices from 1 again on each day; kind 6, with its single row a day,
            // stores 0.
            row.set(QStringLiteral("SIRA"), kind == 6 ? 0 : ++number);
            row.set(QStringLiteral("TARIH"), day);
            if (kind == 5 || kind == 6)
                row.set(QStringLiteral("DEPARTMANI"), slice.department);
            if (kind >= 10) {
                row.set(QStringLiteral("GRUBU"), slice.group);
                if (kind != 10)
                    row.set(QStringLiteral("SIRKETI"), slice.company);
            }
            const QStringList key = QStringList{GroupedCounts::dayKey(day)} + sliceKey(slice);
            for (int column = 0; column < mealColumns; ++column)
                if (meals.at(column).counted())
                    row.setCount(column, counts.count(key + QStringList{meals.at(column).name}));
            row.post();
            ++rows;
        }
    }
    return rows;
}

// Expects the table filled for the same kind. Per-person kinds add no conditions here, since
// fillPersons() has already applied the filter to KART.
BoundSql MealCountReport::listingSql(int kind, const MealCountFilter& filter)
{
    BoundSql query;
    query.sql = QStringLiteral("SELECT * FROM TEMPGUNLUK WHERE 1=1");
    QString order;
    switch (kind) {
    case 1:
    case 2:
    case 3:
    case 7:
        order = QStringLiteral(" ORDER BY PARMAKNO");
        break;
    case 4:
    case 8:
        order = QStringLiteral(" ORDER BY DEPARTMANI, TARIH ASC");
        break;
    case 5:
        addEqual(query, QStringLiteral("DEPARTMANI"), filter.department);
        addEqual(query, QStringLiteral("GRUBU"), filter.group);
        order = QStringLiteral(" ORDER BY DEPARTMANI, TARIH ASC");
        break;
    case 6:
        addEqual(query, QStringLiteral("DEPARTMANI"), filter.department);
        order = QStringLiteral(" ORDER BY TARIH ASC");
        break;
    case 10:
        addEqual(query, QStringLiteral("GRUBU"), filter.group);
        order = QStringLiteral(" ORDER BY TARIH ASC,GRUBU ASC");
        break;
    case 11:
    case 15:
        addEqual(query, QStringLiteral("GRUBU"), filter.group);
        addEqual(query, QStringLiteral("SIRKETI"), filter.company);
        order = QStringLiteral(" ORDER BY TARIH ASC,SIRKETI ASC,GRUBU ASC");
        break;
    default:
        break;
    }
    // The order is kept apart until here because this condition must come before ORDER BY. TOPLAM
    // is never NULL in rows written by TempRow, so the test drops exactly those with a total of 0.
    if (filter.hideNoMeal)
        query.sql += QStringLiteral(" AND TOPLAM>0");
    query.sql += order;
    return query;
}

} // namespace yt::passage
