/*
 * Builds the selects behind the ledger's lists and adds up the totals of a period. The list
 * functions just return SQL with its parameters and run nothing; totals() executes the selects and
 * sums their rows. General income and expenses use the same select for list and sum, so the two
 * cannot drift apart. The parameter names P1 and P2 are shared by all the selects.
 */
#include "finance/businessledger.h"

#include "finance/financeerror.h"
#include "finance/paymentkinds.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace yt::finance::BusinessLedger
{

using yt::sys::Decimal;

namespace
{

QVariantMap periodParameters(const LedgerPeriod& period)
{
    return {{QStringLiteral("P1"), period.from}, {QStringLiteral("P2"), period.to}};
}

// The general rows of one table (BORC or ODEME, a fixed name) with the kind's name.
FilteredSelect generalRows(const QString& table, const LedgerPeriod& period)
{
    // The inner join drops rows whose kind is not defined, and joining one row per code keeps a
    // repeated kind from doubling an amount. The table name is inserted as text, so it must remain
    // a fixed name and never come from input.
    return {
        QStringLiteral("SELECT G.*, T.ACIKLAMA AS TURACIKLAMA FROM %1 G JOIN %2 T ON T.TURAD = G.ODEMETURU "
                       "WHERE G.KARTID = 0 AND G.ISLEMTAR BETWEEN :P1 AND :P2 ORDER BY G.ISLEMTAR, G.SIRA")
            .arg(table, PaymentKinds::oneRowPerCode()),
        periodParameters(period)};
}

// The sum of the column TUTAR, ODENEN ... of the rows a select reads.
Decimal sumOf(yt::db::Transaction& transaction, const QString& sql, const QVariantMap& parameters,
              const QString& column)
{
    // Adds row by row in Decimal instead of using SUM in the database, which keeps the total
    // exact. With no rows the result is zero.
    yt::db::Query q(transaction, sql);
    bindParameters(q, parameters);
    q.execute();
    Decimal sum;
    while (q.next())
        sum += Decimal::fromVariant(q.value(column));
    return sum;
}

// The statement lines of members dated in the period.
const QString kMemberLines = QStringLiteral(
    "FROM TAHAKKUK H JOIN KART K ON K.SIRA = H.KARTID WHERE H.ISLEMTARIHI BETWEEN :P1 AND :P2");

} // namespace

// Checks validity, not order: when from lies after to, BETWEEN matches nothing and the period is
// empty.
void checkPeriod(const LedgerPeriod& period)
{
    if (!period.from.isValid() || !period.to.isValid())
        throw FinanceError(QStringLiteral("Lütfen geçerli bir işlem tarihi aralığı giriniz."));
}

FilteredSelect generalExpenses(const LedgerPeriod& period)
{
    return generalRows(QStringLiteral("BORC"), period);
}

FilteredSelect generalIncome(const LedgerPeriod& period)
{
    return generalRows(QStringLiteral("ODEME"), period);
}

// Goes by the date of payment, unlike the general rows, which go by ISLEMTAR; a payment without
// ODEMETARIHI does not appear. The join with KART leaves out rows that belong to no card.
FilteredSelect memberPayments(const LedgerPeriod& period)
{
    return {QStringLiteral(
                "SELECT O.*, T.ACIKLAMA AS TURACIKLAMA, K.CARIKODU, K.ADI, K.SOYADI, K.GRUBU FROM ODEME O "
                "JOIN %1 T ON T.TURAD = O.ODEMETURU JOIN KART K ON K.SIRA = O.KARTID "
                "WHERE O.ODEMETARIHI BETWEEN :P1 AND :P2 ORDER BY O.ODEMETARIHI, O.SIRA")
                .arg(PaymentKinds::oneRowPerCode()),
            periodParameters(period)};
}

FilteredSelect duesLines(const LedgerPeriod& period)
{
    QVariantMap parameters = periodParameters(period);
    parameters.insert(QStringLiteral("ODENEN"), QStringLiteral("Ödenen"));
    return {QStringLiteral("SELECT H.*, K.CARIKODU, K.ADI, K.SOYADI, K.GRUBU ") + kMemberLines +
                QStringLiteral(" AND H.ISLEMTUR = :ODENEN ORDER BY H.ISLEMTARIHI, H.AY, K.CARIKODU, K.GRUBU, "
                               "H.SIRAKOD"),
            parameters};
}

// The list functions do not check the period themselves, so it is checked here before the first
// query.
LedgerTotals totals(yt::db::Transaction& transaction, const LedgerPeriod& period)
{
    checkPeriod(period);
    const QVariantMap p = periodParameters(period);
    const QString interestKind = QString::fromLatin1(PaymentKinds::kLateInterestCode);
    QVariantMap dues = p;
    dues.insert(QStringLiteral("BORC"), QStringLiteral("Borç"));
    dues.insert(QStringLiteral("FAIZ"), interestKind);
    QVariantMap interest = p;
    interest.insert(QStringLiteral("ODENEN"), QStringLiteral("Ödenen"));
    interest.insert(QStringLiteral("FAIZ"), interestKind);
    LedgerTotals t;
    // Dues and interest exclude each other by the kind: a paid line of 100 of an ordinary kind
    // counts in dues, one of 5 of the late interest kind in interest. Dues add the column ODENEN,
    // interest the column TUTAR. A line with NULL in ISLEMTUR or ODEMETURU fails the <> tests and
    // counts in neither.
    t.dues = sumOf(transaction,
                   QStringLiteral("SELECT H.ODENEN ") + kMemberLines +
                       QStringLiteral(" AND H.ISLEMTUR <> :BORC AND H.ODEMETURU <> :FAIZ"),
                   dues, QStringLiteral("ODENEN"));
    t.interest = sumOf(transaction,
                       QStringLiteral("SELECT H.TUTAR ") + kMemberLines +
                           QStringLiteral(" AND H.ISLEMTUR = :ODENEN AND H.ODEMETURU = :FAIZ"),
                       interest, QStringLiteral("TUTAR"));
    t.expenses = sumOf(transaction, generalExpenses(period).sql, p, QStringLiteral("TUTAR"));
    t.income = sumOf(transaction, generalIncome(period).sql, p, QStringLiteral("TUTAR"));
    return t;
}

} // namespace yt::finance::BusinessLedger
