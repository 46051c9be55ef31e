#pragma once

#include "passage/passagerules.h"
#include "passage/passagetypes.h"

#include <memory>
#include <optional>

namespace yt::db
{
class Query;
class Transaction;
} // namespace yt::db

// The statements of the passage decision, prepared once and reused for every record of an engine pass.
// Every look-up is served by an index and costs the same however many passages the person has; count()
// tells how many statements ran.
namespace yt::passage
{

class PassageTotals;

// What the day's quantity and the used credits count.
enum class PassageCounting {
    Engine, // the day's granted and counted passages of the meal; every granted passage for the credits
    Replay  // every entry of the meal on the day, whatever its decision; every row of the person for the
            // credits
};

class PassageQueries final : public PassageFacts
{
public:
    explicit PassageQueries(db::Transaction& transaction, PassageCounting counting = PassageCounting::Engine);
    ~PassageQueries() override;

    // The card holder with this terminal user number (the first by key when several share it).
    std::optional<CardHolder> cardHolder(qint64 userNumber);

    std::optional<MealEntitlement> dateRangeEntitlement(const CardHolder& holder, const QDate& date,
                                                        const QTime& time, bool toExitBound) override;
    std::optional<MealEntitlement> weeklyEntitlement(const CardHolder& holder, const QString& weekday,
                                                     const QDate& date, const QTime& time) override;
    GroupOccupancy occupancy(const QString& group, const QDate& date, const QString& meal) override;
    // The device group's SAYI alone (0 when the group does not exist).
    int capacity(const QString& group);
    CreditAccount creditAccount(const CardHolder& holder, const QDate& today) override;
    PeriodBalance periodBalance(const CardHolder& holder, const QDate& today);

    // Takes the next ISLEM.SIRAKOD and inserts the row under it, then settles the person's totals
    // (PassageTotals::settle); returns the key.
    int insert(PassageRow& row);

    // The used credits of a person on credits: the rows the counting takes, of any date and meal.
    int usedCredits(const CardHolder& holder);

    // Statements run so far (each one a round trip to the database).
    qint64 count() const;

private:
    // Runs a prepared statement; true when it yields a row, which is then current.
    bool run(db::Query& q);

    struct Statements;
    std::unique_ptr<Statements> m;
    std::unique_ptr<PassageTotals> m_totals;
    db::Transaction& m_transaction;
    PassageCounting m_counting;
    qint64 m_count = 0;
};

} // namespace yt::passage
