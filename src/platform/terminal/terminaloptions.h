#pragma once

#include <QByteArray>

namespace yt::terminal
{

// How the terminal controls talk to their terminals. The program sets the process-wide
// defaults once from the workstation settings; every CZKEM and SBXPC takes a copy when it
// is created and may be given its own afterwards.
struct TerminalOptions {
    // Time limit of one call (a connect, or one request and its replies), in milliseconds.
    int callTimeoutMs = 3000;
    // Time limit of a connect to a terminal whose previous connect failed or whose link
    // was lost, so that a retry inside a polling pass cannot hold the pass up for long.
    int retryConnectTimeoutMs = 600;
    // Communication key of ZK terminals (0: none).
    quint32 zkCommKey = 0;
    // Code page of the names stored on ZK terminals.
    QByteArray nameCodePage = "windows-1254";
    // Try UDP on the same port when a ZK terminal refuses TCP.
    bool zkUdpFallback = true;

    static TerminalOptions defaults();
    static void setDefaults(const TerminalOptions& options);
};

} // namespace yt::terminal
