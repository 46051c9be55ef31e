#pragma once

#include "passage/terminalrow.h"

namespace yt::db
{
class Transaction;
}

// The start-up connection of every terminal row, on every workstation. Serial rows ("COMn") go to ZK
// instance 1 whatever their number; a ZK network row numbered n (1 to 9) connects ZK instance n and gets
// its option 5; a "SMACKBIO" row numbered n (1 to 8) opens SMACKBIO instance n and gets its door mode; a
// "GOLDENKEY" row is marked without a call. A row that connects is marked "Bağlandı" in ACIKLAMA; a row
// whose connection fails loses that mark, so the list never shows a terminal as connected that is not.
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

private:
    bool connectSerial(const TerminalRow& row);
    bool connectZk(const TerminalRow& row);
    bool connectSmackBio(const TerminalRow& row);
    void setMark(TerminalRow& row, bool connected);

    SdkInstances& m_sdk;
    db::Transaction& m_transaction;
    bool m_softwareGate;
};

} // namespace yt::passage
