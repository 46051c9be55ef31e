/*
 * Answers the questions the passage rules put to the database and stores the decided row. The
 * statements are built once, in Statements, and a call binds its parameters, goes through run(),
 * reads the columns by position and closes the select so that it can be used again. The
 * PassageCounting given at construction settles which rows count as used, both in the entitlement
 * SQL and in usedCredits(). Sums per person come from PassageTotals, which insert() keeps
 * informed. Nothing is committed here; that is left to the owner of the transaction.
 */
#include "passage/passagequeries.h"

#include "passage/passagetexts.h"
#include "passage/passagetotals.h"
#include "platform/db/keys.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QVariant>

#include <limits>

namespace yt::passage
{

namespace
{

// The first matching entitlement with its meal (the first OGUNTANIM row of that name) and the day's count
// of the person's granted, counted passages of that meal. %1 is the table's own condition.
// Which of the person's rows the day's quantity and the used credits count.
QString dayCountCondition(PassageCounting counting)
{
    // The two variants use different parameters, :IZIN or :GIRIS, so bindCountedTexts() has to
    // look which one the statement has.
    return counting == PassageCounting::Engine ? QStringLiteral("I.ACIKLAMA = :IZIN and I.DURUM = 'True'")
                                               : QStringLiteral("I.ISLEMTIPI = :GIRIS");
}

// The select list is read by position in readEntitlement(), so the two must change together. The
// left join keeps an entitlement whose meal has no OGUNTANIM row; TANIM is then null and
// mealDefined becomes false. O.SIRA comes last in the order, so it decides only between several
// definitions of the same meal.
QString entitlementSql(const QString& table, const QString& condition, const QString& order,
                       PassageCounting counting)
{
    return QStringLiteral(
               "select first 1 H.OGUNADI, H.MIKTAR, O.OGUNADI as TANIM, O.GRUBU, O.TUTAR, O.TUTAR1, "
               "O.TUTAR2, "
               "O.TUTAR3, (select count(*) from ISLEM I where I.TARIH = :TARIH and I.ILGILIKISIKOD = :KISI "
               "and I.OGUNADI = H.OGUNADI and %4) as ALINAN "
               "from %1 H left join OGUNTANIM O on O.OGUNADI = H.OGUNADI "
               "where H.KARTID = :KARTID and %2 order by %3, O.SIRA")
        .arg(table, condition, order, dayCountCondition(counting));
}

// The first load period (by its dates) that contains :BUGUN, with the money spent inside it. "TARIH + 0"
// keeps the loads' date out of the index choice: the person's own index finds a few rows, a date range
// many. The passages of the period come from the person's date index, a plain range of it, named in the
// plan: with the index statistics of a file whose ISLEM was empty when they were taken (every new file,
// until they are taken again), the engine would read everybody's passages of the period by the date index.
const QString kPeriodSource =
    QStringLiteral("left join (select first 1 TARIH, TARIH2, sum(FIYATI) as YUKLENEN from PARAYUKLEME "
                   "where KARTID = :KARTID and TARIH + 0 <= :BUGUN and TARIH2 >= :BUGUN "
                   "group by TARIH, TARIH2 order by TARIH, TARIH2) P on 1 = 1");
// Works only beside kPeriodSource, which supplies P. Loads with the same two dates are added up,
// so 100 and 50 for the same period give 150; of overlapping periods the one that starts first is
// taken. Both end dates belong to the period.
const QString kPeriodColumns =
    QStringLiteral("P.YUKLENEN, (select sum(I.FIYAT) from ISLEM I where I.ILGILIKISIKOD = :KISI "
                   "and I.TARIH between P.TARIH and P.TARIH2 plan (I index (ISLEM_KISI_TARIH))) "
                   "as HARCANAN");

// An empty text becomes null in the database, so a condition such as DURUM = 'True' or an IS NULL
// test sees it as missing.
QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

template <typename T> QVariant optionalValue(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// Keeps a missing price apart from a price of 0.
std::optional<double> optionalDouble(const db::Query& q, int index)
{
    return q.isNull(index) ? std::nullopt : std::optional<double>(q.value(index).toDouble());
}

// Expects the spent sum in the column right after the loaded one, as kPeriodColumns lays them out.
// A null loaded sum gives the default balance; a period without passages has a null spent sum,
// which reads as 0.
PeriodBalance readPeriod(const db::Query& q, int loadedIndex)
{
    if (q.isNull(loadedIndex))
        return {};
    return {q.value(loadedIndex).toDouble(), q.value(loadedIndex + 1).toDouble()};
}

} // namespace

// The selects from RDB$DATABASE use that one-row table as a frame for scalar subqueries, so they
// return one row even when no group, credit or period matches. H.RDB$DB_KEY in the entitlement
// orders breaks ties between rows with the same start time.
struct PassageQueries::Statements {
    Statements(db::Transaction& tr, PassageCounting counting)
        : person(tr, QStringLiteral("select first 1 SIRA, KARTNO, ADI, SOYADI, CEPTEL, SIRKETI, DEPARTMANI, "
                                    "BOLUMU, GRUBU, OZELNOT6, BASTAR, BITTAR, KONTOR, HAFTALIK from KART "
                                    "where KARTNO = :KARTNO order by SIRA")),
          dateRange(tr, entitlementSql(QStringLiteral("HAKEDIS"),
                                       QStringLiteral("H.BASTAR <= :TARIH and H.BITTAR >= :TARIH and "
                                                      "H.BASSAAT <= :SAAT and H.BITSAAT >= :SAAT"),
                                       QStringLiteral("H.BASSAAT, H.RDB$DB_KEY"), counting)),
          dateRangeToExitBound(tr,
                               entitlementSql(QStringLiteral("HAKEDIS"),
                                              QStringLiteral("H.BASTAR <= :TARIH and H.BITTAR >= :TARIH and "
                                                             "H.BASSAAT <= :SAAT and H.CIKIS >= :SAAT"),
                                              QStringLiteral("H.BASSAAT, H.RDB$DB_KEY"), counting)),
          weekly(tr,
                 entitlementSql(QStringLiteral("HHAKEDIS"),
                                QStringLiteral("H.GUN = :GUN and H.BASSAAT <= :SAAT and H.BITSAAT >= :SAAT"),
                                QStringLiteral("H.SIRA, H.BASSAAT, H.RDB$DB_KEY"), counting)),
          occupancy(
              tr, QStringLiteral(
                      "select (select first 1 SAYI from CIHAZGRUPTANIM where ADI = :GRUP order by SIRA), "
                      "(select count(*) from ISLEM where TARIH = :TARIH and YAKA = :GRUP and BANKAAD = :OGUN "
                      "and ISLEMTIPI = :GIRIS and DURUM = 'True'), "
                      "(select count(*) from ISLEM where TARIH = :TARIH and YAKA = :GRUP and BANKAAD = :OGUN "
                      "and ISLEMTIPI = :CIKIS and DURUM = 'True') from RDB$DATABASE")),
          capacity(tr,
                   QStringLiteral("select first 1 SAYI from CIHAZGRUPTANIM where ADI = :GRUP order by SIRA")),
          credits(tr, QStringLiteral("select (select sum(KONTOR) from KONTORHAKKI where KARTID = :KARTID), "
                                     "(select max(TARIHB) from KONTORHAKKI where KARTID = :KARTID), "
                                     "%1 from RDB$DATABASE %2")
                          .arg(kPeriodColumns, kPeriodSource)),
          period(tr, QStringLiteral("select %1 from RDB$DATABASE %2").arg(kPeriodColumns, kPeriodSource)),
          insert(
              tr,
              QStringLiteral(
                  "insert into ISLEM (SIRAKOD, TARIH, ISLEMTIPI, ISLEMAD, ILGILIKISIKOD, ILGILIKISIAD, "
                  "PARMAKIZINO, TEL, SIRKETI, DEPARTMAN, BOLUMADI, GRUBU, TUR2, TUR1, YAKA, EVRAKTURU, "
                  "GIDISTARIHI, GELISSAAT, DONUSTARIHI, CIKISSAAT, OGUNADI, BANKAAD, YGRUBU, FIYAT, "
                  "ACIKLAMA, KONU, DURUM) values (:SIRAKOD, :TARIH, :ISLEMTIPI, :ISLEMAD, :ILGILIKISIKOD, "
                  ":ILGILIKISIAD, :PARMAKIZINO, :TEL, :SIRKETI, :DEPARTMAN, :BOLUMADI, :GRUBU, :TUR2, :TUR1, "
                  ":YAKA, :EVRAKTURU, :GIDISTARIHI, :GELISSAAT, :DONUSTARIHI, :CIKISSAAT, :OGUNADI, "
                  ":BANKAAD, :YGRUBU, :FIYAT, :ACIKLAMA, :KONU, :DURUM)"))
    {
    }

