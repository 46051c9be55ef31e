#pragma once

#include <QString>
#include <QVariant>

namespace yt::db
{
class Transaction;
}

namespace yt::finance
{

// The payment kinds (TURTANIM). A kind is named by its code TURAD: the entry windows store the code in
// ODEMETURU of BORC and ODEME rows, and statements and ledgers join their rows to the kind by it.
namespace PaymentKinds
{

// The late-interest kind of the accrual.
inline constexpr auto kLateInterestCode = "25";

// Whether a kind other than the row with key `ownKey` (null: none) already holds the code.
bool codeTaken(yt::db::Transaction& transaction, const QString& code, const QVariant& ownKey);

// Refuses a code that another kind holds (FinanceError): a second kind with the same code would make
// every join on the code count a debt or a payment twice.
void checkCode(yt::db::Transaction& transaction, const QString& code, const QVariant& ownKey);

// The kinds for a join, one row per code (TURAD, ACIKLAMA, TIPI, RENGI, HESAPKODU, HESAPADI), so that a
// file whose table already repeats a code still counts each finance row once:
//   "... JOIN " + PaymentKinds::oneRowPerCode() + " T ON T.TURAD = BORC.ODEMETURU"
QString oneRowPerCode();

} // namespace PaymentKinds

} // namespace yt::finance
