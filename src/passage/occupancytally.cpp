/*
 * Answers the questions of the passage rules, handing entitlements and credit through to the
 * database and keeping occupancy counts in a map. The first request for a group, date and meal
 * fills an entry, and later ones read it. The counts stay right as long as stored() is told of the
 * rows inserted and the map is emptied when such rows are rolled back.
 */
#include "passage/occupancytally.h"

#include "passage/passagetexts.h"
#include "platform/db/textcompare.h"

namespace yt::passage
{

// Trailing blanks are cut so that "A " and "A" share one entry; otherwise a stored row could miss
// the count it belongs to.
OccupancyTally::Key OccupancyTally::key(const QString& group, const QDate& date, const QString& meal)
{
    return {db::withoutTrailingBlanks(group), date, db::withoutTrailingBlanks(meal)};
}

std::optional<MealEntitlement> OccupancyTally::dateRangeEntitlement(const CardHolder& holder,
                                                                    const QDate& date, const QTime& time,
                                                                    bool toExitBound)
{
    return m_database.dateRangeEntitlement(holder, date, time, toExitBound);
}

std::optional<MealEntitlement> OccupancyTally::weeklyEntitlement(const CardHolder& holder,
                                                                 const QString& weekday, const QDate& date,
                                                                 const QTime& time)
{
    return m_database.weeklyEntitlement(holder, weekday, date, time);
}

CreditAccount OccupancyTally::creditAccount(const CardHolder& holder, const QDate& today)
{
    return m_database.creditAccount(holder, today);
}

GroupOccupancy OccupancyTally::occupancy(const QString& group, const QDate& date, const QString& meal)
{
    const Key k = key(group, date, meal);
    const auto found = m_counts.find(k);
    if (found != m_counts.end())
        return found->second;
    const GroupOccupancy counted = m_database.occupancy(group, date, meal);
    m_counts.emplace(k, counted);
    return counted;
}

void OccupancyTally::stored(const PassageRow& row)
{
    // The rows the count takes: the day's counted entries and exits of the group's meal.
    // An empty text is stored as NULL, which no count takes.
    if (row.counted != kTrue || !row.date || row.terminalGroup.isEmpty() || row.mealName.isEmpty())
        return;
    // An entry adds one and an exit takes one away: with 12 inside, an entry gives 13 and a
    // following exit 12 again.
    const int step = row.direction == kEntry ? 1 : row.direction == kExit ? -1 : 0;
    if (step == 0)
        return;
    // A count nobody has asked for is not started here. The first request will count in the
    // database, this row included, while an entry begun at 1 would miss the earlier rows.
    const auto found = m_counts.find(key(row.terminalGroup, *row.date, row.mealName));
    if (found != m_counts.end())
        found->second.inside += step;
}

} // namespace yt::passage
