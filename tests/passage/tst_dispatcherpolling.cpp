// The main window's polling piece over real rows and played terminals: the start-up connection, ticks
// that read the rows again, the terminal list's position handed back to the window, a slow terminal
// beside a healthy one, and the terminal list's marks following the links.
#include "enginefixture.h"

#include "passage/passagepolling.h"
#include "platform/db/query.h"
#include "platform/terminal/czkem.h"

#include <QTest>

using namespace yt::passage;

class TestDispatcherPolling : public QObject
{
    Q_OBJECT
private slots:
    void ticksOverTheRows();
    void slowTerminalHoldsNothing();
    void listShowsTheLink();
};

namespace
{

const QString kBase = QStringLiteral("127.0.74");

// The main window's side of the polling over a world's rows: its state, its terminal list's row, the
// messages it showed and how often it heard that a row's mark changed.
struct Window {
    explicit Window(EngineWorld& world)
        : polling(*world.tr, world.context->logPath,
                  {[this] { return state; },
                   [] { return PassageSettings{}; },
                   [this] { return row; },
                   [this](int r) { row = r; },
                   [this](const QString& m) { shown << m; },
                   [] { return false; },
                   {},
                   {},
                   [this] { ++terminalsChanged; }})
    {
    }
    void connect() { state.deviceType = polling.connectTerminals(false, 0); }

    PollingState state{"Online", 0, true};
    int row = 0;
    QStringList shown;
    int terminalsChanged = 0;
    PassagePolling polling;
};

// The terminal's log is empty and it takes passages.
bool cleared(EngineWorld& world, int n)
{
    return world.storedOnTerminal(n) == 0 &&
           world.emulator.park().with(world.address(n), 4370,
                                      [](yt::terminal::TerminalPark::Terminal* t) { return t->zk.enabled; });
}

QString mark(EngineWorld& world, int n)
{
    yt::db::Query q(*world.tr, "select ACIKLAMA from BAGLANTI where SIRA = :S");
    q.bindValue("S", n);
    q.execute();
    q.next();
    return q.value(0).toString();
}

} // namespace

void TestDispatcherPolling::ticksOverTheRows()
{
    EngineWorld world(
        kBase, {{1, "ZKSOFTWARE", kCardReader, "Giriş"}, {2, "ZKSOFTWARE", kFingerprintReader, "Giriş"}});
    world.addHolder(5, 1, "Ayşe");
    Window window(world);
    window.connect();
    QCOMPARE(window.state.deviceType, 1);
    QCOMPARE(window.row, 1);
    QVERIFY(window.polling.sdk().zk(1)->isConnected());
    QCOMPARE(window.polling.timer().interval(), 500);

    world.present(1, 5, "2024-06-05T12:00:00");
    world.present(2, 5, "2024-06-05T12:10:00");
    window.row = 0;
    // The card engine reads both rows, then the fingerprint engine sees a fingerprint row.
    window.polling.tick();
    QTRY_COMPARE(world.passageRows(), 2);
    QCOMPARE(window.row, 1);
    // Done: each terminal's log is cleared and the terminal enabled again.
    QTRY_VERIFY(!window.polling.working());
    QVERIFY(cleared(world, 1) && cleared(world, 2));

    // A row added meanwhile is polled at once (it has no link until the next start: nothing to read).
    yt::db::Query(*world.tr, "insert into BAGLANTI (SIRA, PASSWORD, PORTNO, IPADRES, IPPORT) "
                             "values (3, 'ZKSOFTWARE', 'Parmak İzi Okuyucu', '127.0.74.99', '4370')")
        .execute();
    world.tr->commitRetaining();
    window.row = 0;
    window.polling.tick();
    QCOMPARE(window.row, 2);
    QTRY_VERIFY(!window.polling.working());
    QVERIFY(window.shown.isEmpty());

    window.state.connectionMode = "Ofline";
    window.row = 0;
    world.present(1, 5, "2024-06-05T12:20:00");
    window.polling.tick();
    QTest::qWait(200);
    QCOMPARE(window.row, 0);
    QCOMPARE(world.passageRows(), 2);
}

void TestDispatcherPolling::slowTerminalHoldsNothing()
{
    // Terminal 1 answers every call a second late (within the time limit): a tick makes no terminal call
    // itself, terminal 2's passage is stored while terminal 1 is still answering, and terminal 1's comes
    // in its turn.
    EngineWorld world(kBase,
                      {{1, "ZKSOFTWARE", kCardReader, "Giriş"}, {2, "ZKSOFTWARE", kCardReader, "Giriş"}});
    world.addHolder(5, 1, "Ayşe");
    Window window(world);
    window.connect();
    world.setFault(1, "slow 1000");
    world.present(1, 5, "2024-06-05T12:00:00");
    world.present(2, 5, "2024-06-05T12:10:00");
    window.polling.tick();
    QTRY_COMPARE(world.passageRows("TUR1 = 'Cihaz 2'"), 1);
    QCOMPARE(world.passageRows("TUR1 = 'Cihaz 1'"), 0);
    window.polling.start();
    QTRY_COMPARE_WITH_TIMEOUT(world.passageRows("TUR1 = 'Cihaz 1'"), 1, 20000);
    window.polling.stop();
    QVERIFY2(window.shown.isEmpty(), qPrintable(window.shown.join('\n')));
}

void TestDispatcherPolling::listShowsTheLink()
{
    // A terminal that could not be reached at the start is marked "Bağlandı" once an engine reaches it,
    // and loses the mark when it is lost again; the terminal list hears of each change.
    EngineWorld world(kBase,
                      {{1, "ZKSOFTWARE", kCardReader, "Giriş"}, {2, "ZKSOFTWARE", kCardReader, "Giriş"}});
    Window window(world);
    window.polling.sdk().setRetryWaits(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
    world.setFault(2, "unreachable");
    window.connect();
    QCOMPARE(mark(world, 1), QStringLiteral("Bağlandı"));
    QCOMPARE(mark(world, 2), QString());

    world.setFault(2, "reachable");
    window.polling.start();
    QTRY_COMPARE_WITH_TIMEOUT(mark(world, 2), QStringLiteral("Bağlandı"), 10000);
    QCOMPARE(window.terminalsChanged, 1);
    world.setFault(2, "unreachable");
    QTRY_COMPARE_WITH_TIMEOUT(mark(world, 2), QString(), 10000);
    QCOMPARE(window.terminalsChanged, 2);
    QCOMPARE(mark(world, 1), QStringLiteral("Bağlandı"));
    window.polling.stop();
}

QTEST_GUILESS_MAIN(TestDispatcherPolling)
#include "tst_dispatcherpolling.moc"
