#pragma once

#include "passage/terminalrow.h"

class CZKEM;
class SBXPC;

namespace yt::db
{
class Transaction;
}

// The start-up connection of every terminal row, on every workstation. Serial rows ("COMn") go to ZK
// instance 1 whatever their number; a ZK network row numbered n (1 to 9) connects ZK instance n and gets
// its option 5; a "SMACKBIO" row numbered n (1 to 8) opens SMACKBIO instance n and gets its door mode; a
// "GOLDENKEY" row is marked without a call. A row that connects is marked "Bağlandı" in ACIKLAMA; a row
// whose connection fails loses that mark, so the list never shows a terminal as connected that is not.
// The terminals are connected at once, each on its own thread, and the pass waits for all of them.
namespace yt::passage
{

class SdkInstances;

struct ConnectionResult {
    int deviceType = 0;   // AktifCihazTipi after the last row (before the main window's variant A)
    QList<int> connected; // SIRA of the rows marked "Bağlandı", in order
};

class ConnectionPass
{
public:
    // `softwareGate` is the settings record's TETIK = "True".
    ConnectionPass(SdkInstances& sdk, db::Transaction& transaction, bool softwareGate);

    // Connects every row of `list` and commits the transaction with retaining. `deviceType` is the
    // value of AktifCihazTipi before the pass. The list ends on its last row, with the marks updated.
    ConnectionResult run(TerminalList& list, int deviceType);

    // The connection of one network row as the pass makes it, for an engine that connects a terminal
    // again; on the terminal's own thread.
    static bool connectZk(CZKEM& zk, const TerminalRow& row, bool softwareGate);
    static bool connectSmackBio(SBXPC& sb, const TerminalRow& row, bool softwareGate);

private:
    SdkInstances& m_sdk;
    db::Transaction& m_transaction;
    bool m_softwareGate;
};

// Sets the row's "Bağlandı" mark, or takes it away (another text in ACIKLAMA stays), in the database and
// in `row`.
void markConnected(db::Transaction& transaction, TerminalRow& row, bool connected);

} // namespace yt::passage
