/*
 * Decides one record in a fixed sequence: person fields, direction, entitlement and then, for
 * entries only, quantity with capacity, leaving date, credits and balance. Each step may overwrite
 * the decision and reason of the step before, so the last one to decide wins and reordering them
 * changes results. The price and the wish for a gate pulse are carried along the way, and the
 * closing lines settle them and the counted flag from the decision that survived.
 */
#include "passage/passagerules.h"

#include "passage/passagetexts.h"

#include <algorithm>

namespace yt::passage
{

namespace
{

// The day's count before this passage is the index: count 0 takes prices[0], while count 5 is
// clamped to prices[3], or to prices[2] with shortTiers.
std::optional<double> tierPrice(const MealEntitlement& e, int count, bool shortTiers)
{
    // An undefined meal costs 0.0, whereas a defined meal without a price at its tier yields an
    // unset value, which is stored as NULL.
    if (!e.mealDefined)
        return 0.0;
    // Date-range prices on the card engine's terminals 1 to 5 and 9 stop at TUTAR2, for any later count.
    const int tier = std::clamp(count, 0, shortTiers ? 2 : 3);
    return e.prices[tier];
}

void copyPerson(PassageRow& row, const CardHolder& holder, const PassageTerminal& terminal)
{
    row.personKey = holder.keyText();
    row.phone = holder.mobile;
    row.group = holder.group;
    row.cardNumber = QString::number(holder.cardNumber);
    row.company = holder.company;
    row.department = holder.department;
    row.section = holder.section;
    row.terminalName = terminal.name;
    row.terminalGroup = terminal.group;
    row.personType = holder.personType;
    row.personName = holder.fullName();
    row.kind = kTerminalPassage;
}

} // namespace

bool isExitPassage(DirectionRule rule, const QString& terminalDirection, int inOutState)
{
    // Here the record's own state is ignored, so an empty or two-way terminal direction makes an
    // entry.
    if (rule == DirectionRule::EntryUnlessExitTerminal)
        return terminalDirection == kExit;
    if (terminalDirection == kEntry)
        return false;
    if (terminalDirection == kExit)
        return true;
    // An empty direction, "Giriş / Çıkış" or any other text: the record's own state decides.
    return inOutState != 0;
}

RuleResult applyPassageRules(const EnginePolicy& policy, const PassageSettings& settings,
                             const PassageTerminal& terminal, const RecordMoment& moment,
                             const CardHolder& holder, const QDate& today, PassageFacts& facts)
{
    RuleResult result;
    PassageRow& row = result.row;
    auto decideAs = [&row](const QString& decision, const QString& reason) {
        row.decision = decision;
        row.reason = reason;
    };

    // The row and what it copies.
    copyPerson(row, holder, terminal);
    row.meal = policy.mealAtInsert;
    // The decision is only a placeholder, since both directions replace it below; the False
    // remains unless one of the closing steps sets True.
    if (policy.provisionalGrant) {
        row.counted = kFalse;
        row.decision = kEntryGranted;
    }

    // Direction.
    const bool exit = isExitPassage(policy.direction, terminal.direction, moment.inOutState);
    row.date = moment.date;
    row.leaveDate = moment.date;
    if (exit) {
        row.direction = kExit;
        row.document = kLeft;
        row.price = 0.0;
        row.returnDate = moment.date;
        row.exitTime = moment.time;
        row.decision = kExitGranted;
    } else {
        row.direction = kEntry;
        row.document = kArrived;
        row.entryTime = moment.time;
    }

    // The entitlement, in both directions.
    const bool weekly = policy.readsWeeklyPlans && isOn(holder.weekly);
    // Exits ask too, because their row also carries the meal name and group; only the date-range
    // query is told about the direction.
    const std::optional<MealEntitlement> entitlement =
        weekly
            ? facts.weeklyEntitlement(holder, weekdayName(moment.date), moment.date, moment.time)
            : facts.dateRangeEntitlement(holder, moment.date, moment.time, exit && policy.exitsToExitBound);
    const bool found = entitlement && !entitlement->meal.isEmpty();
    if (found) {
        row.mealName = entitlement->meal;
        if (!weekly)
            row.mealGroup = entitlement->mealGroup;
    }

    // Holds a wish, not the result: a later refusal need not clear it, because the closing test
    // also requires the decision to be a granted entry.
    bool pulseDue = false;
    const bool pulses = policy.gate == GateStyle::PulseBeforePost;
    if (!exit) {
        // Meal and the day's quantity.
        if (!found) {
            row.mealName = row.meal = kUndefinedMeal;
            row.price = 0.0;
            decideAs(kEntryRefused, kNoMealRight);
        } else {
            const MealEntitlement& e = *entitlement;
            row.mealGroup = e.mealGroup;
            row.mealName = row.meal = e.meal;
            // With a quantity of 2, a count of 1 is granted and a count of 2 is refused; an unset
            // quantity refuses as well.
            if (e.quantity && e.grantedToday < *e.quantity) {
                row.price = tierPrice(e, e.grantedToday, policy.shortDateRangeTiers && !weekly);
                decideAs(kEntryGranted, kMealRight);
                pulseDue = pulses && terminal.direction == kEntry;
                // The device group's capacity.
                if (policy.capacityTest && settings.capacityTest) {
                    const GroupOccupancy o = facts.occupancy(terminal.group, moment.date, e.meal);
                    // The person entering is included: capacity 50 admits with 49 inside and
                    // refuses with 50. A group that does not exist has capacity 0, so it refuses
                    // with nobody inside.
                    if (o.inside + 1 > o.capacity) {
                        decideAs(kEntryRefused, kNoMealRight);
                        pulseDue = false;
                    }
                }
            } else {
                row.price = 0.0;
                decideAs(kEntryRefused, kNoMealRight);
            }
        }

        // Leaving date, against the workstation's date.
        if (holder.startDate.isValid() && holder.endDate.isValid() && today > holder.endDate)
            decideAs(kEntryRefused, kPersonLeft);

        // Credits, then the balance of the current load period.
        if (isOn(holder.credits)) {
            const CreditAccount account = facts.creditAccount(holder, today);
            // Credits stay usable on the expiry day itself, measured by the record's date rather
            // than today. Both branches decide afresh, replacing the meal and leaving-date results
            // above.
            if (account.total > account.used && account.expiry && moment.date <= *account.expiry) {
                decideAs(kEntryGranted, kCreditLeft);
                pulseDue = pulses;
            } else {
                decideAs(kEntryRefused, kNoCreditLeft);
            }
            if (policy.balanceTest)
                result.period = account.period;
            // Spending down to exactly zero is allowed: a balance of 10 covers a price of 10, but
            // a price of 12 gives -2 and refuses. An unset price is taken as 0.
            if (policy.balanceTest && account.period.balance() - row.price.value_or(0.0) < 0) {
                row.mealName = row.meal = found ? entitlement->meal : QString();
                row.price = 0.0;
                decideAs(kEntryRefused, kBalanceShort);
            }
        }

        // A refused entry is never charged.
        if (row.decision == kEntryRefused)
            row.price = 0.0;
    }

    // Exits from an exit terminal count.
    if (policy.exitTerminalCounts && terminal.direction == kExit)
        row.counted = kTrue;

    // The pulse, or a granted entry, counts the passage.
    result.gatePulse = pulseDue && row.decision == kEntryGranted;
    if (result.gatePulse || (policy.grantCounts && row.decision == kEntryGranted))
        row.counted = kTrue;
    return result;
}

} // namespace yt::passage
