#pragma once

#include "passage/terminalworker.h"

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CZKEM;
class SBXPC;

// The terminal controls the main window hosts for the connection pass and the passage engines: ZK 1 to 9
// and SMACKBIO 1 to 8. The terminal row numbered n is served by instance n, and n is the machine number
// of the calls made on it. The calls on instances n (ZK n and SMACKBIO n) are made on terminal n's own
// thread (worker(n)); the screen's thread uses an instance itself only through run().
namespace yt::passage
{

// What the engines know of one terminal's link, shared by every engine that reads the terminal.
struct TerminalLink {
    using Clock = std::chrono::steady_clock;

    bool inRound = false; // an engine is working with the terminal
    int failures = 0;     // rounds in a row that found no link
    Clock::time_point retryAt{};
    std::optional<bool> shownConnected; // the row's "Bağlandı" mark as last read or written

    // A terminal whose link failed waits before the next try: `first` after the first failure,
    // twice as long after each further one, at most `longest`.
    bool mayTry(Clock::time_point now) const { return failures == 0 || now >= retryAt; }
    void found(bool linked, Clock::time_point now, std::chrono::milliseconds first,
               std::chrono::milliseconds longest);
};

class SdkInstances
{
public:
    static constexpr int zkCount = 9;
    static constexpr int smackBioCount = 8;

    SdkInstances();
    ~SdkInstances();
    SdkInstances(const SdkInstances&) = delete;
    SdkInstances& operator=(const SdkInstances&) = delete;

    // Instance n, or null for a number outside 1 to 9 (ZK) or 1 to 8 (SMACKBIO).
    CZKEM* zk(int n) const;
    SBXPC* smackBio(int n) const;
    // The thread of terminal n (1 to 9), or null.
    TerminalWorker* worker(int n) const;
    // Runs `call` on terminal n's thread after what is under way there and waits for it.
    void run(int n, const std::function<void()>& call);
    // Runs each call on its terminal's thread, the terminals at once, and waits for all of them.
    void runAll(const std::vector<std::pair<int, std::function<void()>>>& calls);

    // Terminal n's link; numbers outside 1 to 9 share one that no engine reads.
    TerminalLink& link(int n) { return m_links[size_t(n >= 1 && n <= zkCount ? n : 0)]; }
    // The waits between tries of a terminal whose link failed (the tests make them short).
    void setRetryWaits(std::chrono::milliseconds first, std::chrono::milliseconds longest);
    std::chrono::milliseconds firstRetryWait() const { return m_firstRetry; }
    std::chrono::milliseconds longestRetryWait() const { return m_longestRetry; }

    // The machine number of the current call and the serial port of the last serial connection.
    int CurrentMachineNo = 0;
    int CurrentComPort = 0;

private:
    std::array<std::unique_ptr<CZKEM>, zkCount> m_zk;
    std::array<std::unique_ptr<SBXPC>, smackBioCount> m_smackBio;
    std::array<TerminalLink, zkCount + 1> m_links; // by terminal number; 0 for numbers outside
    std::chrono::milliseconds m_firstRetry{1000};
    std::chrono::milliseconds m_longestRetry{30000};
    // Last, so that the threads end before the controls they call go.
    std::array<std::unique_ptr<TerminalWorker>, zkCount> m_workers;
};

} // namespace yt::passage
