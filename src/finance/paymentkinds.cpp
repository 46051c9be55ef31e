/*
 * Keeps the codes of payment kinds unique and supplies a derived table with one row per code.
 * checkCode relies on codeTaken, which counts the rows holding the code within the caller's
 * transaction.
 */
#include "finance/paymentkinds.h"

#include "finance/financeerror.h"
#include "platform/db/query.h"

namespace yt::finance::PaymentKinds
{

bool codeTaken(yt::db::Transaction& transaction, const QString& code, const QVariant& ownKey)
{
    // SIRA IS NULL is tested apart: NULL <> :SIRA is unknown in SQL, so a row without a key would
    // otherwise go uncounted.
    yt::db::Query q(transaction, ownKey.isNull() || !ownKey.isValid()
                                     ? QStringLiteral("SELECT COUNT(*) FROM TURTANIM WHERE TURAD = :TURAD")
                                     : QStringLiteral("SELECT COUNT(*) FROM TURTANIM WHERE TURAD = :TURAD "
                                                      "AND (SIRA IS NULL OR SIRA <> :SIRA)"));
    q.bindValue(QStringLiteral("TURAD"), code);
    if (!ownKey.isNull() && ownKey.isValid())
        q.bindValue(QStringLiteral("SIRA"), ownKey);
    q.execute();
    return q.next() && q.value(0).toInt() > 0;
}

void checkCode(yt::db::Transaction& transaction, const QString& code, const QVariant& ownKey)
{
    // An empty code passes without a query.
    if (!code.isEmpty() && codeTaken(transaction, code, ownKey))
        throw FinanceError(
            QStringLiteral("%1 Numaralı Ödeme Türü Zaten Tanımlı. Lütfen Başka Bir Ödeme Tür No "
                           "Giriniz.")
                .arg(code));
}

QString oneRowPerCode()
{
    // MIN works per column: rows ("A", 2) and ("B", 1) of one code give "A" with 1.
    return QStringLiteral(
        "(SELECT TURAD, MIN(ACIKLAMA) AS ACIKLAMA, MIN(TIPI) AS TIPI, MIN(RENGI) AS RENGI, "
        "MIN(HESAPKODU) AS HESAPKODU, MIN(HESAPADI) AS HESAPADI FROM TURTANIM GROUP BY TURAD)");
}

} // namespace yt::finance::PaymentKinds
