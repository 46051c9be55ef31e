/*
 * Stores and reads back the rows for meal rights, credits and money. The insert functions bind the
 * fields of a struct to named parameters; the reading functions select by KARTID and build the
 * structs again. orNull and optionalOf are each other's reverse, so an unset optional goes in as
 * NULL and comes out unset. Nothing is committed here: that is left to the owner of the
 * transaction.
 */
#include "cardholders/mealrights.h"

#include "platform/db/query.h"

#include <QVariant>

namespace yt::cardholders
{
namespace
{

// A default-constructed QVariant stands for NULL. A set value of 0 is still bound as 0, so "no
// price" and "price 0" stay distinct.
template <class T> QVariant orNull(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

template <class T> std::optional<T> optionalOf(const QVariant& value)
{
    // Tested first because value<T>() on a null variant gives T's default, which would turn a NULL
    // price into 0.0.
    if (value.isNull())
        return std::nullopt;
    return value.value<T>();
}

// Any statement passed here must contain all four placeholders. The column numbers run one behind
// the tiers: TUTAR is the first price, TUTAR1 the second.
void bindPrices(yt::db::Query& q, const PriceTiers& prices)
{
    q.bindValue("TUTAR", orNull(prices.first));
    q.bindValue("TUTAR1", orNull(prices.second));
    q.bindValue("TUTAR2", orNull(prices.third));
    q.bindValue("TUTAR3", orNull(prices.later));
}

// Reads the row the query stands on, so next() must have returned true before.
PriceTiers pricesOf(const yt::db::Query& q)
{
    return {optionalOf<double>(q.value("TUTAR")), optionalOf<double>(q.value("TUTAR1")),
            optionalOf<double>(q.value("TUTAR2")), optionalOf<double>(q.value("TUTAR3"))};
}

} // namespace

const QStringList& weekdayNames()
{
    // Index 0 is "Pazartesi" and index 6 "Pazar", which is QDate::dayOfWeek() minus one.
    static const QStringList names = {"Pazartesi", "Salı",      "Çarşamba", "Perşembe",
                                      "Cuma",      "Cumartesi", "Pazar"};
    return names;
}

void insertEntitlement(yt::db::Transaction& transaction, const Entitlement& row)
{
    yt::db::Query q(transaction,
                    "INSERT INTO HAKEDIS (KARTID, BASTAR, BITTAR, OGUNADI, BASSAAT, BITSAAT, CIKIS, MIKTAR, "
                    "TUTAR, TUTAR1, TUTAR2, TUTAR3) VALUES (:KARTID, :BASTAR, :BITTAR, :OGUNADI, :BASSAAT, "
                    ":BITSAAT, :CIKIS, :MIKTAR, :TUTAR, :TUTAR1, :TUTAR2, :TUTAR3)");
    // Bound as it is, with no check that the card holder exists; the optional fields below go
    // through orNull.
    q.bindValue("KARTID", row.cardHolder);
    q.bindValue("BASTAR", orNull(row.from));
    q.bindValue("BITTAR", orNull(row.to));
    q.bindValue("OGUNADI", row.meal);
    q.bindValue("BASSAAT", orNull(row.start));
    q.bindValue("BITSAAT", orNull(row.end));
    q.bindValue("CIKIS", orNull(row.exit));
    q.bindValue("MIKTAR", orNull(row.perDay));
    bindPrices(q, row.prices);
    q.execute();
}

// "YHAKEDIS" in any letter case selects the template table; every other text, an empty one
// included, selects HHAKEDIS.
void insertWeeklyEntitlement(yt::db::Transaction& transaction, const QString& table,
                             const WeeklyEntitlement& row)
{
    // Only the two fixed table names are ever joined into the statement.
    const QString target = table.compare(QLatin1String("YHAKEDIS"), Qt::CaseInsensitive) == 0
                               ? QStringLiteral("YHAKEDIS")
                               : QStringLiteral("HHAKEDIS");
    yt::db::Query q(transaction, "INSERT INTO " + target +
                                     " (SIRA, KARTID, GUN, OGUNADI, BASSAAT, BITSAAT, MIKTAR, TUTAR, TUTAR1, "
                                     "TUTAR2, TUTAR3) VALUES (:SIRA, :KARTID, :GUN, :OGUNADI, :BASSAAT, "
                                     ":BITSAAT, :MIKTAR, :TUTAR, :TUTAR1, :TUTAR2, :TUTAR3)");
    // The caller supplies the line number here, unlike in insertEntitlement, whose statement does
    // not name SIRA.
    q.bindValue("SIRA", orNull(row.line));
    q.bindValue("KARTID", row.cardHolder);
    q.bindValue("GUN", row.weekday);
    q.bindValue("OGUNADI", row.meal);
    q.bindValue("BASSAAT", orNull(row.start));
    q.bindValue("BITSAAT", orNull(row.end));
    q.bindValue("MIKTAR", orNull(row.perDay));
    bindPrices(q, row.prices);
    q.execute();
}

// Adds a row each time and never raises an existing one, so two grants of 5 to one card holder are
// two rows of 5.
void insertCreditGrant(yt::db::Transaction& transaction, const CreditGrantRow& row)
{
    yt::db::Query q(transaction, "INSERT INTO KONTORHAKKI (KARTID, TARIH, KONTOR, TARIHB) "
                                 "VALUES (:KARTID, :TARIH, :KONTOR, :TARIHB)");
    q.bindValue("KARTID", row.cardHolder);
    // The grant date is no optional and gets no check here; CreditGrant::run tests it before
    // calling.
    q.bindValue("TARIH", row.granted);
    q.bindValue("KONTOR", row.credits);
    q.bindValue("TARIHB", orNull(row.last));
    q.execute();
}

// The name is written as the caller passes it and is not looked up from the card holder's key.
void insertMoneyLoad(yt::db::Transaction& transaction, const MoneyLoad& row)
{
    yt::db::Query q(transaction, "INSERT INTO PARAYUKLEME (KARTID, ADSOYAD, TARIH, TARIH2, FIYATI) "
                                 "VALUES (:KARTID, :ADSOYAD, :TARIH, :TARIH2, :FIYATI)");
    q.bindValue("KARTID", row.cardHolder);
    q.bindValue("ADSOYAD", row.name);
    q.bindValue("TARIH", orNull(row.from));
    q.bindValue("TARIH2", orNull(row.to));
    q.bindValue("FIYATI", row.amount);
    q.execute();
}

QList<Entitlement> entitlementsOf(yt::db::Transaction& transaction, int cardHolder)
{
    // Columns are read by name below, so their order in the table does not matter, but each name
    // must exist. A card holder without rows gives an empty list.
    yt::db::Query q(transaction, "SELECT * FROM HAKEDIS WHERE KARTID = :KARTID");
    q.bindValue("KARTID", cardHolder);
    q.execute();
    QList<Entitlement> rows;
    while (q.next()) {
        Entitlement e;
        e.cardHolder = q.value("KARTID").toInt();
        e.from = optionalOf<QDate>(q.value("BASTAR"));
        e.to = optionalOf<QDate>(q.value("BITTAR"));
        e.meal = q.value("OGUNADI").toString();
        e.start = optionalOf<QTime>(q.value("BASSAAT"));
        e.end = optionalOf<QTime>(q.value("BITSAAT"));
        e.exit = optionalOf<QTime>(q.value("CIKIS"));
        e.perDay = optionalOf<int>(q.value("MIKTAR"));
        e.prices = pricesOf(q);
        rows << e;
    }
    return rows;
}

QList<CreditGrantRow> creditGrantsOf(yt::db::Transaction& transaction, int cardHolder)
{
    yt::db::Query q(transaction,
                    "SELECT KARTID, TARIH, KONTOR, TARIHB FROM KONTORHAKKI WHERE KARTID = :KARTID");
    q.bindValue("KARTID", cardHolder);
    q.execute();
    QList<CreditGrantRow> rows;
    // The values follow the member order of CreditGrantRow. Only TARIHB keeps NULL apart: a NULL
    // KONTOR reads as 0 and a NULL TARIH as an invalid date.
    while (q.next())
        rows << CreditGrantRow{q.value("KARTID").toInt(), q.value("TARIH").toDate(),
                               q.value("KONTOR").toInt(), optionalOf<QDate>(q.value("TARIHB"))};
    return rows;
}

} // namespace yt::cardholders
