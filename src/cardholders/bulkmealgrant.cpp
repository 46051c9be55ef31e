/*
 * Grants meal rights in bulk, either one meal over a date range or a copy of the weekly template.
 * Both runs first collect the full list of selected keys and then write and commit one card holder
 * at a time, so the commits never fall inside an open key query.
 */
#include "cardholders/bulkmealgrant.h"

#include "cardholders/cardholderdata.h"
#include "cardholders/mealrights.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QVariant>

namespace yt::cardholders
{
namespace
{

// Keeps an hour that is not set apart from midnight, which is a real time.
std::optional<QTime> timeOf(const QVariant& value)
{
    return value.isNull() ? std::nullopt : std::optional<QTime>(value.toTime());
}

// The entry hours of the meal of that name (the first such meal); none when it is not defined.
std::pair<std::optional<QTime>, std::optional<QTime>> mealHours(yt::db::Transaction& tr, const QString& meal)
{
    yt::db::Query q(tr, "SELECT BASLAMA, BITIS FROM OGUNTANIM WHERE OGUNADI = :OGUNADI ORDER BY SIRA");
    q.bindValue("OGUNADI", meal);
    q.execute();
    // An undefined meal leaves both hours unset; the grant is still written, without entry hours.
    if (!q.next())
        return {};
    return {timeOf(q.value(0)), timeOf(q.value(1))};
}

} // namespace

BulkGrantResult DateRangeMealGrant::run(const DateRangeGrantRequest& request)
{
    // Whatever the caller had pending in this transaction is committed here, even when the check
    // below then refuses the request.
    m_transaction.commitRetaining();
    if (!request.from.isValid() || !request.to.isValid() || request.meal.isEmpty())
        return {true, 0};

    const auto [start, end] = mealHours(m_transaction, request.meal);
    BulkGrantResult result;
    for (const qint64 key : selectCardHolders(m_transaction, request.who)) {
        Entitlement row;
        row.cardHolder = int(key);
        row.from = request.from;
        row.to = request.to;
        row.meal = request.meal;
        row.start = start;
        row.end = end;
        row.perDay = request.perDay;
        insertEntitlement(m_transaction, row);
        m_transaction.commitRetaining();
        ++result.granted;
    }
    return result;
}

int WeeklyMealGrant::run(const CardHolderFilter& who)
{
    m_transaction.commitRetaining();
    int granted = 0;
    for (const qint64 key : selectCardHolders(m_transaction, who, KeyOrder::BySira)) {
        // TUTAR3 of the template is not copied.
        yt::db::Query copy(
            m_transaction,
            "INSERT INTO HHAKEDIS (SIRA, KARTID, GUN, BASTAR, BITTAR, BASSAAT, BITSAAT, OGUNADI, "
            "MIKTAR, TUTAR, TUTAR1, TUTAR2) "
            "SELECT SIRA, :KARTID, GUN, BASTAR, BITTAR, BASSAAT, BITSAAT, OGUNADI, MIKTAR, TUTAR, "
            "TUTAR1, TUTAR2 FROM YHAKEDIS ORDER BY SIRA");
        // One statement copies all template rows, so the copies keep the template's SIRA and
        // differ between card holders only by KARTID.
        copy.bindValue("KARTID", int(key));
        copy.execute();
        m_transaction.commitRetaining();
        // The switch is committed separately, after the copy: an error here leaves the new rows in
        // place with the switch unchanged.
        yt::db::Query on(m_transaction, "UPDATE KART SET HAFTALIK = :HAFTALIK WHERE SIRA = :SIRA");
        on.bindValue("HAFTALIK", kTrue);
        on.bindValue("SIRA", double(key));
        on.execute();
        m_transaction.commitRetaining();
        // Counts card holders, not rows, so an empty template still raises it.
        ++granted;
    }
    return granted;
}

void WeeklyMealGrant::eraseAll()
{
    yt::db::Query erase(m_transaction, "DELETE FROM HHAKEDIS");
    erase.execute();
    m_transaction.commitRetaining();
}

} // namespace yt::cardholders
