/*
 * Makes the start-up connections in three steps: run() first plans one call per connection, then
 * has the SDK instances run them on the terminals' threads, and last writes the marks from the
 * calling thread under a single commit. The connect functions touch only the SDK control and
 * report success, which keeps the database off the terminal threads. connectZk() and
 * markConnected() serve the polling rounds as well, when a lost link is made again or its mark
 * changes.
 */
#include "passage/connectionpass.h"

#include "cardholders/terminalrules.h"
#include "passage/sdkinstances.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/terminal/czkem.h"
#include "platform/terminal/sbxpc.h"

#include <memory>

namespace yt::passage
{

namespace
{
const QString kConnected = QStringLiteral("Bağlandı");
enum class Mark { Untouched, Set, Cleared };

// One call of the pass: made on terminal `worker`'s thread; its result marks row `row`.
struct PlannedCall {
    // An index into list.rows, not a terminal number: a serial row numbered 7 at index 2 has row 2
    // and worker 1.
    int row = 0;
    int worker = 0;
    std::function<bool()> call;
    bool serial = false; // a serial connection's success is no mark, its failure clears one
};
} // namespace

ConnectionPass::ConnectionPass(SdkInstances& sdk, db::Transaction& transaction, bool softwareGate)
    : m_sdk(sdk), m_transaction(transaction), m_softwareGate(softwareGate)
{
}

ConnectionResult ConnectionPass::run(TerminalList& list, int deviceType)
{
    ConnectionResult result;
    result.deviceType = deviceType;
    QList<Mark> marks(list.rows.size(), Mark::Untouched); // Untouched: no connection was tried
    std::vector<PlannedCall> planned;
    for (int i = 0; i < list.rows.size(); ++i) {
        list.current = i;
        const TerminalRow& row = list.rows[i];
        m_sdk.CurrentMachineNo = 1;
        const bool gate = m_softwareGate;
        if (cardholders::isSerialAddress(row.address)) {
            // A serial row always goes to ZK instance 1.
            m_sdk.CurrentComPort = cardholders::serialPortOf(row.address).value_or(0);
            CZKEM* zk = m_sdk.zk(1);
            // The port is copied while planning. The calls run only after the loop, and by then a
            // later serial row may have overwritten CurrentComPort.
            planned.push_back({i, 1,
                               [zk, port = m_sdk.CurrentComPort, baud = row.baudRate] {
                                   zk->setCommPort(port);
                                   return zk->ConnectComPort(port, 1, baud);
                               },
                               true});
            result.deviceType = cardholders::isZkBrand(row.brand) ? 1 : 2;
        } else {
            // Holds unless one of the brand tests below sets it to 0; the last row of the list
            // decides the final value.
            result.deviceType = 1;
            if (CZKEM* zk = cardholders::isZkBrand(row.brand) ? m_sdk.zk(row.number) : nullptr)
                planned.push_back({i, row.number, [zk, row, gate] { return connectZk(*zk, row, gate); }});
        }
        if (row.brand == cardholders::kBrandSmackBio) {
            result.deviceType = 0;
            if (SBXPC* sb = m_sdk.smackBio(row.number))
                planned.push_back(
                    {i, row.number, [sb, row, gate] { return connectSmackBio(*sb, row, gate); }});
        }
        if (row.brand == cardholders::kBrandGoldenKey) {
            result.deviceType = 0;
            marks[i] = Mark::Set;
        }
    }

    // The terminals are connected at once; calls on one instance keep the rows' order.
    const auto outcomes = std::make_unique<bool[]>(planned.size());
    std::vector<std::pair<int, std::function<void()>>> calls;
    // Each call writes its own bool in a plain array, so no two threads touch the same element; a
    // std::vector<bool> packs its bits and would not allow that. The closures refer to local
    // variables, so runAll() must not return before every call has ended.
    for (size_t k = 0; k < planned.size(); ++k)
        calls.emplace_back(planned[k].worker, [&planned, &outcomes, k] { outcomes[k] = planned[k].call(); });
    m_sdk.runAll(calls);
    for (size_t k = 0; k < planned.size(); ++k) {
        const PlannedCall& p = planned[k];
        // A serial success keeps what the row already had: Untouched for an ordinary row, Set for
        // a "GOLDENKEY" one. A failure clears the mark in either case.
        marks[p.row] = outcomes[k] ? (p.serial ? marks[p.row] : Mark::Set) : Mark::Cleared;
    }

    for (int i = 0; i < list.rows.size(); ++i) {
        if (marks[i] == Mark::Untouched)
            continue;
        markConnected(m_transaction, list.rows[i], marks[i] == Mark::Set);
        if (marks[i] == Mark::Set)
            result.connected.append(list.rows[i].number);
    }
    m_transaction.commitRetaining();
    list.last();
    return result;
}

bool ConnectionPass::connectZk(CZKEM& zk, const TerminalRow& row, bool softwareGate)
{
    if (!zk.ConnectNetwork(row.address, row.port.trimmed().toInt()))
        return false;
    // Option 5 becomes 0 only for a "Giriş" row with the software gate on; any other direction, or
    // the gate off, gives 1.
    const bool entryGate = softwareGate && row.direction == QStringLiteral("Giriş");
    zk.SetMachineOption(row.number, 5, entryGate ? 0 : 1);
    return true;
}

bool ConnectionPass::connectSmackBio(SBXPC& sb, const TerminalRow& row, bool softwareGate)
{
    const int n = row.number;
    if (!sb.OpenLink(n, row.address, row.port.trimmed().toInt(), 0))
        return false;
    sb.SetDoorMode(n, softwareGate ? 2 : 3);
    return true;
}

// Does not commit: run() commits once after all rows, linkFound() after its savepoint is released.
void markConnected(db::Transaction& transaction, TerminalRow& row, bool connected)
{
    if (connected) {
        db::Query q(transaction, QStringLiteral("UPDATE BAGLANTI SET ACIKLAMA = :MARK WHERE SIRA = :SIRA"));
        q.bindValue(QStringLiteral("MARK"), kConnected);
        q.bindValue(QStringLiteral("SIRA"), row.number);
        q.execute();
        row.status = kConnected;
        return;
    }
    // The stored text is compared, not row.status, so a text put there since the list was read
    // survives.
    db::Query q(
        transaction,
        QStringLiteral("UPDATE BAGLANTI SET ACIKLAMA = NULL WHERE SIRA = :SIRA AND ACIKLAMA = :MARK"));
    q.bindValue(QStringLiteral("MARK"), kConnected);
    q.bindValue(QStringLiteral("SIRA"), row.number);
    q.execute();
    if (row.status == kConnected)
        row.status.clear();
}

} // namespace yt::passage
