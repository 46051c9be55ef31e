#pragma once

#include "platform/sys/decimal.h"

#include <QObject>
#include <QString>

namespace yt::db
{
class Dataset;
class Transaction;
} // namespace yt::db

namespace yt::finance
{

struct InstalmentPlan;

// What the member debt and payment windows share over their rows (BORC and ODEME).

// Keeps the current row's TUTAR by the amount rule (debtAmount) while its price (FIYATI), rate (KUR) or
// currency (PARABIRIMI) changes; a browsed row is put into edit state first. Lives as long as the rows.
class AmountRuleLink : public QObject
{
    Q_OBJECT
public:
    explicit AmountRuleLink(yt::db::Dataset& rows);

private:
    void apply(const QString& field);

    yt::db::Dataset& m_rows;
    bool m_applying = false;
};

// The chosen operator's KOOPERATIF row (BLGLKODU = operatorCode) for a window's dataset, named "IBKOOP" so
// that the window's templates find it; not opened.
void setUpOperatorRow(yt::db::Dataset& row, const QString& operatorCode);

// The late-interest rate a new row copies from the operator row BLGLKODU = operatorCode: FAIZORANI rounded
// to a whole number; 0 when there is no such row.
double operatorRate(yt::db::Transaction& transaction, const QString& operatorCode);

// The member ledger's two tables.
enum class Ledger {
    Debts,    // BORC, TUR "Borç"
    Payments, // ODEME, TUR "Alacak"
};

// Books the instalments of a plan as the member's rows of the ledger, all or none (one savepoint), with
// the next keys of the whole table: dated (and due, and for payments paid) on each instalment's date,
// the plan's kind, currency, rate and text, the operator's rate; the plan's payment type is a debt's
// ISLEMTUR and a payment's DEKONTNO (a payment's ISLEMTUR is "Nakit"). Not committed. The plan is checked
// whole first (FinanceError).
void bookInstalments(yt::db::Transaction& transaction, Ledger ledger, int member, const InstalmentPlan& plan,
                     double rate);

// The sum of a money column over the rows the dataset has fetched, exact.
yt::sys::Decimal fetchedTotal(const yt::db::Dataset& rows, const QString& field);

} // namespace yt::finance
