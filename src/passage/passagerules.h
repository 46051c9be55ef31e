#pragma once

#include "passage/enginepolicy.h"
#include "passage/passagetypes.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <array>
#include <optional>

// The rules that turn one validated record of a known card holder into a decided passage row. Free of
// the database: what the rules need to know is asked of PassageFacts, one question per fact.
namespace yt::passage
{

// The settings record's switches for passages (KOOPERATIF SAYMA, TETIK, FAIZTIPI).
struct PassageSettings {
    bool capacityTest = false; // SAYMA
    bool softwareGate = false; // TETIK
    bool printTickets = false; // FAIZTIPI
};

// The first entitlement row that matches, with its meal and the day's count of granted passages of it.
struct MealEntitlement {
    QString meal;                                // OGUNADI of the entitlement; empty counts as no entitlement
    std::optional<int> quantity;                 // MIKTAR: granted passages allowed per day
    bool mealDefined = false;                    // an OGUNTANIM row carries that name
    QString mealGroup;                           // its GRUBU
    std::array<std::optional<double>, 4> prices; // its TUTAR, TUTAR1, TUTAR2, TUTAR3
    int grantedToday = 0; // the person's granted, counted rows of that meal on the record's date
};

// Money of the load period that contains today: the first such period in the order of its dates.
struct PeriodBalance {
    double loaded = 0; // the period's loads
    double spent = 0;  // FIYAT of the person's rows dated inside the period
    double balance() const { return loaded - spent; }
};

// Credits of a person on credits, with the period balance that the same decision needs.
struct CreditAccount {
    double total = 0;            // sum of KONTORHAKKI.KONTOR
    int used = 0;                // the person's rows with the entry grant, any date and meal
    std::optional<QDate> expiry; // latest TARIHB
    PeriodBalance period;
};

struct GroupOccupancy {
    int capacity = 0; // CIHAZGRUPTANIM.SAYI, 0 when the group does not exist
    int inside = 0;   // counted entries minus counted exits of that group, meal and date
};

class PassageFacts
{
public:
    virtual ~PassageFacts() = default;
    virtual std::optional<MealEntitlement> dateRangeEntitlement(const CardHolder& holder, const QDate& date,
                                                                const QTime& time, bool toExitBound) = 0;
    virtual std::optional<MealEntitlement> weeklyEntitlement(const CardHolder& holder, const QString& weekday,
                                                             const QDate& date, const QTime& time) = 0;
    virtual GroupOccupancy occupancy(const QString& group, const QDate& date, const QString& meal) = 0;
    virtual CreditAccount creditAccount(const CardHolder& holder, const QDate& today) = 0;
};

// A record the decision accepts: the date, the time and the direction state as the terminal gave them.
struct RecordMoment {
    QDate date;
    QTime time;
    int inOutState = 0;
};

struct RuleResult {
    PassageRow row;                      // filled but for its key
    bool gatePulse = false;              // the ZK fingerprint engine pulses the gate before the post
    std::optional<PeriodBalance> period; // known when the credit step ran
};

// The decision of one record of `holder` at `terminal`, up to storing the row; `today` is the deciding
// workstation's date (leaving date and load period).
RuleResult applyPassageRules(const EnginePolicy& policy, const PassageSettings& settings,
                             const PassageTerminal& terminal, const RecordMoment& moment,
                             const CardHolder& holder, const QDate& today, PassageFacts& facts);

// Whether a record at this terminal is an exit under the engine's direction rule.
bool isExitPassage(DirectionRule rule, const QString& terminalDirection, int inOutState);

} // namespace yt::passage
