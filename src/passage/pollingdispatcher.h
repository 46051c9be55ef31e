#pragma once

#include "passage/enginecontext.h"
#include "passage/terminalrow.h"

#include <QString>

#include <functional>
#include <vector>

// What the main window's 500 ms timer runs on each tick. Nothing happens when the connection mode is
// "Ofline". Otherwise AktifCihazTipi picks the engines: 1 the card engine and then the ZK fingerprint
// engine, 2 the SMACKBIO engine, 4 the card engine, 0 and 3 none. An engine runs only on the server and
// when its reader-kind test passes: the fingerprint and SMACKBIO engines test the current terminal row for
// "Parmak İzi Okuyucu", the card engine the first row for "Kart Okuyucu". A pass over all terminals leaves
// the current row on the last one.
//
// A tick starts the engines' work on the terminals; resume() carries it on between ticks as the
// terminals answer, and a tick drops the work of an engine that the new state no longer runs. Neither
// runs inside the other or inside itself (a busy flag), and neither opens an event loop while the
// engines work: the messages are shown after the work has unwound, and nothing runs while that box is
// open.
namespace yt::passage
{

struct PollingState {
    QString connectionMode; // the settings record's TEL1
    int deviceType = 0;     // AktifCihazTipi
    bool server = false;    // MakinaRolu is "server"
};

struct PollingEngines {
    PollingEngine* card = nullptr;
    PollingEngine* fingerprint = nullptr;
    PollingEngine* smackBio = nullptr;
};

class PollingDispatcher
{
public:
    struct Hooks {
        std::function<PollingState()> state;
        // Shows the messages of a pass (the one error box); may run a modal loop.
        std::function<void(const QString&)> showError;
        // True while an error box is open (ticks then wait).
        std::function<bool()> errorBoxOpen;
    };

    PollingDispatcher(PollingEngines engines, TerminalList& list, Hooks hooks);

    void tick();
    // What is left in hand after one more step of every running engine.
    Progress resume();
    // Drops the work in hand (the program ends).
    void abandon();
    bool busy() const { return m_busy; }

private:
    void runEngines(int deviceType, PassReport& report);
    // The engines a state runs.
    std::vector<PollingEngine*> running(const PollingState& state) const;
    void show(const PassReport& report);
    void runFingerprintReaderEngine(PollingEngine* engine, PassReport& report);
    void runCardEngine(PassReport& report);

    PollingEngines m_engines;
    TerminalList& m_list;
    Hooks m_hooks;
    bool m_busy = false;
    bool m_server = false;
    std::vector<PollingEngine*> m_running;
};

} // namespace yt::passage
