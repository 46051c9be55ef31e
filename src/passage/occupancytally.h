#pragma once

#include "passage/passagerules.h"

#include <QDate>
#include <QString>

#include <map>
#include <optional>
#include <tuple>

// The device groups' counts of a day's meals kept in memory. Counting a group's passages of a day's meal
// visits every row that counts, so asking the database at every record costs more the busier the day;
// here each group and meal is counted once and then moved by the rows the engines store. The counts
// last across passes for the day and are dropped when they may be wrong: a rolled-back savepoint, a new
// date, and a passage stored or deleted by anyone else (a client's manual entry, the log replay, "Satır
// Sil"), which the database event "KAYIT_DEGISTI" tells.
namespace yt::passage
{

class PassageQueries;

// The counts of one workstation's engines, kept for the day.
class DayOccupancy
{
public:
    // Counted entries minus counted exits of the group's meal on `date`, when known.
    std::optional<int> inside(const QString& group, const QDate& date, const QString& meal) const;
    // The count the database gave; counts of another day are dropped.
    void remember(const QString& group, const QDate& date, const QString& meal, int inside);
    // A row the engines stored in the transaction (not committed yet).
    void stored(const PassageRow& row);
    // The transaction committed the rows stored since the last commit.
    void committed();
    // The transaction dropped rows stored since the last commit, or the counts cannot be trusted.
    void forget();
    // The database event was posted `count` times since its last delivery. Every stored row posts it
    // once; postings beyond the rows these engines committed are another writer's.
    void eventPosted(int count);

private:
    using Key = std::tuple<QString, QString>; // group and meal as the database compares them
    static Key key(const QString& group, const QString& meal);

    QDate m_date;
    std::map<Key, int> m_inside;
    int m_uncommitted = 0; // rows stored since the last commit
    qint64 m_unseen = 0;   // rows committed whose postings have not been delivered yet
};

// The decision's facts with the device groups' counts answered from a DayOccupancy; every other fact,
// and the group's capacity, is asked of the database each time.
class OccupancyTally final : public PassageFacts
{
public:
    OccupancyTally(PassageQueries& database, DayOccupancy& counts) : m_database(database), m_counts(counts) {}

    std::optional<MealEntitlement> dateRangeEntitlement(const CardHolder& holder, const QDate& date,
                                                        const QTime& time, bool toExitBound) override;
    std::optional<MealEntitlement> weeklyEntitlement(const CardHolder& holder, const QString& weekday,
                                                     const QDate& date, const QTime& time) override;
    GroupOccupancy occupancy(const QString& group, const QDate& date, const QString& meal) override;
    CreditAccount creditAccount(const CardHolder& holder, const QDate& today) override;

private:
    PassageQueries& m_database;
    DayOccupancy& m_counts;
};

} // namespace yt::passage
