#pragma once

#include "finance/debtrules.h"

#include <QString>

namespace yt::db
{
class Dataset;
class Transaction;
} // namespace yt::db

namespace yt::finance
{

class AmountRuleLink;

// The steps of the member debt window on one member's BORC rows, free of widgets. The rows dataset is
// the window's; every step that writes commit-retains the shared transaction as the window's bar does.
// Only the member's own rows are ever changed or deleted.
class MemberDebts
{
public:
    MemberDebts(yt::db::Dataset& rows, QString operatorCode)
        : m_rows(rows), m_operator(std::move(operatorCode))
    {
    }

    // Opens the member's debts in the order of their transaction dates; a member without debts gets a new
    // one at once. The amount rule follows every change of price, rate or currency from then on.
    void open(int member);
    // "Yeni Kayıt": a new debt after the last, dated today, due the 15th of this month, "Nakit", "TL",
    // "Borç", the next key of the whole table and the operator's rate; not posted.
    void newDebt();
    // "Kaydet": posts the current debt (editing a browsed one first) and tells so. A debt without a price
    // is refused (FinanceError) and stays as it is.
    void save();
    // "Sil": the shared question; on "Yes" the debt chosen when it was asked is deleted.
    bool remove();
    // "Dağıtım": books the instalments of the plan as new debts of the member, all or none.
    void distribute(const InstalmentPlan& plan);

    // The member's debt total over the rows shown (a sum of TUTAR), exact.
    yt::sys::Decimal total() const;
    // The rate of the operator row: FAIZORANI rounded to a whole number.
    double operatorRate() const;

    int member() const { return m_member; }

private:
    int nextKey() const;

    yt::db::Dataset& m_rows;
    QString m_operator;
    int m_member = 0;
    AmountRuleLink* m_amountRule = nullptr; // a child of the rows
};

} // namespace yt::finance
