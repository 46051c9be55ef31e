/*
 * Holds the row logic shared by the debt and payment ledgers: keeping TUTAR in step with its
 * inputs, reading the operator's row and rate, booking instalment plans and summing a column.
 * AmountRuleLink works on the dataset's current row through its change signal, whereas
 * bookInstalments() inserts straight into the table, so a caller has to refresh its dataset to see
 * the new rows. Committing is left to the caller.
 */
#include "finance/ledgerrows.h"

#include "finance/debtrules.h"
#include "finance/operatorrow.h"
#include "platform/db/dataset.h"
#include "platform/db/keys.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace yt::finance
{

using yt::sys::Decimal;

// The dataset is also the QObject parent, so it deletes the link and the reference cannot outlast
// it.
AmountRuleLink::AmountRuleLink(yt::db::Dataset& rows) : QObject(&rows), m_rows(rows)
{
    connect(&rows, &yt::db::Dataset::fieldChanged, this, &AmountRuleLink::apply);
}

void AmountRuleLink::apply(const QString& field)
{
    const QString f = field.toUpper();
    // Changes to other fields, TUTAR among them, are ignored. The flag also stops signals raised
    // by the edit and the write below from starting a second calculation.
    if (m_applying ||
        (f != QLatin1String("FIYATI") && f != QLatin1String("KUR") && f != QLatin1String("PARABIRIMI")))
        return;
    m_applying = true;
    if (m_rows.state() == yt::db::Dataset::State::Browse)
        m_rows.edit();
    m_rows.setValue(QStringLiteral("TUTAR"),
                    debtAmount(m_rows.value(QStringLiteral("PARABIRIMI")).toString(),
                               m_rows.value(QStringLiteral("FIYATI")), m_rows.value(QStringLiteral("KUR")))
                        .toDouble());
    m_applying = false;
}

void setUpOperatorRow(yt::db::Dataset& row, const QString& operatorCode)
{
    row.setObjectName(QStringLiteral("IBKOOP"));
    row.setTable(QStringLiteral("KOOPERATIF"));
    row.setFilter(QStringLiteral("BLGLKODU = :KOD"));
    row.setParameter(QStringLiteral("KOD"), operatorKey(operatorCode));
}

double operatorRate(yt::db::Transaction& transaction, const QString& operatorCode)
{
    yt::db::Query q(transaction,
                    QStringLiteral("SELECT FIRST 1 FAIZORANI FROM KOOPERATIF WHERE BLGLKODU = :KOD"));
    q.bindValue(QStringLiteral("KOD"), operatorKey(operatorCode));
    q.execute();
    // An operator without a row gives 0, so a new ledger row can still be filled.
    return q.next() ? wholeRate(q.value(0)) : 0.0;
}

void bookInstalments(yt::db::Transaction& transaction, Ledger ledger, int member, const InstalmentPlan& plan,
                     double rate)
{
    // Worked out before the savepoint is opened, so a refused plan throws with nothing written.
    const QList<Instalment> instalments = instalmentsOf(plan);
    const bool payments = ledger == Ledger::Payments;
    const QString table = payments ? QStringLiteral("ODEME") : QStringLiteral("BORC");
    // Leaving this scope by an exception before release() undoes the rows already inserted, which
    // is what makes the booking all or none.
    yt::db::SavepointScope booking(transaction, QStringLiteral("TAKSIT_DAGITIM"));
    yt::db::Query insert(
        transaction,
        payments ? QStringLiteral(
                       "INSERT INTO ODEME (SIRA, ISLEMTAR, VADETAR, ODEMETARIHI, KARTID, TUTAR, FIYATI, "
                       "KUR, ISLEMTUR, DEKONTNO, ACIKLAMA, PARABIRIMI, TUR, ODEMETURU, ORAN) VALUES "
                       "(:SIRA, :TARIH, :TARIH, :TARIH, :KARTID, :TUTAR, :FIYATI, :KUR, 'Nakit', "
                       ":TIPI, :ACIKLAMA, :PARABIRIMI, 'Alacak', :ODEMETURU, :ORAN)")
                 : QStringLiteral("INSERT INTO BORC (SIRA, ISLEMTAR, VADETAR, KARTID, TUTAR, FIYATI, KUR, "
                                  "ISLEMTUR, ACIKLAMA, PARABIRIMI, TUR, ODEMETURU, ORAN) VALUES "
                                  "(:SIRA, :TARIH, :TARIH, :KARTID, :TUTAR, :FIYATI, :KUR, :TIPI, "
                                  ":ACIKLAMA, :PARABIRIMI, 'Borç', :ODEMETURU, :ORAN)"));
    // The highest key is read once and then counted up: if it yields 41, three instalments get 41,
    // 42 and 43.
    int key = int(yt::db::maxPlusOne(transaction, table, QStringLiteral("SIRA")));
    for (const Instalment& instalment : instalments) {
        insert.bindValue(QStringLiteral("SIRA"), key++);
        // One value fills each :TARIH in the statement: two date columns for a debt, three for a
        // payment.
        insert.bindValue(QStringLiteral("TARIH"), instalment.date);
        insert.bindValue(QStringLiteral("KARTID"), member);
        insert.bindValue(QStringLiteral("TUTAR"), instalment.amount.toDouble());
        insert.bindValue(QStringLiteral("FIYATI"), instalment.price.toDouble());
        // A TL row stores a typed null as its rate, not 0 or 1; other currencies store the plan's
        // rate.
        insert.bindValue(QStringLiteral("KUR"), plan.currency == QLatin1String("TL")
                                                    ? QVariant(QMetaType(QMetaType::Double))
                                                    : QVariant(plan.rate.toDouble()));
        insert.bindValue(QStringLiteral("TIPI"), plan.paymentType);
        insert.bindValue(QStringLiteral("ACIKLAMA"), plan.description);
        insert.bindValue(QStringLiteral("PARABIRIMI"), plan.currency);
        insert.bindValue(QStringLiteral("ODEMETURU"), plan.kind);
        insert.bindValue(QStringLiteral("ORAN"), rate);
        insert.execute();
    }
    booking.release();
}

Decimal fetchedTotal(const yt::db::Dataset& rows, const QString& field)
{
    Decimal sum;
    const int index = rows.fieldIndex(field);
    // A field the dataset does not have gives index -1, so the loop is skipped and the sum stays
    // at its initial value.
    for (int row = 0; index >= 0 && row < rows.fetchedRows(); ++row)
        sum += Decimal::fromVariant(rows.valueAt(row, index));
    return sum;
}

} // namespace yt::finance
