#pragma once

#include <QString>

// What differs between the passage engines, as data: one policy per engine and terminal number, so that a
// single decision routine serves all three engines.
namespace yt::passage
{

enum class PassageEngine { ZkFingerprint, SmackBio, ZkCard };

// How a record's direction is found.
enum class DirectionRule {
    TerminalThenRecord,     // ZK: DURUMU "Giriş" or "Çıkış", otherwise the record's in/out state
    EntryUnlessExitTerminal // SMACKBIO: an entry unless DURUMU is "Çıkış"
};

// When and how the gate is signalled.
enum class GateStyle {
    PulseBeforePost,        // ZK fingerprint: SignalGate 0, 10, 10, 10, 0 on a due grant, TETIK not read
    DoorModeAfterPost,      // SMACKBIO: SetDoorMode 3, 2 on a grant or an exit when TETIK is on
    GateAndReaderAfterPost, // ZK card: SignalGate and SignalReader when TETIK is on, grant or refusal
    None                    // the log replay: no terminal at all
};

// Where the ticket command of the passage screen runs in the engine's tail.
enum class TicketCommandPlace { None, BeforeEngineTicket, AfterBalancePanel };

struct EnginePolicy {
    DirectionRule direction = DirectionRule::TerminalThenRecord;
    QString mealAtInsert;             // OGUNADI given at insert
    bool provisionalGrant = false;    // the insert carries DURUM "False" and the entry grant text
    bool readsWeeklyPlans = false;    // HAFTALIK "True" selects HHAKEDIS
    bool exitsToExitBound = false;    // exits are looked up with BASSAAT to CIKIS instead of BITSAAT
    bool capacityTest = false;        // the device group's capacity applies (when SAYMA is on)
    bool exitTerminalCounts = false;  // exits from an exit terminal get DURUM "True"
    bool grantCounts = false;         // a final entry grant gets DURUM "True" (otherwise only the pulse does)
    bool balanceTest = true;          // a person on credits must have the price in the current load period
    bool shortDateRangeTiers = false; // date-range prices: TUTAR, TUTAR1, then TUTAR2 for every later one
    GateStyle gate = GateStyle::PulseBeforePost;
    TicketCommandPlace ticketCommand = TicketCommandPlace::None;
    bool balancePanel = false;  // the balance fields are computed after the row
    bool logLineHasName = true; // the log line ends with the card holder's name (five fields without it)

    static EnginePolicy forTerminal(PassageEngine engine, int terminalNumber);
    // The log replay's rules: direction from the terminal only, weekly plans read, no capacity, no balance
    // test, no DURUM, no gate.
    static EnginePolicy forReplay();
};

} // namespace yt::passage
