#pragma once

#include "platform/sys/decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace yt::db
{
class Transaction;
}

namespace yt::finance
{

// The member named by a hand-over key (AktifKartSira): a whole number above 0; nullopt for an unset,
// empty, "0" or non-numeric key.
std::optional<int> memberKey(const QString& aktifKartSira);
// A card holder's key (KART.SIRA, a floating-point column) as BORC and ODEME rows name it in KARTID: a
// whole number from 1 up; nullopt for a key no such row can name.
std::optional<int> ledgerKey(const QVariant& kartSira);
// The same key when a card holder has it; nullopt otherwise.
std::optional<int> cardHolderKey(yt::db::Transaction& transaction, const QString& handOverKey);

// The amount rule of a debt: in "TL" (exactly) the price, in any other currency the price times the
// rate; an empty price or rate counts as 0. Exact in decimals, not rounded.
yt::sys::Decimal debtAmount(const QString& currency, const QVariant& price, const QVariant& rate);

// The late-interest rate a new debt copies from the operator row: FAIZORANI rounded to a whole number,
// halves to even (2.5 -> 2, 3.5 -> 4); an empty rate is 0.
double wholeRate(const QVariant& faizOrani);

// The due date of a new debt: the 15th of the month of `today`.
QDate newDebtDueDate(QDate today);

// The running due date of an instalment plan as day, month and year. The step counts months as 30 days:
// day += days; month += months + day div 30; year += month div 12; month := month mod 12;
// day := day mod 30; a day of 0 is the 30th of the previous month, a month of 0 (or below) December of
// the previous year.
struct DueDay {
    int day = 0;
    int month = 0;
    int year = 0;

    static DueDay of(QDate date) { return {date.day(), date.month(), date.year()}; }
    DueDay stepped(int days, int months) const;
    // The date the instalment falls due: the day, or the last day of the month where the month is shorter
    // (the 30th of February is its 28th or 29th). The running day stays, so the next month is the 30th again.
    QDate date() const;
};

// The instalments of one plan ("Dağıtım"), as the instalment dialog hands them over.
struct InstalmentPlan {
    int count = 0;          // 1 to 999
    yt::sys::Decimal total; // the amount to split, in the plan's currency
    QDate firstDue;         // TaksitIlkVade
    int monthStep = 0;      // TaksitAyAraligi
    int dayStep = 0;        // TaksitGunAraligi
    QString kind;           // TaksitOdemeTuru, a TURTANIM code
    QString paymentType;    // TaksitIslemTuru: "Nakit", "Çek", ...
    QString currency;       // TaksitParaBirimi
    yt::sys::Decimal rate;  // the exchange rate of a currency other than "TL"
    QString description;    // TaksitAciklama

    static constexpr int kMaxCount = 999;
};

// One instalment of a plan: its date (transaction and due date), price and amount in lira.
struct Instalment {
    QDate date;
    yt::sys::Decimal price;
    yt::sys::Decimal amount;
};

// The instalments of a plan: equal prices in kuruş, the kuruş left over on the last one, so that the
// prices add up to the total exactly. Throws FinanceError with the operator's message for a plan that
// cannot be booked (count outside 1 to 999, a total of 0 or less, no kind, a rate missing for a currency
// other than "TL", steps below 0). The plan is checked whole before anything is booked.
QList<Instalment> instalmentsOf(const InstalmentPlan& plan);

} // namespace yt::finance
