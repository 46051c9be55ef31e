/*
 * Works out what the business owes its firms from two tables, CARIKART for the debts and BORC for
 * the paid expenses, both matched by the firm's key as text. The row selects for the lists and the
 * sums use the same conditions, so a list and its total agree. rebuildStatusList() calls
 * totalsOf() for each firm and writes the results to a work table. The caller supplies the
 * transaction and nothing is cached between calls.
 */
#include "finance/firmaccounts.h"

#include "cardholders/cardholderdata.h"
#include "finance/financeerror.h"
#include "platform/db/keys.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QList>

namespace yt::finance::FirmAccounts
{

using yt::sys::Decimal;

namespace
{

// The exact sum of the first column of a select's rows, bound to the firm's key.
Decimal sumOf(yt::db::Transaction& transaction, const QString& sql, const QString& firmKey)
{
    // Adding up in Decimal on this side, not with SUM in the select, keeps binary rounding out:
    // 0.10 and 0.20 give exactly 0.30. With no rows the sum stays at its starting value.
    yt::db::Query q(transaction, sql);
    q.bindValue(QStringLiteral("CARINO"), firmKey);
    q.execute();
    Decimal sum;
    while (q.next())
        sum += Decimal::fromVariant(q.value(0));
    return sum;
}

const QString kDebtAmounts = QStringLiteral("SELECT TUTAR FROM CARIKART WHERE CARINO = :CARINO");

// The state is written into the SQL as a literal, which works because kPaid is a constant without
// an apostrophe. The firm stays a bound parameter.
QString paidAmounts()
{
    return QStringLiteral("SELECT TUTAR FROM BORC WHERE KARTID = 0 AND CARINO = :CARINO AND ODEME = '") +
           QString::fromUtf8(kPaid) + QLatin1Char('\'');
}

} // namespace

QString keyText(double firm)
{
    return yt::cardholders::keyText(firm);
}

// Debts of 100.10 and 50.20 against payments of 120.00 give debts 150.30, paid 120.00 and a
// balance of 30.30.
Totals totalsOf(yt::db::Transaction& transaction, double firm)
{
    const QString key = keyText(firm);
    return {sumOf(transaction, kDebtAmounts, key), sumOf(transaction, paidAmounts(), key)};
}

// The star does not include RDB$DB_KEY, so it is named on its own, which in turn needs the alias
// C.
QString debtsSelect()
{
    return QStringLiteral(
        "SELECT C.*, C.RDB$DB_KEY FROM CARIKART C WHERE C.CARINO = :CARINO ORDER BY C.ISLEMTAR");
}

// The conditions have to stay those of paidAmounts(), or the rows listed would no longer add up to
// the paid total. SIRA settles the order within one day.
QString paymentsSelect()
{
    return QStringLiteral(
               "SELECT B.* FROM BORC B WHERE B.KARTID = 0 AND B.CARINO = :CARINO AND B.ODEME = '") +
           QString::fromUtf8(kPaid) + QStringLiteral("' ORDER BY B.ISLEMTAR, B.SIRA");
}

double nextKey(yt::db::Transaction& transaction)
{
    return double(yt::db::maxPlusOne(transaction, QStringLiteral("CARI"), QStringLiteral("BLRSKODU")));
}

// Call this before deleting, since it only looks and throws. RDB$DATABASE has a single row, so
// both counts arrive in one fetch. The BORC count has no condition on ODEME, so an unpaid expense
// also holds the firm.
void checkDeletable(yt::db::Transaction& transaction, double firm)
{
    yt::db::Query q(transaction,
                    QStringLiteral("SELECT (SELECT COUNT(*) FROM CARIKART WHERE CARINO = :CARINO), "
                                   "(SELECT COUNT(*) FROM BORC WHERE KARTID = 0 AND CARINO = "
                                   ":CARINO) FROM RDB$DATABASE"));
    q.bindValue(QStringLiteral("CARINO"), keyText(firm));
    q.execute();
    if (q.next() && (q.value(0).toInt() > 0 || q.value(1).toInt() > 0))
        throw FinanceError(QStringLiteral("Bu firmanın borç veya ödeme hareketleri var, firma silinemez.\r"
                                          "Önce firmanın hareketlerini siliniz."));
}

int rebuildStatusList(yt::db::Transaction& transaction)
{
    struct Firm {
        QVariant key, code, title, name, surname;
    };
    // The firms are read into memory first, so this query is finished before the work table is
    // touched and the other queries run.
    QList<Firm> firms;
    {
        yt::db::Query q(
            transaction,
            QStringLiteral("SELECT BLRSKODU, CARIKODU, UNVANI, ADI, SOYADI FROM CARI ORDER BY CARIKODU"));
        q.execute();
        while (q.next())
            firms.append({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)});
    }
    // Clearing and refilling lie inside one savepoint, so a failure halfway does not leave a
    // half-filled list. It is released only after the last insert.
    yt::db::SavepointScope rebuild(transaction, QStringLiteral("CARIDURUM_YENILE"));
    yt::db::Query(transaction, QStringLiteral("DELETE FROM CARIDURUM")).execute();
    yt::db::Query insert(
        transaction,
        QStringLiteral("INSERT INTO CARIDURUM (SIRA, CARIKODU, UNVANI, AD, SOYADI, BORC, ODENEN, "
                       "KALAN) VALUES (:SIRA, :CARIKODU, :UNVANI, :AD, :SOYADI, :BORC, :ODENEN, "
                       ":KALAN)"));
    for (const Firm& firm : firms) {
        const Totals totals = totalsOf(transaction, firm.key.toDouble());
        // SIRA takes the firm's key BLRSKODU, not a running number.
        insert.bindValue(QStringLiteral("SIRA"), firm.key);
        insert.bindValue(QStringLiteral("CARIKODU"), firm.code);
        insert.bindValue(QStringLiteral("UNVANI"), firm.title);
        insert.bindValue(QStringLiteral("AD"), firm.name);
        insert.bindValue(QStringLiteral("SOYADI"), firm.surname);
        insert.bindValue(QStringLiteral("BORC"), totals.debts.toDouble());
        insert.bindValue(QStringLiteral("ODENEN"), totals.paid.toDouble());
        insert.bindValue(QStringLiteral("KALAN"), totals.balance().toDouble());
        insert.execute();
    }
    rebuild.release();
    return int(firms.size());
}

} // namespace yt::finance::FirmAccounts
