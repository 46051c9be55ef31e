#pragma once

#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

namespace yt::db
{
class Transaction;
}

// Meals (OGUNTANIM): a serving with its entry window, exit bound, price tiers and group. Entitlements
// and passages name a meal by its name.
namespace yt::cardholders
{

// GRUBU of a meal; a new meal starts in the first.
const QStringList& mealGroups(); // "SABAH", "ÖĞLE", "AKŞAM", "GECE"
inline const QString kNewMealGroup = QStringLiteral("SABAH");
// How prices are shown.
inline const QString kPriceFormat = QStringLiteral(",0.00;-,0.00");

// The hours of a meal as its window shows them.
struct MealHours {
    QString meal; // OGUNADI
    std::optional<QTime> start, end, exit;
};

// Sets BASSAAT, then BITSAAT, then CIKIS of every date-range entitlement (HAKEDIS) of the meal to the
// given hours; weekly entitlements and prices stay. Returns how many entitlements name the meal.
int pushMealHours(yt::db::Transaction& transaction, const MealHours& hours);

} // namespace yt::cardholders
