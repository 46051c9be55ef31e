#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

namespace yt::db
{
class Transaction;
}

// The rows that give a card holder meal rights, credits and money. Each names its card holder by
// KARTID = KART.SIRA and its meal by OGUNADI = OGUNTANIM.OGUNADI, by value and unchecked: deleting a
// card holder or a meal leaves these rows as they are. Unset optionals are stored as NULL.
namespace yt::cardholders
{

// The four price tiers a meal hands its entitlements (TUTAR, TUTAR1, TUTAR2, TUTAR3).
struct PriceTiers {
    std::optional<double> first, second, third, later;
};

// HAKEDIS: one meal of a card holder between two dates (SIRA stays empty, GUN is not used).
struct Entitlement {
    int cardHolder = 0; // KARTID
    std::optional<QDate> from, to;
    QString meal; // OGUNADI
    std::optional<QTime> start, end, exit;
    std::optional<int> perDay; // MIKTAR
    PriceTiers prices;
};

// HHAKEDIS (a card holder's weekly plan) and YHAKEDIS (the weekly template, KARTID not used).
struct WeeklyEntitlement {
    std::optional<int> line; // SIRA
    int cardHolder = 0;      // KARTID
    QString weekday;         // GUN: "Pazartesi" ... "Pazar"
    QString meal;
    std::optional<QTime> start, end;
    std::optional<int> perDay;
    PriceTiers prices;
};

// KONTORHAKKI: credits granted on a date, valid up to TARIHB (no key column).
struct CreditGrantRow {
    int cardHolder = 0;
    QDate granted;             // TARIH
    int credits = 0;           // KONTOR
    std::optional<QDate> last; // TARIHB
};

// PARAYUKLEME: money loaded for a period (SIRA and KARTNO are not set by the program).
struct MoneyLoad {
    int cardHolder = 0;
    QString name; // ADSOYAD: first name and surname when the row is created
    std::optional<QDate> from, to;
    double amount = 0; // FIYATI
};

// The weekday names of HHAKEDIS.GUN, Monday first.
const QStringList& weekdayNames();

void insertEntitlement(yt::db::Transaction& transaction, const Entitlement& row);
// table is "HHAKEDIS" or "YHAKEDIS".
void insertWeeklyEntitlement(yt::db::Transaction& transaction, const QString& table,
                             const WeeklyEntitlement& row);
void insertCreditGrant(yt::db::Transaction& transaction, const CreditGrantRow& row);
void insertMoneyLoad(yt::db::Transaction& transaction, const MoneyLoad& row);

// A card holder's rows, in table order.
QList<Entitlement> entitlementsOf(yt::db::Transaction& transaction, int cardHolder);
QList<CreditGrantRow> creditGrantsOf(yt::db::Transaction& transaction, int cardHolder);

} // namespace yt::cardholders
