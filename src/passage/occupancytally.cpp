#include "passage/occupancytally.h"

#include "passage/passagequeries.h"
#include "passage/passagetexts.h"
#include "platform/db/textcompare.h"

namespace yt::passage
{

DayOccupancy::Key DayOccupancy::key(const QString& group, const QString& meal)
{
    return {db::withoutTrailingBlanks(group), db::withoutTrailingBlanks(meal)};
}

std::optional<int> DayOccupancy::inside(const QString& group, const QDate& date, const QString& meal) const
{
    if (date != m_date)
        return std::nullopt;
    const auto found = m_inside.find(key(group, meal));
    return found == m_inside.end() ? std::nullopt : std::optional<int>(found->second);
}

void DayOccupancy::remember(const QString& group, const QDate& date, const QString& meal, int inside)
{
    if (date != m_date) {
        m_inside.clear();
        m_date = date;
    }
    m_inside[key(group, meal)] = inside;
}

void DayOccupancy::stored(const PassageRow& row)
{
    ++m_uncommitted;
    // The rows the count takes: the day's counted entries and exits of the group's meal.
    // An empty text is stored as NULL, which no count takes.
    if (row.counted != kTrue || !row.date || *row.date != m_date || row.terminalGroup.isEmpty() ||
        row.mealName.isEmpty())
        return;
    const int step = row.direction == kEntry ? 1 : row.direction == kExit ? -1 : 0;
    const auto found = m_inside.find(key(row.terminalGroup, row.mealName));
    if (found != m_inside.end())
        found->second += step;
}

void DayOccupancy::committed()
{
    m_unseen += m_uncommitted;
    m_uncommitted = 0;
}

void DayOccupancy::forget()
{
    m_inside.clear();
    m_uncommitted = 0;
}

void DayOccupancy::eventPosted(int count)
{
    if (count <= m_unseen) {
        m_unseen -= count;
        return;
    }
    // Someone else stored or deleted a passage. Postings of our own rows still on their way then
    // only make the counts be read once more.
    m_inside.clear();
    m_unseen = 0;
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
    if (const std::optional<int> inside = m_counts.inside(group, date, meal))
        return {m_database.capacity(group), *inside};
    const GroupOccupancy counted = m_database.occupancy(group, date, meal);
    m_counts.remember(group, date, meal, counted.inside);
    return counted;
}

} // namespace yt::passage
