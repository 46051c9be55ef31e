#pragma once

#include "passage/passagerules.h"

#include <QString>

#include <map>
#include <tuple>

// The device groups' counts of one engine pass kept in memory. Counting a group's passages of a day's
// meal visits every row that counts, so deciding a backlog of n records through the database costs in
// the order of n * n row visits; here each group, date and meal is counted once per pass and then moved
// by the rows the pass stores. Every other fact is asked of the database each time. Passages that
// another workstation stores meanwhile are seen at the next pass.
namespace yt::passage
{

class OccupancyTally final : public PassageFacts
{
public:
    explicit OccupancyTally(PassageFacts& database) : m_database(database) {}

    std::optional<MealEntitlement> dateRangeEntitlement(const CardHolder& holder, const QDate& date,
                                                        const QTime& time, bool toExitBound) override;
    std::optional<MealEntitlement> weeklyEntitlement(const CardHolder& holder, const QString& weekday,
                                                     const QDate& date, const QTime& time) override;
    GroupOccupancy occupancy(const QString& group, const QDate& date, const QString& meal) override;
    CreditAccount creditAccount(const CardHolder& holder, const QDate& today) override;

    // A row now stored in the transaction.
    void stored(const PassageRow& row);
    // The transaction dropped rows stored since the last commit: count again from the database.
    void forget() { m_counts.clear(); }

private:
    // Group and meal as the database compares them.
    using Key = std::tuple<QString, QDate, QString>;
    static Key key(const QString& group, const QDate& date, const QString& meal);

    PassageFacts& m_database;
    std::map<Key, GroupOccupancy> m_counts;
};

} // namespace yt::passage
