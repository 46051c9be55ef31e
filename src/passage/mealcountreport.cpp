/*
 * Counts granted meals from ISLEM into the work table TEMPGUNLUK and builds the query that lists
 * them. fill empties the table, fetches the meal names and hands over to fillPersons, with one row
 * per card holder, or fillDays, with one row per day and slice; listingSql then selects from what
 * fill left. The report kind, a number, decides the grouping, the conditions and the order, so a
 * new kind has to be entered in the kind tests, in the fill routine and in listingSql. Each fill
 * replaces the previous result.
 */
#include "passage/mealcountreport.h"

#include "cardholders/cardholderdata.h"
#include "passage/passagetexts.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QVariant>

namespace yt::passage
{

namespace
{

const QString kInsert = QStringLiteral(
    "INSERT INTO TEMPGUNLUK (SIRA, PARMAKNO, ADSOYAD, SIRKETI, DEPARTMANI, GRUBU, SABAH, OGLE, AKSAM, GECE, "
    "TOPLAM, TARIH, TIP) VALUES (:SIRA, :PARMAKNO, :ADSOYAD, :SIRKETI, :DEPARTMANI, :GRUBU, :SABAH, :OGLE, "
    ":AKSAM, :GECE, :TOPLAM, :TARIH, :TIP)");
// The order is fixed: position i here takes the count of meal i in the list from mealColumns.
const QStringList kCountColumns = {QStringLiteral("SABAH"), QStringLiteral("OGLE"), QStringLiteral("AKSAM"),
                                   QStringLiteral("GECE")};

// One TEMPGUNLUK row being written: the values of its columns, counts added one meal column at a time.
class TempRow
{
public:
    // One prepared insert serves all rows and keeps its bound values between executions. Setting
    // every parameter to NULL first stops a column that this row leaves out from repeating the
    // value of the row before.
    explicit TempRow(yt::db::Query& insert) : m_insert(insert)
    {
        for (const QString& name : insert.parameterNames())
            m_insert.bindValue(name, QVariant());
    }
    void set(const QString& column, const QVariant& value) { m_insert.bindValue(column, value); }
    void setCount(int column, int count)
    {
        m_insert.bindValue(kCountColumns.at(column), count);
        if (count > 0)
            m_total += count;
    }
    // TOPLAM is the sum of the counts given to setCount, so it has to be bound last, after all
    // meal columns.
    void post()
    {
        m_insert.bindValue(QStringLiteral("TOPLAM"), m_total);
        m_insert.execute();
    }

private:
    yt::db::Query& m_insert;
    int m_total = 0;
};

// The query's parameters must be bound before the call. It is closed afterwards so that the same
// prepared query can run again with the next values.
int countOf(yt::db::Query& count)
{
    count.execute();
    const int result = count.next() ? count.value(0).toInt() : 0;
    count.close();
    return result;
}

// Every day from..to; none when the range ends before it starts.
QList<QDate> daysOf(const QDate& from, const QDate& to)
{
    QList<QDate> days;
    // The validity test also protects the loop: adding a day to an invalid date leaves it invalid,
    // so the loop would not reach its end. From the 1st to the 3rd gives three days, and equal
    // dates give one.
    if (from.isValid() && to.isValid())
        for (QDate day = from; day <= to; day = day.addDays(1))
            days.append(day);
    return days;
}

// An empty filter adds no condition and so selects everything. The column name goes into the SQL
// text as well as into the parameter name, giving for example " AND GRUBU=:GRUBU", so it must be a
// fixed name and never user input.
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

// Kinds for which fillPersons counts the single date filter.day; its other kinds count the range
// from filter.from to filter.to.
bool MealCountReport::isDaily(int kind)
{
    return kind == 1 || kind == 2 || kind == 7;
}

// Kinds served by fillPersons. The remaining ones that handles accepts, 5, 6, 10, 11 and 15, go to
// fillDays.
bool MealCountReport::isPerPerson(int kind)
{
    return QList<int>{1, 2, 3, 4, 7, 8}.contains(kind);
}

// Returns four columns for every kind, since the fill routines index the list by position. A SIRA
// without a row in OGUNTANIM still gets its place, with an empty name, so the later meals do not
// move up.
QList<MealColumn> MealCountReport::mealColumns(int kind) const
{
    // Kind 15 needs no meal definitions: these fixed names are compared with YGRUBU in fillDays.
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
        columns.append({meal.next() ? meal.value(QStringLiteral("OGUNADI")).toString() : QString()});
        meal.close();
    }
    return columns;
}

void MealCountReport::clear(yt::db::Transaction& transaction)
{
    yt::db::Query(transaction, QStringLiteral("DELETE FROM TEMPGUNLUK")).execute();
}

int MealCountReport::fill(int kind, const MealCountFilter& filter, const Progress& progress)
{
    clear(m_transaction);
    // The table has been emptied by now, so an unknown kind or a missing department leaves an
    // empty list rather than the previous report's rows.
    if (!handles(kind) || (needsDepartment(kind) && filter.department.isEmpty()))
        return 0;
    const QList<MealColumn> meals = mealColumns(kind);
    if (isPerPerson(kind))
        return fillPersons(kind, filter, meals, progress);
    const int rows = fillDays(kind, filter, meals);
    // The day rows are committed together here, while fillPersons commits after each person.
    m_transaction.commitRetaining();
    return rows;
}

int MealCountReport::fillPersons(int kind, const MealCountFilter& filter, const QList<MealColumn>& meals,
                                 const Progress& progress)
{
    // The filters are applied while the persons are read, so people outside them get no row, and
    // listingSql needs no such conditions for these kinds.
    BoundSql persons;
    persons.sql = QStringLiteral("SELECT * FROM KART WHERE 1=1");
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
    // Everybody is read before the counting starts: the size of the list is needed for the
    // percentage, and the KART query is gone before the first commit in the loop.
    QList<Person> people;
    {
        yt::db::Query kart(m_transaction);
        persons.bindTo(kart);
        kart.execute();
        while (kart.next())
            people.append({yt::cardholders::keyText(kart.value(QStringLiteral("SIRA")).toDouble()),
                           kart.value(QStringLiteral("KARTNO")),
                           kart.value(QStringLiteral("ADI")).toString() + QLatin1Char(' ') +
                               kart.value(QStringLiteral("SOYADI")).toString(),
                           kart.value(QStringLiteral("SIRKETI")), kart.value(QStringLiteral("DEPARTMANI")),
                           kart.value(QStringLiteral("GRUBU")), kart.value(QStringLiteral("OZELNOT6"))});
    }

    const bool daily = isDaily(kind);
    // The two variants differ in their parameters: PTAR3 exists only in the range form and is
    // bound only there. BETWEEN includes both end dates. Only rows whose ACIKLAMA equals
    // kEntryGranted count, so refused entries are left out.
    yt::db::Query count(
        m_transaction,
        QStringLiteral("SELECT COUNT(*) TOPLAM FROM ISLEM  WHERE  ILGILIKISIKOD=:PSIRA   AND   ") +
            (daily ? QStringLiteral("TARIH = :PTAR2")
                   : QStringLiteral("TARIH  BETWEEN  :PTAR2  AND :PTAR3")) +
            QStringLiteral("   AND OGUNADI=:POGUNADI AND ACIKLAMA=:GRANTED"));
    yt::db::Query insert(m_transaction, kInsert);
    if (progress)
        progress(0);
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
        // Per-person kinds fill three meals; GECE stays NULL and is not part of TOPLAM. A column
        // skipped by counted() stays NULL as well, which differs from a counted 0.
        for (int column = 0; column < 3; ++column) {
            if (!meals.at(column).counted())
                continue;
            count.bindValue(QStringLiteral("PSIRA"), person.key);
            count.bindValue(QStringLiteral("PTAR2"), daily ? filter.day : filter.from);
            if (!daily)
                count.bindValue(QStringLiteral("PTAR3"), filter.to);
            count.bindValue(QStringLiteral("POGUNADI"), meals.at(column).name);
            count.bindValue(QStringLiteral("GRANTED"), kEntryGranted);
            row.setCount(column, countOf(count));
        }
        row.post();
        // Each person's row is committed at once, so an error later in the loop does not take back
        // the rows already written.
        m_transaction.commitRetaining();
        ++done;
        if (progress)
            progress(done * 100 / int(people.size()));
    }
    // With nobody selected the loop commits nothing, and this call is what makes the emptied table
    // permanent.
    m_transaction.commitRetaining();
    return done;
}

