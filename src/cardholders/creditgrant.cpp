/*
 * Selects the card holders once, then handles them one at a time: the KONTORHAKKI row is inserted,
 * KART.KONTOR is switched on, and both go into the same commit before the next card holder starts.
 */
#include "cardholders/creditgrant.h"

#include "cardholders/cardholderdata.h"
#include "cardholders/cardholderfilter.h"
#include "cardholders/mealrights.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace yt::cardholders
{

CreditGrantResult CreditGrant::run(const CreditGrantRequest& request)
{
    m_transaction.commitRetaining();
    if (!request.from.isValid() || !request.to.isValid())
        return {true, 0};

    CardHolderFilter who;
    who.firstNumber = request.firstNumber;
    who.lastNumber = request.lastNumber;
    CreditGrantResult result;
    for (const qint64 key : selectCardHolders(m_transaction, who)) {
        m_transaction.commitRetaining();
        insertCreditGrant(m_transaction, {int(key), request.from, request.credits, request.to});
        yt::db::Query on(m_transaction, "UPDATE KART SET KONTOR = :KONTOR WHERE SIRA = :SIRA");
        on.bindValue("KONTOR", kTrue);
        on.bindValue("SIRA", double(key));
        on.execute();
        m_transaction.commitRetaining();
        // Counted only after the commit, so the result never includes a grant that is still
        // pending.
        ++result.granted;
    }
    return result;
}

} // namespace yt::cardholders
