// The main window's polling piece over real rows and played terminals: the start-up connection, ticks
// that read the rows again, and the terminal list's position handed back to the window.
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
};

void TestDispatcherPolling::ticksOverTheRows()
{
    EngineWorld world(QStringLiteral("127.0.74"), {{1, "ZKSOFTWARE", kCardReader, "Giriş"},
                                                   {2, "ZKSOFTWARE", kFingerprintReader, "Giriş"}});
    world.addHolder(5, 1, "Ayşe");
    PollingState state{"Online", 0, true};
    int windowRow = 0;
    QStringList shown;
    PassagePolling polling(*world.tr, world.context->logPath,
                           {[&] { return state; },
                            [] { return PassageSettings{}; },
                            [&] { return windowRow; },
                            [&](int row) { windowRow = row; },
                            [&](const QString& m) { shown << m; },
                            [] { return false; },
                            {}});
    state.deviceType = polling.connectTerminals(false, 0);
    QCOMPARE(state.deviceType, 1);
    QCOMPARE(windowRow, 1);
    QVERIFY(polling.sdk().zk(1)->isConnected());
    QCOMPARE(polling.timer().interval(), 500);

    world.present(1, 5, "2024-06-05T12:00:00");
    world.present(2, 5, "2024-06-05T12:10:00");
    windowRow = 0;
    polling.tick(); // the card engine reads both rows, then the fingerprint engine sees a fingerprint row
    QTRY_COMPARE(world.passageRows(), 2);
    QCOMPARE(windowRow, 1);

    // A row added meanwhile is polled at once (it has no link until the next start: nothing to read).
    yt::db::Query(*world.tr, "insert into BAGLANTI (SIRA, PASSWORD, PORTNO, IPADRES, IPPORT) "
                             "values (3, 'ZKSOFTWARE', 'Parmak İzi Okuyucu', '127.0.74.99', '4370')")
        .execute();
    world.tr->commitRetaining();
    windowRow = 0;
    polling.tick();
    QCOMPARE(windowRow, 2);
    QVERIFY(shown.isEmpty());

    state.connectionMode = "Ofline";
    windowRow = 0;
    world.present(1, 5, "2024-06-05T12:20:00");
    polling.tick();
    QCOMPARE(windowRow, 0);
    QCOMPARE(world.passageRows(), 2);
}

QTEST_GUILESS_MAIN(TestDispatcherPolling)
#include "tst_dispatcherpolling.moc"
