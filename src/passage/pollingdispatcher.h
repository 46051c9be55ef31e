#pragma once

#include "passage/enginecontext.h"
#include "passage/terminalrow.h"

#include <QString>

#include <functional>

// What the main window's 500 ms timer runs on each tick. Nothing happens when the connection mode is
// "Ofline". Otherwise AktifCihazTipi picks the engines: 1 the card engine and then the ZK fingerprint
// engine, 2 the SMACKBIO engine, 4 the card engine, 0 and 3 none. An engine runs only on the server and
// when its reader-kind test passes: the fingerprint and SMACKBIO engines test the current terminal row for
// "Parmak İzi Okuyucu", the card engine the first row for "Kart Okuyucu". A pass over all terminals leaves
// the current row on the last one.
//
// A tick never runs inside another (a busy flag), and opens no event loop while the pass runs: the
// messages of a pass are shown after it has unwound, and no pass starts while that box is open.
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
    bool busy() const { return m_busy; }

private:
    void runEngines(int deviceType, PassReport& report);
    void runFingerprintReaderEngine(PollingEngine* engine, PassReport& report);
    void runCardEngine(PassReport& report);

    PollingEngines m_engines;
    TerminalList& m_list;
    Hooks m_hooks;
    bool m_busy = false;
    bool m_server = false;
};

} // namespace yt::passage
