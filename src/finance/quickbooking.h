#pragma once

#include "platform/sys/decimal.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace yt::db
{
class Transaction;
}

namespace yt::finance
{

// One line of the quick payment work table (TEMPALACAK) as the booking reads it.
struct PendingPayment {
    int line = 0;       // its place in the window's list, from 1 (for the messages)
    QVariant member;    // KARTID
    QString memberName; // EVRAKNO ("Ad Soyad")
    QDate date;         // ISLEMTAR
    QString kind;       // ODEMETURU
    QString method;     // OZELKOD ("Ödeme Tipi")
    QString receipt;    // MAKBUZNO, typed as text
    QVariant amount;    // TUTAR
    QString currency;   // PARABIRIMI
    QString text;       // ACIKLAMA
    QString bank;       // BANKNO
};

// What booking one line makes: a bank movement when it names a bank, a member payment when it names a
// member (marked as sent when it has a bank too), the receipt number the payment takes.
struct QuickBookingPlan {
    bool movement = false;
    bool payment = false;
    bool sent = false;
    std::optional<int> receiptNumber;
    yt::sys::Decimal amount;
};

// The plan of one line. Refuses (FinanceError naming the line) a line that books something without an
// amount, a receipt number that is no whole number, and a line with an amount but neither a member nor
// a bank (it would book nothing and be lost). A line with nothing typed books nothing.
QuickBookingPlan quickBookingPlan(const PendingPayment& line);

// "Üyelere Aidat Dağıt": books the lines of the work table named by their RDB$DB_KEY, in the order given
// (the window's list), all or none. Every line is locked and read as stored, checked (its plan, its
// member exists, its texts fit the columns of this database) before anything is written; then each
// makes its movement and payment, and the booked lines leave the work table. A line that another
// workstation booked or deleted meanwhile, or holds locked, stops the booking before anything is
// written. Lines that another workstation added after the list was read are neither booked nor
// deleted. Throws FinanceError (a line refused) or DbError; the work table is then as it was.
void bookQuickPayments(yt::db::Transaction& transaction, const QList<QByteArray>& lines);

} // namespace yt::finance
