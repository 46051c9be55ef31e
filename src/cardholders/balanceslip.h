#pragma once

#include <QString>

namespace yt::db
{
class Transaction;
}

namespace yt::cardholders
{

// What the record window's balance page shows, as text.
struct BalanceSlipTexts {
    QString loaded, spent, remaining;
};

// "Fiş Yazdır": the balance slip of card holder `key` (its name read by the key), under the settings
// record's title (dm.IBKOOP, as the meal ticket and the lists), printed at once on the default printer
// with the three texts as they stand. A failure of the template or the printer is a
// yt::report::ReportError.
void printBalanceSlip(yt::db::Transaction& transaction, double key, const BalanceSlipTexts& texts);

} // namespace yt::cardholders
