/*
 * Looks up and inserts card holders in KART by card number, with each statement run on the one
 * transaction held by reference, which must therefore outlive this object. The two lookups only
 * read. Creating a card holder commits twice around taking the key, so changes the caller had
 * pending on that transaction are committed with it.
 */
#include "cardholders/toolcardholders.h"

#include "cardholders/cardholderdata.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace yt::cardholders
{

QString StoredToolCardHolders::terminalName(int user)
{
    yt::db::Query q(m_transaction, QStringLiteral("SELECT ADI, SOYADI FROM KART WHERE KARTNO = :K"));
    q.bindValue(QStringLiteral("K"), user);
    q.execute();
    // A number without a row gives a single blank, not an empty string.
    if (!q.next())
        return QStringLiteral(" ");
    return fullName(q.value(0).toString(), q.value(1).toString());
}

bool StoredToolCardHolders::exists(int user)
{
    yt::db::Query q(m_transaction, QStringLiteral("SELECT 1 FROM KART WHERE KARTNO = :K ROWS 1"));
    q.bindValue(QStringLiteral("K"), user);
    q.execute();
    return q.next();
}

void StoredToolCardHolders::create(int user, const QString& firstName, const QString& surname)
{
    // Both commits come before the insert, and none follows it here, so storing the new row for
    // good is left to the caller.
    m_transaction.commitRetaining();
    const qint64 key = newCardHolderKey(m_transaction);
    m_transaction.commitRetaining();
    yt::db::Query q(m_transaction,
                    QStringLiteral("INSERT INTO KART (ISLEM, KOOPID, SIRA, UYENO, KARTNO, ADI, "
                                   "SOYADI) VALUES (:ISLEM, :KOOPID, :SIRA, :UYENO, :KARTNO, "
                                   ":ADI, :SOYADI)"));
    q.bindValue(QStringLiteral("ISLEM"), kStatusNormal);
    q.bindValue(QStringLiteral("KOOPID"), m_koopId);
    q.bindValue(QStringLiteral("SIRA"), double(key));
    q.bindValue(QStringLiteral("UYENO"), keyText(double(key)));
    q.bindValue(QStringLiteral("KARTNO"), user);
    q.bindValue(QStringLiteral("ADI"), firstName);
    q.bindValue(QStringLiteral("SOYADI"), surname);
    q.execute();
}

} // namespace yt::cardholders