// Builds the slices first, then writes one row per day and slice. The text in `where` must name
// just the parameters bound in the inner loop and end in AND, because the date condition follows
// it directly.
int MealCountReport::fillDays(int kind, const MealCountFilter& filter, const QList<MealColumn>& meals)
{
    // The rows of one day: the values that tell them apart, and the condition that counts their passages.
    struct Slice {
        QString department, group, company;
    };
    QList<Slice> slices;
    QString where;
    if (kind == 5) {
        // The department is looked up among the definitions; a name not found there gives no slice
        // and therefore no rows.
        yt::db::Query department(m_transaction,
                                 QStringLiteral("SELECT ADI FROM DEPARTMANTANIM WHERE ADI=:ADI"));
        department.bindValue(QStringLiteral("ADI"), filter.department);
        department.execute();
        while (department.next())
            slices.append({department.value(0).toString(), {}, {}});
        where = QStringLiteral(" I.DEPARTMAN=:PDEP   AND");
    } else if (kind == 6) {
        const QStringList departments =
            definitionNames(m_transaction, QStringLiteral("DEPARTMANTANIM"), QStringLiteral("ADI"));
        // This kind has a single slice and no extra condition, so its counts cover all passages of
        // the day; the name is only written into the row. value(0) gives an empty string when no
        // department is defined, where at(0) would fail.
        slices.append({departments.value(0), {}, {}});
    } else {
        const QStringList groups =
            definitionNames(m_transaction, QStringLiteral("GRUPTANIM"), QStringLiteral("GRUPAD"));
        // Kind 10 does not split by company: one empty name keeps the nested loops below running
        // once per group. For kinds 11 and 15, 2 companies and 3 groups give 6 slices, so a week
        // gives 42 rows.
        const QStringList companies =
            kind == 10 ? QStringList{QString()}
                       : definitionNames(m_transaction, QStringLiteral("SIRKETTANIM"), QStringLiteral("ADI"));
        for (const QString& company : companies)
            for (const QString& group : groups)
                slices.append({{}, group, company});
        where = kind == 10 ? QStringLiteral(" I.GRUBU=:PDEP   AND")
                           : QStringLiteral(" I.GRUBU=:PDEP   AND I.SIRKETI=:PSIR AND");
    }
    // Kind 15 takes the meal from YGRUBU and the others from OGUNADI, matching the names that
    // mealColumns returns for each.
    const QString mealColumn = kind == 15 ? QStringLiteral("I.YGRUBU") : QStringLiteral("I.OGUNADI");
    yt::db::Query count(m_transaction, QStringLiteral("SELECT COUNT(*) TOPLAM FROM ISLEM I  WHERE") + where +
                                           QStringLiteral("   I.TARIH=:PTAR2   AND ") + mealColumn +
                                           QStringLiteral("=:POGUNADI AND I.ACIKLAMA=:GRANTED"));
    // Kind 5 stops after the third meal, leaving GECE NULL and outside TOPLAM.
    const int columns = kind == 5 ? 3 : 4;
    yt::db::Query insert(m_transaction, kInsert);
    int rows = 0;
    for (const QDate& day : daysOf(filter.from, filter.to)) {
        // The numbering starts again at 1 every day; kind 6, with its one row a day, writes 0
        // instead.
        int number = 0;
        for (const Slice& slice : slices) {
            TempRow row(insert);
            row.set(QStringLiteral("SIRA"), kind == 6 ? 0 : ++number);
            row.set(QStringLiteral("TARIH"), day);
            if (kind == 5 || kind == 6)
                row.set(QStringLiteral("DEPARTMANI"), slice.department);
            if (kind >= 10) {
                row.set(QStringLiteral("GRUBU"), slice.group);
                if (kind != 10)
                    row.set(QStringLiteral("SIRKETI"), slice.company);
            }
            for (int column = 0; column < columns; ++column) {
                if (!meals.at(column).counted())
                    continue;
                if (kind == 5)
                    count.bindValue(QStringLiteral("PDEP"), slice.department);
                else if (kind >= 10) // kind 10 compares the group name without its surrounding blanks
                    count.bindValue(QStringLiteral("PDEP"), kind == 10 ? slice.group.trimmed() : slice.group);
                // Only the text for kinds 11 and 15 contains PSIR, so it is bound for those alone.
                if (kind >= 11)
                    count.bindValue(QStringLiteral("PSIR"), slice.company);
                count.bindValue(QStringLiteral("PTAR2"), day);
                count.bindValue(QStringLiteral("POGUNADI"), meals.at(column).name);
                count.bindValue(QStringLiteral("GRANTED"), kEntryGranted);
                row.setCount(column, countOf(count));
            }
            row.post();
            ++rows;
        }
    }
    return rows;
}

// Reads nothing itself; it returns text and values for the caller to bind. fillDays writes rows
// for all groups and companies, so for kinds 10, 11 and 15 those filters take effect only here.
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
    // Any other kind gets no order and no filter of its own.
    default:
        break;
    }
    // Added before the order because SQL wants all conditions ahead of ORDER BY. Rows with a total
    // of 0 stay in the table and are only left out of the listing.
    if (filter.hideNoMeal)
        query.sql += QStringLiteral(" AND TOPLAM>0");
    query.sql += order;
    return query;
}

} // namespace yt::passage
