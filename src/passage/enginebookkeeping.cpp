#include "passage/enginebookkeeping.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace yt::passage
{

EngineBookkeeping::EngineBookkeeping(db::Transaction& transaction) : m_transaction(transaction) {}

int EngineBookkeeping::done(int terminal)
{
    db::Query q(m_transaction, QStringLiteral("SELECT ISLENEN FROM CIHAZLOGDURUM WHERE CIHAZSIRA = :SIRA"));
    q.bindValue(QStringLiteral("SIRA"), terminal);
    q.execute();
    return q.next() ? q.value(0).toInt() : 0;
}

void EngineBookkeeping::setDone(int terminal, int count)
{
    db::Query q(m_transaction, QStringLiteral("UPDATE OR INSERT INTO CIHAZLOGDURUM (CIHAZSIRA, ISLENEN) "
                                              "VALUES (:SIRA, :ISLENEN) MATCHING (CIHAZSIRA)"));
    q.bindValue(QStringLiteral("SIRA"), terminal);
    q.bindValue(QStringLiteral("ISLENEN"), count);
    q.execute();
}

} // namespace yt::passage
