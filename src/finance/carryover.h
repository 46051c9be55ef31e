#pragma once

#include "platform/sys/decimal.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

namespace yt::db
{
class Transaction;
}

namespace yt::finance
{

// What the operator typed for the carry-over.
struct CarryOverInput {
    QDate date;          // "Devir Tarihi": the opening rows' dates
    QString kind;        // "Ödeme Türü": a TURTANIM code
    QString description; // "Açıklama"
};

// The opening row of one card holder: a debt of the balance above 0, a credit of what was overpaid
// (0 for a settled member or one without statement lines).
struct OpeningRow {
    int member = 0;
    bool debt = false;
    yt::sys::Decimal amount;
};

// What the carry-over will replace and write, for the operator's confirmation.
struct CarryOverPlan {
    QList<OpeningRow> rows;     // one per card holder of the working file, in key order
    int memberDebts = 0;        // BORC rows of members that go
    int memberPayments = 0;     // ODEME rows of members that go
    int debtRows = 0;           // opening debts written
    int creditRows = 0;         // opening credits written
    yt::sys::Decimal debtTotal; // their sums
    yt::sys::Decimal creditTotal;
    // Previous balances other than 0 of keys that are no card holder here: they are not carried.
    int balancesWithoutCard = 0;
};

// The question the operator answers before the carry-over: the previous period's file and its last
// accrual, the members' rows that go and the opening rows that are written.
QString carryOverQuestion(const CarryOverPlan& plan, const QString& previousFile, QDate previousAccrual);

// The year-end carry-over on the working file: every member's debts and payments (BORC and ODEME rows with
// KARTID other than 0) are replaced by one opening row per card holder carrying the member's balance from
// the previous period. General income and expense (KARTID 0) stay.
//
//   CarryOver carry(*dm->Tr1, settingsRate);
//   carry.check(input);
//   const CarryOverPlan plan = carry.plan(previous->balances());
//   ... confirmation ...
//   carry.apply(plan, input);
class CarryOver
{
public:
    // The rate the opening rows copy (the settings record's FAIZORANI, as stored).
    CarryOver(yt::db::Transaction& transaction, const QVariant& faizOrani);

    // Refuses (FinanceError) a date that is no date, no kind or a kind that is not defined, a text longer
    // than the rows' column.
    void check(const CarryOverInput& input) const;
    CarryOverPlan plan(const QHash<int, yt::sys::Decimal>& balances) const;
    // Deletes the members' rows and writes the opening rows in one step: any failure undoes all of it and
    // the working file stays as it was; committed (retaining) once at the end.
    void apply(const CarryOverPlan& plan, const CarryOverInput& input);

    // The column size of ACIKLAMA in BORC and ODEME.
    static constexpr int kDescriptionLength = 100;

private:
    yt::db::Transaction& m_transaction;
    double m_rate;
};

} // namespace yt::finance
