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

// The steps of the member payment window on one member's ODEME rows, free of widgets. The rows dataset
// is the window's; every step that writes commit-retains the shared transaction as the window's bar
// does. Only the member's own rows are ever changed or deleted.
class MemberPayments
{
public:
    MemberPayments(yt::db::Dataset& rows, QString operatorCode)
        : m_rows(rows), m_operator(std::move(operatorCode))
    {
    }

    // Opens the member's payments in the order of their payment dates, each with the month of its payment
    // date (AY) and its kind's name (ODEMEADI); a member without payments gets a new one at once. The
    // amount rule follows every change of price, rate or currency from then on.
    void open(int member);
    // "Yeni Kayıt": a new payment after the last, dated and paid today, due the 15th of this month,
    // "Nakit", "TL", "Alacak", the next key of the whole table and the operator's rate; its receipt number
    // stays empty. Not posted.
    void newPayment();
    // "Kaydet": stores the current payment and tells so.
    void save();
    // Stores the current payment if it is being typed, after the checks of "Kaydet": a payment without a
    // price or a payment date, or in another currency without a rate, is refused (FinanceError) and stays
    // as it is. Returns whether there is a stored current payment.
    bool storeCurrent();
    // Before a step that reads the stored payments: a new payment nothing was typed into is dropped,
    // anything else being typed is stored as storeCurrent() does.
    void storeTyped();
    // "Sil": the shared question; on "Yes" the payment chosen when it was asked is deleted.
    bool remove();
    // The button of "Makbuz No": the largest receipt number of all payments and incomes plus 1 (1 when
    // there is none) into the current payment.
    void fillReceiptNumber();
    // The button of "Bankaya Gönderildi": a payment that names a bank and is not sent yet is stored,
    // marked as sent and gets its one bank movement ("Giriş", the payment date, the amount and currency,
    // the kind's name and the member's name), together; tells "Bankaya Yatırıldı". Does nothing for a
    // payment without a bank or one sent before. Returns whether a movement was written.
    bool postToBank();
    // "Dağıtım": books the instalments of the plan as new payments of the member, all or none.
    void distribute(const InstalmentPlan& plan);

    // The member's payment total over the rows shown (a sum of TUTAR), exact.
    yt::sys::Decimal total() const;
    int member() const { return m_member; }
    // The member's first name, a blank and the surname.
    QString memberName() const;

private:
    yt::db::Dataset& m_rows;
    QString m_operator;
    int m_member = 0;
    AmountRuleLink* m_amountRule = nullptr; // a child of the rows
};

} // namespace yt::finance
