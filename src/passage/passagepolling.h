#pragma once

#include "passage/cardreaderengine.h"
#include "passage/enginecontext.h"
#include "passage/occupancytally.h"
#include "passage/pollingdispatcher.h"
#include "passage/sdkinstances.h"
#include "passage/smackbioengine.h"
#include "passage/terminalrow.h"
#include "passage/zkfingerprintengine.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

// The main window's terminal polling in one piece: its SDK instances (ZK 1 to 9, SMACKBIO 1 to 8) with a
// thread per terminal for their calls, the start-up connection pass, the three engines, the dispatcher
// and the 500 ms timer. The main window hands
// over its transaction and hooks into its own state; the terminal rows are read again before each tick, so
// rows changed in the terminal records window are polled at once (they are connected at the next start).
namespace yt::passage
{

class PassagePolling : public QObject
{
    Q_OBJECT
public:
    struct Hooks {
        std::function<PollingState()> state;       // TEL1, AktifCihazTipi, MakinaRolu
        std::function<PassageSettings()> settings; // SAYMA, TETIK, FAIZTIPI of the settings record
        std::function<int()> currentRow;           // the terminal list's current row (index in SIRA order)
        std::function<void(int)> setCurrentRow;    // moves the terminal list
        std::function<void(const QString&)> showError; // the one error box
        std::function<bool()> errorBoxOpen;
        std::function<void()> refreshPassages;       // the passage list, on its first (newest) row
        std::function<void(int key)> showPassage;    // the passage list, on the row with this SIRAKOD
        std::function<void()> terminalsChanged = {}; // a row's "Bağlandı" mark changed
    };

    PassagePolling(db::Transaction& transaction, QString logPath, Hooks hooks, QObject* parent = nullptr);
    ~PassagePolling() override;

    SdkInstances& sdk() { return m_sdk; }
    void setOutputs(TicketPrinter* tickets, BalancePanel* panel);

    // The start-up connection pass over every terminal row; returns AktifCihazTipi after it. The terminal
    // list stands on its last row afterwards (the main window then runs variant A, moves to the first row
    // and runs variant A again).
    int connectTerminals(bool softwareGate, int deviceType);

    void start() { m_timer.start(); }
    // Stops the timer and drops the engines' work in hand (the program ends).
    void stop();
    QTimer& timer() { return m_timer; }

    // One tick of the timer. The engines' work goes on between ticks, as the terminals answer.
    void tick();
    // The engines have work in hand (a tick's work is not done yet).
    bool working() const { return m_pump.isActive() || m_dispatcher->busy(); }
    // The database event "KAYIT_DEGISTI" was posted `count` times since its last delivery.
    void passagesChanged(int count) { m_occupancy.eventPosted(count); }

private:
    static constexpr int kWaitingPoll = 10; // ms
    void schedule(Progress left);

    db::Transaction& m_transaction;
    Hooks m_hooks;
    SdkInstances m_sdk;
    TerminalList m_list;
    DayOccupancy m_occupancy;
    EngineContext m_context;
    CardReaderEngine m_card;
    ZkFingerprintEngine m_fingerprint;
    SmackBioEngine m_smackBio;
    std::unique_ptr<PollingDispatcher> m_dispatcher;
    QTimer m_timer;
    // Carries the engines' work on between ticks: at once while there is work for this thread, every
    // few milliseconds while only the terminals are to be heard from.
    QTimer m_pump;
    bool m_polled = false; // the rows were read in this tick
};

} // namespace yt::passage
