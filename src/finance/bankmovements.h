#pragma once

#include "platform/sys/decimal.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>

namespace yt::db
{
class Transaction;
}

namespace yt::finance
{

// One movement of money into or out of a bank account: a row of BANKAHAREKET. What a writer leaves
// empty is not set (NULL).
struct BankMovement {
    QString bank;         // BANKANO: the bank's number (BANKA.BANKANO)
    QDate date;           // ODETAR
    bool incoming = true; // ISLEMTIPI "Giriş" with the amount in BORCTUTAR, else "Çıkış" with ALACAKTUTAR
    yt::sys::Decimal amount; //
    QVariant member;         // KARTID: the member's key, 0 for general income and expense; null: not set
    QString kindName;        // ACIKLAMA: "Ödeme Adı"
    QString name;            // ADSOYAD: whose money (a member's name or "GENEL ÖDEME")
    QString receipt;         // DEKONT: "Dekont No"
    QString currency;        // PARABIRIMI
};

// A bank's figures summed over all its movements, whatever their currency, exactly.
struct BankFigures {
    yt::sys::Decimal in;  // the sum of BORCTUTAR
    yt::sys::Decimal out; // the sum of ALACAKTUTAR
    yt::sys::Decimal balance() const { return in - out; }
};

// The journal of a bank's movements, for every window that sends money to a bank or takes it out.
//
//   // a new general income sent to bank "B1":
//   BankMovement m{.bank = "B1", .date = islemTar, .amount = tutar, .member = 0,
//                  .kindName = odemeAd, .name = BankMovements::kGenelOdeme};
//   BankMovements::postOnce(tr, "ODEME", rows.rowKey(rows.currentRow()), m);
namespace BankMovements
{

inline constexpr auto kIn = "Giriş";
inline constexpr auto kOut = "Çıkış";
inline constexpr auto kGenelOdeme = "GENEL ÖDEME";

// The direction's text: kIn or kOut.
QString direction(bool incoming);

// Refuses (FinanceError, naming the field) a movement whose texts are longer than the columns of this
// database; run it before anything of a booking is written.
void check(yt::db::Transaction& transaction, const BankMovement& movement);

// Writes the movement with the next key (the largest SIRA + 1, 1 in an empty table) after checking it;
// returns the key. Nothing is written when the check refuses it.
int add(yt::db::Transaction& transaction, const BankMovement& movement);

// Sends a stored row to the bank: a member payment, a general income (ODEME) or a general expense
// (BORC) named by its RDB$DB_KEY. Its ODEDI becomes 1 and the movement is written, both or neither, and
// only while ODEDI is not 1 yet, so a row is posted once however often this runs: from the same window, a
// window opened again or another workstation. Returns whether a movement was written (false: the row had
// been posted already). A row that no longer exists throws FinanceError.
bool postOnce(yt::db::Transaction& transaction, const QString& table, const QByteArray& rowKey,
              const BankMovement& movement);

// The figures of the bank whose number is `bank`: its movements are those with that BANKANO.
BankFigures figures(yt::db::Transaction& transaction, const QString& bank);

} // namespace BankMovements

} // namespace yt::finance
