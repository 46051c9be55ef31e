#include "cardholders/creditgrant.h"

#include "cardholders/cardholderdata.h"
#include "cardholders/mealrights.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QList>
#include <QVariant>

#include <cmath>

namespace yt::cardholders
{
namespace
{

QList<qint64> selectedCardHolders(yt::db::Transaction& tr, const CreditGrantRequest& request)
{
    const bool ranged = request.firstNumber && request.lastNumber;
    yt::db::Query q(tr, ranged ? QStringLiteral("SELECT SIRA FROM KART WHERE KARTNO BETWEEN :ILK AND :SON")
                               : QStringLiteral("SELECT SIRA FROM KART"));
    if (ranged) {
        q.bindValue("ILK", *request.firstNumber);
        q.bindValue("SON", *request.lastNumber);
    }
    q.execute();
    QList<qint64> keys;
    while (q.next())
        keys << std::llround(q.value(0).toDouble());
    return keys;
}

} // namespace

CreditGrantResult CreditGrant::run(const CreditGrantRequest& request)
{
    m_transaction.commitRetaining();
    if (!request.from.isValid() || !request.to.isValid())
        return {true, 0};

    CreditGrantResult result;
    for (const qint64 key : selectedCardHolders(m_transaction, request)) {
        m_transaction.commitRetaining();
        insertCreditGrant(m_transaction, {int(key), request.from, request.credits, request.to});
        yt::db::Query on(m_transaction, "UPDATE KART SET KONTOR = :KONTOR WHERE SIRA = :SIRA");
        on.bindValue("KONTOR", kTrue);
        on.bindValue("SIRA", double(key));
        on.execute();
        m_transaction.commitRetaining();
        ++result.granted;
    }
    return result;
}

} // namespace yt::cardholders
