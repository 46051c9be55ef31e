// The gate calls of a decision reach the terminal through its real control (in-process terminals).
#include "passagefixture.h"

#include "passage/passagedecision.h"
#include "passage/passagegate.h"
#include "platform/terminal/czkem.h"
#include "platform/terminal/sbxpc.h"
#include "platform/terminal/simulatedlinks.h"
#include "platform/terminal/terminalmodel.h"

#include <QTemporaryDir>
#include <QTest>

using namespace yt::passage;
using yt::terminal::TerminalPark;

namespace
{
const QString kZkAddress = QStringLiteral("127.0.41.2");
const QString kSbAddress = QStringLiteral("127.0.41.3");
} // namespace

// Rows differ only in engine, softwareGate and the expected event list; the slot runs once per row
// against the same simulated park.
class TestPassageGate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void signalsReachTheTerminal_data();
    void signalsReachTheTerminal();

private:
    std::unique_ptr<FixtureDatabase> m_database;
    // installSimulatedPark receives this member's address, so the park has to stay alive until
    // cleanupTestCase passes nullptr.
    TerminalPark m_park;
};

void TestPassageGate::initTestCase()
{
    m_database = std::make_unique<FixtureDatabase>();
    m_park.add(TerminalPark::Kind::Zk, kZkAddress, 4370);
    m_park.add(TerminalPark::Kind::Sb, kSbAddress, 5005);
    yt::terminal::installSimulatedPark(&m_park);
}

void TestPassageGate::cleanupTestCase()
{
    yt::terminal::installSimulatedPark(nullptr);
}

void TestPassageGate::signalsReachTheTerminal_data()
{
    // The engine travels as int and is cast back in the test, which spares the enum a metatype
    // registration. Column names and types must match the QFETCH lines.
    QTest::addColumn<int>("engine");
    QTest::addColumn<bool>("softwareGate");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("fingerprint pulse")
        << int(PassageEngine::ZkFingerprint) << false << QStringList{"gate 10", "gate 10", "gate 10"};
    QTest::newRow("card grant") << int(PassageEngine::ZkCard) << true << QStringList{"reader 0", "gate 1"};
    // The decision text must still be the granted one here; only the gate events are expected to
    // be absent.
    QTest::newRow("card without TETIK") << int(PassageEngine::ZkCard) << false << QStringList{};
    QTest::newRow("SMACKBIO grant") << int(PassageEngine::SmackBio) << true
                                    << QStringList{"door 3", "door 2"};
}

void TestPassageGate::signalsReachTheTerminal()
{
    QFETCH(int, engine);
    QFETCH(bool, softwareGate);
    QFETCH(QStringList, events);
    const auto kind = PassageEngine(engine);
    const bool smackBio = kind == PassageEngine::SmackBio;

    // The park outlives a row, and three rows share the Zk terminal. Without clearing, "card
    // grant" would also see the three "gate 10" entries of the row before it.
    m_park.forEach([](TerminalPark::Terminal& t) {
        t.zk.events.clear();
        t.sb.events.clear();
    });
    CZKEM zk;
    SBXPC sb;
    // Only the control chosen by the row connects; a failed connection ends the row here, before a
    // gate is built.
    QVERIFY(smackBio ? sb.OpenLink(2, kSbAddress, 5005, 0) : zk.ConnectNetwork(kZkAddress, 4370));
    ZkGate zkGate(zk);
    SmackBioGate sbGate(sb);
    // The cast gives both branches the common base type, so the reference binds to the existing
    // gate object.
    PassageGate& gate = smackBio ? static_cast<PassageGate&>(sbGate) : zkGate;

    PassageFixture f;
    f.settings.softwareGate = softwareGate;
    FixtureScope scope(*m_database, f);
    QTemporaryDir logDir;
    PassageDecision decision(scope.tr, f.settings, logDir.filePath("Yedek/yedek.txt"));
    const EnginePolicy policy = EnginePolicy::forTerminal(kind, 2);
    const PassageOutcome out = decision.decide(policy, f.terminal, f.record, 2, gate);
    // Events are read after both calls, so the expected list covers decide and finish together, in
    // order.
    decision.finish(policy, f.terminal, out, gate);
    QCOMPARE(out.row.decision, QStringLiteral("Giriş İzni Verildi Teşekkürler"));

    QStringList seen;
    m_park.with(smackBio ? kSbAddress : kZkAddress, smackBio ? 5005 : 4370, [&](TerminalPark::Terminal* t) {
        // Other event kinds are skipped. Kind and value are joined, so kind "door" with value "3"
        // becomes "door 3".
        for (const auto& e : smackBio ? t->sb.events : t->zk.events)
            if (e.kind == "gate" || e.kind == "door" || e.kind == "reader")
                seen << e.kind + " " + e.value;
    });
    QCOMPARE(seen, events);
}

QTEST_GUILESS_MAIN(TestPassageGate)
#include "tst_passagegate.moc"
