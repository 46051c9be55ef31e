#pragma once

#include "finance/reportfilter.h"
#include "platform/sys/decimal.h"

#include <QDate>

namespace yt::db
{
class Transaction;
}

namespace yt::finance
{

// The business ledger's period, P1 to P2, both days included.
struct LedgerPeriod {
    QDate from;
    QDate to;
};

// The four sums of a period and what remains.
struct LedgerTotals {
    yt::sys::Decimal dues;     // "Toplam Aidat": paid on the members' statement lines, late interest apart
    yt::sys::Decimal interest; // "Toplam Gecikme Faizi": late interest paid (payment lines of kind "25")
    yt::sys::Decimal expenses; // "Toplam Genel Gider"
    yt::sys::Decimal income;   // "Toplam Genel Gelir"

    // "Kalan"
    yt::sys::Decimal remaining() const { return dues + income + interest - expenses; }
};

// The lists and sums of the business ledger, the detailed ledger and the balance book. Rows of an undefined
// payment kind drop out of the lists and sums of BORC and ODEME (each row once, whatever repeats in the
// kinds); the statement lines (TAHAKKUK) count as the last accrual left them.
namespace BusinessLedger
{

// The period's dates, refused (FinanceError) when either is no date.
void checkPeriod(const LedgerPeriod& period);

// General expenses: BORC rows of no member (KARTID 0) dated (ISLEMTAR) in the period, by date. Every BORC
// column, and TURACIKLAMA, the kind's name.
FilteredSelect generalExpenses(const LedgerPeriod& period);
// General income: the same over ODEME.
FilteredSelect generalIncome(const LedgerPeriod& period);
// The members' payments paid (ODEMETARIHI) in the period, by that date: every ODEME column, TURACIKLAMA,
// and the member's CARIKODU, ADI, SOYADI, GRUBU.
FilteredSelect memberPayments(const LedgerPeriod& period);
// The members' payment lines of the statements ("Ödenen") dated in the period, by date, month, member
// number and programme: every TAHAKKUK column and the member's CARIKODU, ADI, SOYADI, GRUBU.
FilteredSelect duesLines(const LedgerPeriod& period);

// The period's sums, exact.
LedgerTotals totals(yt::db::Transaction& transaction, const LedgerPeriod& period);

} // namespace BusinessLedger

} // namespace yt::finance
