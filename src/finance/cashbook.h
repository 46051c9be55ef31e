#pragma once

#include "platform/sys/decimal.h"

#include <QDate>
#include <QList>
#include <QString>

namespace yt::db
{
class Transaction;
}

namespace yt::finance
{

// What the cash book's search page holds; an empty field applies no condition, the dates only when both are
// given.
struct CashBookFilter {
    QDate from, to;      // "İşlem Tarihi"
    QString group;       // "Grubu": the member's programme (KART.GRUBU); the dues only
    QString paymentType; // "Ödeme Tipi": ODEMETIPI of the rows
};

// One payment kind's line of a part of the cash book.
struct CashBookLine {
    QString code;              // "Türü"
    QString name;              // "Ödeme Adı"
    yt::sys::Decimal paid;     // "Ödenen": paid on the statement lines (general rows: their sum)
    yt::sys::Decimal interest; // "Faiz": late interest paid
    yt::sys::Decimal amount() const { return paid + interest; } // "Tutar"
};

// The cash book of the period: what came in as dues and late interest, general expenses and income, each per
// payment kind. Late interest counts once, as it is paid: the payment lines of the late-interest kind are its
// "Faiz"; interest charged on a statement and not paid is no cash.
struct CashBook {
    QList<CashBookLine> dues;     // "AİDAT GELİRLERİ", by kind name
    QList<CashBookLine> expenses; // "GENEL GİDERLER", by kind code and name
    QList<CashBookLine> incomes;  // "GENEL GELİRLERİ", by kind name

    yt::sys::Decimal duesPaid() const;     // "Aidat Gelirleri Toplamı"
    yt::sys::Decimal duesInterest() const; // "Aidat Faiz Toplamı"
    yt::sys::Decimal expenseTotal() const; // "Genel Gider Toplamı"
    yt::sys::Decimal incomeTotal() const;  // "Genel Gelir Toplamı"
    // "Toplam Kalan Tutar"
    yt::sys::Decimal remaining() const
    {
        return duesPaid() + duesInterest() - expenseTotal() + incomeTotal();
    }

    // Reads the statement lines as the last accrual left them and the general rows of defined kinds.
    static CashBook read(yt::db::Transaction& transaction, const CashBookFilter& filter);
};

} // namespace yt::finance