    db::Query person;
    db::Query dateRange;
    // Differs from dateRange in the end of the time window, CIKIS instead of BITSAAT. With BITSAAT
    // 13:00 and CIKIS 14:00, a passage at 13:30 is found here but not by dateRange.
    db::Query dateRangeToExitBound;
    // Ordered by SIRA before the start time, so among overlapping rows of a weekday the lowest
    // SIRA wins, even if another starts earlier.
    db::Query weekly;
    db::Query occupancy;
    db::Query capacity;
    db::Query credits;
    db::Query period;
    db::Query insert;
};

// The same counting goes to the statements and to m_counting; if they differed, the day's quantity
// and the used credits would follow different rules.
PassageQueries::PassageQueries(db::Transaction& transaction, PassageCounting counting)
    : m(std::make_unique<Statements>(transaction, counting)),
      m_totals(std::make_unique<PassageTotals>(transaction)), m_transaction(transaction), m_counting(counting)
{
}

PassageQueries::~PassageQueries() = default;

std::optional<CardHolder> PassageQueries::cardHolder(qint64 userNumber)
{
    // KARTNO is an INTEGER column: a larger number belongs to nobody.
    if (userNumber < std::numeric_limits<qint32>::min() || userNumber > std::numeric_limits<qint32>::max())
        return std::nullopt;
    // When several KART rows share a number, the one with the lowest SIRA is the holder.
    db::Query& q = m->person;
    q.bindValue(QStringLiteral("KARTNO"), userNumber);
    if (!run(q)) {
        q.close();
        return std::nullopt;
    }
    CardHolder h;
    // The key is SIRA, not the card number; the entitlement, credit and load lookups bind it as
    // KARTID.
    h.key = q.value(0).toDouble();
    h.cardNumber = q.value(1).toInt();
    h.firstName = q.value(2).toString();
    h.surname = q.value(3).toString();
    h.mobile = q.value(4).toString();
    h.company = q.value(5).toString();
    h.department = q.value(6).toString();
    h.section = q.value(7).toString();
    h.group = q.value(8).toString();
    h.personType = q.value(9).toString();
    h.startDate = q.value(10).toDate();
    h.endDate = q.value(11).toDate();
    h.credits = q.value(12).toString();
    h.weekly = q.value(13).toString();
    q.close();
    return h;
}

namespace
{

// Takes the result of run(), with the query standing on its first row if found, and closes the
// query on both paths. A null MIKTAR leaves quantity at its default instead of setting it to 0.
std::optional<MealEntitlement> readEntitlement(db::Query& q, bool found)
{
    if (!found) {
        q.close();
        return std::nullopt;
    }
    MealEntitlement e;
    e.meal = q.value(0).toString();
    if (!q.isNull(1))
        e.quantity = q.value(1).toInt();
    e.mealDefined = !q.isNull(2);
    e.mealGroup = q.value(3).toString();
    for (int i = 0; i < 4; ++i)
        e.prices[i] = optionalDouble(q, 4 + i);
    e.grantedToday = q.value(8).toInt();
    q.close();
    return e;
}

// The fixed texts the counting conditions compare with, for the parameters the statement has.
void bindCountedTexts(db::Query& q)
{
    const QStringList names = q.parameterNames();
    if (names.contains(QStringLiteral("IZIN")))
        q.bindValue(QStringLiteral("IZIN"), kEntryGranted);
    if (names.contains(QStringLiteral("GIRIS")))
        q.bindValue(QStringLiteral("GIRIS"), kEntry);
}

// The person is bound twice: KARTID is the numeric key for the entitlement table, KISI its text
// form for ISLEM.ILGILIKISIKOD.
void bindPersonDay(db::Query& q, const CardHolder& holder, const QDate& date, const QTime& time)
{
    q.bindValue(QStringLiteral("KARTID"), holder.key);
    q.bindValue(QStringLiteral("KISI"), holder.keyText());
    q.bindValue(QStringLiteral("TARIH"), date);
    q.bindValue(QStringLiteral("SAAT"), time);
    bindCountedTexts(q);
}

void bindPersonToday(db::Query& q, const CardHolder& holder, const QDate& today)
{
    q.bindValue(QStringLiteral("KARTID"), holder.key);
    q.bindValue(QStringLiteral("KISI"), holder.keyText());
    q.bindValue(QStringLiteral("BUGUN"), today);
}

} // namespace

// Returns true when a select has a first row, and leaves the query open on it; the caller reads it
// and closes. For a statement that is no select, next() is not called and the result is false,
// which does not mean failure.
bool PassageQueries::run(db::Query& q)
{
    q.execute();
    ++m_count;
    return q.isSelect() && q.next();
}

std::optional<MealEntitlement> PassageQueries::dateRangeEntitlement(const CardHolder& holder,
                                                                    const QDate& date, const QTime& time,
                                                                    bool toExitBound)
{
    db::Query& q = toExitBound ? m->dateRangeToExitBound : m->dateRange;
    bindPersonDay(q, holder, date, time);
    return readEntitlement(q, run(q));
}

std::optional<MealEntitlement> PassageQueries::weeklyEntitlement(const CardHolder& holder,
                                                                 const QString& weekday, const QDate& date,
                                                                 const QTime& time)
{
    // The date does not choose the entitlement here, since the weekday and time do that; it is
    // needed for the day's count of passages.
    db::Query& q = m->weekly;
    bindPersonDay(q, holder, date, time);
    q.bindValue(QStringLiteral("GUN"), weekday);
    return readEntitlement(q, run(q));
}

GroupOccupancy PassageQueries::occupancy(const QString& group, const QDate& date, const QString& meal)
{
    db::Query& q = m->occupancy;
    q.bindValue(QStringLiteral("GRUP"), group);
    q.bindValue(QStringLiteral("TARIH"), date);
    q.bindValue(QStringLiteral("OGUN"), meal);
    q.bindValue(QStringLiteral("GIRIS"), kEntry);
    q.bindValue(QStringLiteral("CIKIS"), kExit);
    run(q);
    // The second figure is entries minus exits: 40 entries and 15 exits give 25 inside. It drops
    // below 0 when more exits than entries are stored. A group without a CIHAZGRUPTANIM row has
    // capacity 0.
    const GroupOccupancy o{q.value(0).toInt(), q.value(1).toInt() - q.value(2).toInt()};
    q.close();
    return o;
}

int PassageQueries::capacity(const QString& group)
{
    db::Query& q = m->capacity;
    q.bindValue(QStringLiteral("GRUP"), group);
    // 0 stands for an unknown group as well as for one whose SAYI is null or 0.
    const int sayi = run(q) ? q.value(0).toInt() : 0;
    q.close();
    return sayi;
}

CreditAccount PassageQueries::creditAccount(const CardHolder& holder, const QDate& today)
{
    db::Query& q = m->credits;
    bindPersonToday(q, holder, today);
    run(q);
    CreditAccount a;
    // The sum over no KONTORHAKKI rows is null and reads as 0; the expiry below is left unset in
    // that case.
    a.total = q.value(0).toDouble();
    if (!q.isNull(1))
        a.expiry = q.value(1).toDate();
    a.period = readPeriod(q, 2);
    q.close();
    // Not part of the statement above: the used credits come from the passage totals and follow
    // m_counting.
    a.used = usedCredits(holder);
    return a;
}

int PassageQueries::usedCredits(const CardHolder& holder)
{
    const PersonTotals totals = m_totals->of(holder.keyText());
    return m_counting == PassageCounting::Engine ? totals.granted : totals.rows;
}

qint64 PassageQueries::count() const
{
    // Statements run here plus those PassageTotals reports for itself.
    return m_count + m_totals->count();
}

PeriodBalance PassageQueries::periodBalance(const CardHolder& holder, const QDate& today)
{
    // The same period columns as in creditAccount(), without the credit sums, so here they start
    // at index 0.
    db::Query& q = m->period;
    bindPersonToday(q, holder, today);
    run(q);
    const PeriodBalance p = readPeriod(q, 0);
    q.close();
    return p;
}

int PassageQueries::insert(PassageRow& row)
{
    // The new key is written into the caller's row as well as returned. It must be set before the
    // binding below, which reads it from the row.
    row.key =
        static_cast<int>(db::nextKey(m_transaction, QStringLiteral("ISLEM"), QStringLiteral("SIRAKOD")));
    m_count += 2; // the sequence and the table's largest key
    db::Query& q = m->insert;
    // Sends the text fields through textOrNull(), so an empty one is stored as null. The names
    // must match the parameters of the insert statement.
    auto text = [&q](const char* name, const QString& value) {
        q.bindValue(QLatin1String(name), textOrNull(value));
    };
    q.bindValue(QStringLiteral("SIRAKOD"), row.key);
    q.bindValue(QStringLiteral("TARIH"), optionalValue(row.date));
    text("ISLEMTIPI", row.direction);
    text("ISLEMAD", row.kind);
    text("ILGILIKISIKOD", row.personKey);
    text("ILGILIKISIAD", row.personName);
    text("PARMAKIZINO", row.cardNumber);
    text("TEL", row.phone);
    text("SIRKETI", row.company);
    text("DEPARTMAN", row.department);
    text("BOLUMADI", row.section);
    text("GRUBU", row.group);
    text("TUR2", row.personType);
    text("TUR1", row.terminalName);
    text("YAKA", row.terminalGroup);
    text("EVRAKTURU", row.document);
    q.bindValue(QStringLiteral("GIDISTARIHI"), optionalValue(row.leaveDate));
    q.bindValue(QStringLiteral("GELISSAAT"), optionalValue(row.entryTime));
    q.bindValue(QStringLiteral("DONUSTARIHI"), optionalValue(row.returnDate));
    q.bindValue(QStringLiteral("CIKISSAAT"), optionalValue(row.exitTime));
    text("OGUNADI", row.meal);
    text("BANKAAD", row.mealName);
    text("YGRUBU", row.mealGroup);
    // A row without a price stores null, not 0, and sum(FIYAT) passes over it.
    q.bindValue(QStringLiteral("FIYAT"), optionalValue(row.price));
    text("ACIKLAMA", row.decision);
    text("KONU", row.reason);
    text("DURUM", row.counted);
    run(q);
    // The totals are settled after the row is in ISLEM, so that they can take it in; a row of no
    // card holder is in nobody's totals and is passed over.
    if (!row.personKey.isEmpty())
        m_totals->settle(row.personKey);
    return row.key;
}

} // namespace yt::passage
