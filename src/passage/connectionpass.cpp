/*
 * Tries to connect each terminal in list order and records the outcome both in BAGLANTI.ACIKLAMA
 * and in the row in memory. run() picks the calls by address and brand, the connect functions open
 * the link and set the gate option, and setMark() writes the result. The updates share one
 * transaction, committed after the last row.
 */
#include "passage/connectionpass.h"

#include "cardholders/terminalrules.h"
#include "passage/sdkinstances.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/terminal/czkem.h"
#include "platform/terminal/sbxpc.h"

namespace yt::passage
{

namespace
{
const QString kConnected = QStringLiteral("Bağlandı");
// Untouched leaves ACIKLAMA as it was; Set and Cleared go through setMark().
enum class Mark { Untouched, Set, Cleared };
} // namespace

ConnectionPass::ConnectionPass(SdkInstances& sdk, db::Transaction& transaction, bool softwareGate)
    : m_sdk(sdk), m_transaction(transaction), m_softwareGate(softwareGate)
{
}

ConnectionResult ConnectionPass::run(TerminalList& list, int deviceType)
{
    ConnectionResult result;
    result.deviceType = deviceType;
    for (int i = 0; i < list.rows.size(); ++i) {
        list.current = i;
        TerminalRow& row = list.rows[i];
        m_sdk.CurrentMachineNo = 1;
        Mark mark = Mark::Untouched; // no connection was tried
        auto tried = [](bool ok) { return ok ? Mark::Set : Mark::Cleared; };
        if (cardholders::isSerialAddress(row.address)) {
            // A serial row always goes to ZK instance 1; its success is no mark, its failure clears one.
            mark = connectSerial(row) ? Mark::Untouched : Mark::Cleared;
            // The type follows the brand even when the connection failed. The brand checks further
            // down also run for serial rows and can replace both type and mark.
            result.deviceType = cardholders::isZkBrand(row.brand) ? 1 : 2;
        } else {
            // Each row overwrites the type, so the last one decides. A SMACKBIO row at a network
            // address gets 1 here and 0 below.
            result.deviceType = 1;
            // A row whose number has no ZK instance is not tried, so it keeps whatever mark it
            // had.
            if (cardholders::isZkBrand(row.brand) && m_sdk.zk(row.number))
                mark = tried(connectZk(row));
        }
        if (row.brand == cardholders::kBrandSmackBio) {
            result.deviceType = 0;
            if (m_sdk.smackBio(row.number))
                mark = tried(connectSmackBio(row));
        }
        if (row.brand == cardholders::kBrandGoldenKey) {
            result.deviceType = 0;
            mark = Mark::Set;
        }
        if (mark != Mark::Untouched) {
            setMark(row, mark == Mark::Set);
            // A serial row that connected stays Untouched and is therefore missing from this list.
            if (mark == Mark::Set)
                result.connected.append(row.number);
        }
    }
    m_transaction.commitRetaining();
    list.last();
    return result;
}

bool ConnectionPass::connectSerial(const TerminalRow& row)
{
    // "COM3" gives 3; only the fourth character counts ("COM10" gives 1).
    m_sdk.CurrentComPort = cardholders::serialPortOf(row.address).value_or(0);
    CZKEM* zk = m_sdk.zk(1);
    zk->setCommPort(m_sdk.CurrentComPort);
    return zk->ConnectComPort(m_sdk.CurrentComPort, 1, row.baudRate);
}

bool ConnectionPass::connectZk(const TerminalRow& row)
{
    const int n = row.number;
    CZKEM* zk = m_sdk.zk(n);
    // A port text that is no number becomes 0.
    if (!zk->ConnectNetwork(row.address, row.port.trimmed().toInt()))
        return false;
    const bool entryGate = m_softwareGate && row.direction == QStringLiteral("Giriş");
    // Option 5 is 0 only for a "Giriş" row with the software gate on; an exit row, or any row with
    // the gate off, gets 1. The answer of this call does not affect the mark.
    zk->SetMachineOption(n, 5, entryGate ? 0 : 1);
    return true;
}

bool ConnectionPass::connectSmackBio(const TerminalRow& row)
{
    const int n = row.number;
    SBXPC* sb = m_sdk.smackBio(n);
    if (!sb->OpenLink(n, row.address, row.port.trimmed().toInt(), 0))
        return false;
    sb->SetDoorMode(n, m_softwareGate ? 2 : 3);
    return true;
}

void ConnectionPass::setMark(TerminalRow& row, bool connected)
{
    if (connected) {
        // Setting the mark replaces any text in ACIKLAMA, unlike clearing it.
        db::Query q(m_transaction, QStringLiteral("UPDATE BAGLANTI SET ACIKLAMA = :MARK WHERE SIRA = :SIRA"));
        q.bindValue(QStringLiteral("MARK"), kConnected);
        q.bindValue(QStringLiteral("SIRA"), row.number);
        q.execute();
        row.status = kConnected;
        return;
    }
    // Only the mark is taken away; another text in ACIKLAMA stays.
    db::Query q(
        m_transaction,
        QStringLiteral("UPDATE BAGLANTI SET ACIKLAMA = NULL WHERE SIRA = :SIRA AND ACIKLAMA = :MARK"));
    q.bindValue(QStringLiteral("MARK"), kConnected);
    q.bindValue(QStringLiteral("SIRA"), row.number);
    q.execute();
    // The same condition as in the statement above, so the row in memory keeps other texts too.
    if (row.status == kConnected)
        row.status.clear();
}

} // namespace yt::passage
