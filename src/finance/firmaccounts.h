#pragma once

#include "platform/sys/decimal.h"

#include <QString>

namespace yt::db
{
class Transaction;
}

namespace yt::finance
{

// The current accounts of the firms (CARI) that the business owes money to. A firm's debts are its
// invoices (CARIKART rows whose CARINO is the firm's key as text); its paid side is the general
// expenses booked to it and marked paid (BORC rows with KARTID 0, ODEME "Ödendi", CARINO the firm's
// key). Both are chosen by the firm's key, so a renamed firm keeps its payments and two firms of one
// title keep theirs apart. Sums are exact and taken afresh every time.
namespace FirmAccounts
{

inline constexpr auto kPaid = "Ödendi";

// The firm's key as the rows that refer to it hold it: the whole number, "3".
QString keyText(double firm);

struct Totals {
    yt::sys::Decimal debts;                                   // "Toplam Borç"
    yt::sys::Decimal paid;                                    // "Toplam Ödenen"
    yt::sys::Decimal balance() const { return debts - paid; } // "Kalan"
};
Totals totalsOf(yt::db::Transaction& transaction, double firm);

// The firm's debts by date, with their row key RDB$DB_KEY (the table has none of its own); parameter
// :CARINO = keyText(firm).
QString debtsSelect();
// The firm's paid expenses by date (every BORC column); parameter :CARINO = keyText(firm).
QString paymentsSelect();

// The next firm key: the largest BLRSKODU + 1, 1 for the first firm.
double nextKey(yt::db::Transaction& transaction);

// Refuses (FinanceError) to delete a firm that still has debts or paid expenses: they would stay behind
// with no firm to show them.
void checkDeletable(yt::db::Transaction& transaction, double firm);

// Fills the work table of the firm debt-paid list (CARIDURUM) anew, one row per firm with its debts,
// paid sum and balance, all or nothing; returns the number of firms.
int rebuildStatusList(yt::db::Transaction& transaction);

} // namespace FirmAccounts

} // namespace yt::finance
