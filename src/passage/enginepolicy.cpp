/*
 * Builds the set of rules by which a passage record is decided, starting from the defaults of
 * EnginePolicy and assigning what a case needs. forTerminal chooses by engine and, where terminals
 * of one engine differ, by terminal number; forReplay takes neither and returns one fixed set.
 * Both return a plain value and keep no state.
 */
#include "passage/enginepolicy.h"

#include "passage/passagetexts.h"

namespace yt::passage
{

EnginePolicy EnginePolicy::forTerminal(PassageEngine engine, int terminalNumber)
{
    EnginePolicy p;
    switch (engine) {
    case PassageEngine::ZkFingerprint:
        p.direction = DirectionRule::TerminalThenRecord;
        // Terminal 1 inserts its rows with an empty meal name; another number, say 2, gets
        // kDefaultMeal.
        p.mealAtInsert = terminalNumber == 1 ? QString() : kDefaultMeal;
        p.provisionalGrant = true;
        p.exitsToExitBound = true;
        p.capacityTest = true;
        p.exitTerminalCounts = true;
        p.gate = GateStyle::PulseBeforePost;
        break;
    case PassageEngine::SmackBio:
        p.direction = DirectionRule::EntryUnlessExitTerminal;
        p.mealAtInsert = kDefaultMeal;
        p.readsWeeklyPlans = true;
        p.grantCounts = true;
        p.gate = GateStyle::DoorModeAfterPost;
        p.ticketCommand = TicketCommandPlace::AfterBalancePanel;
        p.balancePanel = true;
        break;
    case PassageEngine::ZkCard: {
        // Terminals 6, 7 and 8 differ in three settings: no short price tiers, the ticket command
        // after the balance panel, and no name in the log line.
        const bool laterGroup = terminalNumber >= 6 && terminalNumber <= 8;
        p.direction = DirectionRule::TerminalThenRecord;
        p.mealAtInsert = kDefaultMeal;
        p.readsWeeklyPlans = true;
        p.grantCounts = true;
        p.shortDateRangeTiers = !laterGroup;
        p.gate = GateStyle::GateAndReaderAfterPost;
        // Terminals 7 and 8 run the ticket command like terminal 6.
        p.ticketCommand =
            laterGroup ? TicketCommandPlace::AfterBalancePanel : TicketCommandPlace::BeforeEngineTicket;
        p.balancePanel = true;
        p.logLineHasName = !laterGroup;
        break;
    }
    }
    return p;
}

EnginePolicy EnginePolicy::forReplay()
{
    EnginePolicy p;
    p.direction = DirectionRule::EntryUnlessExitTerminal;
    p.mealAtInsert = kDefaultMeal;
    p.readsWeeklyPlans = true;
    // The default is on, so the replay has to switch it off.
    p.balanceTest = false;
    p.gate = GateStyle::None;
    return p;
}

} // namespace yt::passage
