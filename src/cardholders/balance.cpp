/*
 * Totals a card holder's loads and passage prices with two SUM queries in the caller's
 * transaction, writing and committing nothing.
 */
#include "cardholders/balance.h"

#include "cardholders/cardholderdata.h"
#include "platform/db/query.h"

#include <QVariant>

#include <cmath>

namespace yt::cardholders
{
namespace
{

double sumOf(yt::db::Query& q)
{
    q.execute();
    return q.next() ? q.value(0).toDouble() : 0.0; // SUM over no rows is NULL: 0
}

} // namespace

LifetimeBalance lifetimeBalance(yt::db::Transaction& transaction, double cardHolderKey)
{
    LifetimeBalance b;
    yt::db::Query loaded(transaction, "SELECT SUM(FIYATI) FROM PARAYUKLEME WHERE KARTID = :KARTID");
    // The two tables hold the key differently: here it is bound as a whole number, rounded from
    // the double, and for ISLEM as text from keyText.
    loaded.bindValue("KARTID", static_cast<qint64>(std::llround(cardHolderKey)));
    b.loaded = sumOf(loaded);
    yt::db::Query spent(transaction, "SELECT SUM(FIYAT) FROM ISLEM WHERE ILGILIKISIKOD = :KOD");
    spent.bindValue("KOD", keyText(cardHolderKey));
    b.spent = sumOf(spent);
    return b;
}

} // namespace yt::cardholders
