// Passes that meet trouble: a terminal lost in the middle of a pass, a slow terminal, a record with an
// impossible date, the database refusing for a moment, the program killed in the middle of a pass. Every
// record a terminal holds ends up stored exactly once, and the other terminals keep being served.
#include "enginefixture.h"
#include "engineoutputs.h"

#include "passage/cardreaderengine.h"
#include "passage/clearedlogdrain.h"
#include "passage/enginebookkeeping.h"
#include "passage/smackbioengine.h"
#include "passage/zkfingerprintengine.h"
#include "platform/db/query.h"
#include "platform/report/reporterror.h"
#include "platform/terminal/czkem.h"
#include "support/testdatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <atomic>

#include <signal.h>

using namespace yt::passage;

namespace
{
const QString kBase = QStringLiteral("127.0.73");
const QString kZk = QStringLiteral("ZKSOFTWARE");

QList<EngineWorld::Terminal> fingerprintTerminals(const QList<int>& numbers)
{
    QList<EngineWorld::Terminal> out;
    for (int n : numbers)
        out.append({n, kZk, kFingerprintReader, "Giriş"});
    return out;
}

// `count` passages of card holders 5 and 6 at the terminal, a minute apart.
void presentMany(EngineWorld& world, int terminal, int count, int firstMinute = 0)
{
    for (int i = 0; i < count; ++i) {
        const QTime at = QTime(11, 30).addSecs(60 * (firstMinute + i));
        world.present(terminal, 5 + i % 2, QStringLiteral("2024-06-05T") + at.toString("HH:mm:ss"));
    }
}

// Rows stored twice for one record (same card and time at the same terminal).
int duplicates(EngineWorld& world)
{
    yt::db::Query q(*world.tr, "select count(*) from (select TUR1, PARMAKIZINO, GELISSAAT from ISLEM "
                               "group by TUR1, PARMAKIZINO, GELISSAAT having count(*) > 1)");
    q.execute();
    q.next();
    return q.value(0).toInt();
}

// The database refuses every passage row of card `card` until acceptRowsAgain().
void refuseRowsOf(EngineWorld& world, int card)
{
    yt::db::Query(*world.tr, "create exception TEST_RED 'kayıt reddedildi'").execute();
    world.tr->commitRetaining();
    yt::db::Query(*world.tr, QStringLiteral("create trigger TEST_ISLEM_RED for ISLEM before insert as begin "
                                            "if (new.PARMAKIZINO = '%1') then exception TEST_RED; end")
                                 .arg(card))
        .execute();
    world.tr->commitRetaining();
}

void acceptRowsAgain(EngineWorld& world)
{
    yt::db::Query(*world.tr, "drop trigger TEST_ISLEM_RED").execute();
    world.tr->commitRetaining();
}

// The passages of the log file as "terminal|user|time", each once.
QStringList loggedRecords(EngineWorld& world)
{
    QSet<QString> keys;
    for (const QString& line : world.logLines()) {
        const QStringList f = line.split(QLatin1Char(','));
        keys.insert(QStringLiteral("%1|%2|%3").arg(f.value(0)).arg(f.value(1).toInt()).arg(f.value(4)));
    }
    QStringList out = keys.values();
    out.sort();
    return out;
}

// The stored passage rows in the same form.
QStringList storedRecords(EngineWorld& world)
{
    yt::db::Query q(*world.tr, "select TUR1, PARMAKIZINO, coalesce(GELISSAAT, CIKISSAAT) from ISLEM");
    q.execute();
    QStringList out;
    while (q.next())
        out << QStringLiteral("%1|%2|%3")
                   .arg(q.value(0).toString().section(QLatin1Char(' '), 1))
                   .arg(q.value(1).toString())
                   .arg(q.value(2).toTime().toString(QStringLiteral("HH:mm:ss")));
    out.sort();
    return out;
}

QString helperProgram()
{
    return qEnvironmentVariable("YT_BINARY_DIR") + QStringLiteral("/tests/passage/enginekillhelper");
}
} // namespace

class TestEngineFaults : public QObject
{
    Q_OBJECT
private slots:
    void terminalLostInThePass_data();
    void terminalLostInThePass();
    void slowTerminal();
    void faultClearedWithoutARestart_data();
    void faultClearedWithoutARestart();
    void reconnectionWaitsGrow_data();
    void reconnectionWaitsGrow();
    void impossibleDate();
    void databaseRefusesForAMoment();
    void cardHolderLookupFails();
    void smackBioRecordsWaitForTheDatabase();
    void backlogRefusedHalfway();
    void ticketWithoutPrinter();
    void passageBetweenTheLastLoadAndTheClear_data();
    void passageBetweenTheLastLoadAndTheClear();
    void logClearedBehindTheCount_data();
    void logClearedBehindTheCount();
    void markOfAnEarlierVersion();
    void bothZkEnginesOnOneTerminal_data();
    void bothZkEnginesOnOneTerminal();
    void killedInThePass_data();
    void killedInThePass();
};

void TestEngineFaults::terminalLostInThePass_data()
{
    QTest::addColumn<bool>("fromTheStart");
    QTest::newRow("unreachable before the pass") << true;
    QTest::newRow("lost after the first record") << false;
}

void TestEngineFaults::terminalLostInThePass()
{
    QFETCH(bool, fromTheStart);
    EngineWorld world(kBase, fingerprintTerminals({1, 2, 3}));
    world.addHolder(5, 1, "Ayşe");
    world.addHolder(6, 2, "Veli");
    world.connectAll();
    for (int n : {1, 2, 3})
        presentMany(world, n, 4);
    JournalOutputs outputs;
    world.settings.printTickets = true;
    world.context->tickets = &outputs;
    if (fromTheStart)
        world.setFault(2, "unreachable");
    else
        outputs.onEngineTicket = [&] {
            if (outputs.lastTicketTerminal == QLatin1String("Cihaz 2") && world.storedOnTerminal(2) == 4)
                world.setFault(2, "unreachable");
        };

    ZkFingerprintEngine engine(*world.context);
    PassReport report;
    passAndWait(engine, world.list, report);
    QCOMPARE(world.passageRows("TUR1 = 'Cihaz 1'"), 4);
    QCOMPARE(world.passageRows("TUR1 = 'Cihaz 3'"), 4);
    // A lost terminal keeps its log: nothing done is cleared away unstored.
    QCOMPARE(world.storedOnTerminal(2), 4);
    QCOMPARE(world.passageRows("TUR1 = 'Cihaz 2'"), fromTheStart ? 0 : 4);

    outputs.onEngineTicket = {};
    world.setFault(2, "reachable");
    presentMany(world, 2, 2, 10);
    passAndWait(engine, world.list, report);
    QCOMPARE(world.passageRows("TUR1 = 'Cihaz 2'"), 6);
    QCOMPARE(world.storedOnTerminal(2), 0);
    QCOMPARE(duplicates(world), 0);
}

void TestEngineFaults::slowTerminal()
{
    EngineWorld world(kBase, fingerprintTerminals({1, 2}));
    world.addHolder(5, 1, "Ayşe");
    world.addHolder(6, 2, "Veli");
    world.connectAll();
    presentMany(world, 1, 3);
    presentMany(world, 2, 3);
    world.setFault(1, "slow 300"); // below the call's time limit
    ZkFingerprintEngine engine(*world.context);
    PassReport report;
    passAndWait(engine, world.list, report);
    QVERIFY2(report.isEmpty(), qPrintable(report.text()));
    QCOMPARE(world.passageRows(), 6);
    QCOMPARE(world.storedOnTerminal(1), 0);

    // Slower than the time limit: that terminal waits for a later pass, the other one is served.
    world.setFault(1, "slow 2500");
    presentMany(world, 1, 2, 20);
    presentMany(world, 2, 2, 20);
    passAndWait(engine, world.list, report);
    QCOMPARE(world.passageRows("TUR1 = 'Cihaz 2'"), 5);
    world.setFault(1, "none");
    passAndWait(engine, world.list, report);
    passAndWait(engine, world.list, report);
    QCOMPARE(world.passageRows("TUR1 = 'Cihaz 1'"), 5);
    QCOMPARE(duplicates(world), 0);
}

void TestEngineFaults::faultClearedWithoutARestart_data()
{
    QTest::addColumn<PassageEngine>("engine");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("linkLost");
    const std::pair<PassageEngine, const char*> engines[] = {{PassageEngine::ZkFingerprint, "fingerprint"},
                                                             {PassageEngine::ZkCard, "card"},
                                                             {PassageEngine::SmackBio, "smackbio"}};
    for (const auto& [engine, name] : engines) {
        const QString failingRead = engine == PassageEngine::SmackBio ? "takeLogRecords" : "readAttLog";
        QTest::addRow("%s, unreachable", name) << engine << "unreachable" << true;
        QTest::addRow("%s, unreachable from the start", name) << engine << "start unreachable" << true;
        QTest::addRow("%s, garbage", name) << engine << "garbage" << true;
        QTest::addRow("%s, closed mid-transfer", name) << engine << "close-mid" << true;
        QTest::addRow("%s, oversized length", name) << engine << "oversize" << true;
        QTest::addRow("%s, slower than the time limit", name) << engine << "slow 2000" << true;
        QTest::addRow("%s, the read refused", name) << engine << "fail " + failingRead << false;
    }
}

void TestEngineFaults::faultClearedWithoutARestart()
{
    // A terminal meets a fault of its network or its replies while it holds passages. Once the fault is
    // gone, the engine links it again by itself and stores what waited, once; the terminal list shows
    // the terminal as connected only while it is.
    QFETCH(PassageEngine, engine);
    QFETCH(QString, fault);
    QFETCH(bool, linkLost);
    const bool smackBio = engine == PassageEngine::SmackBio;
    const QString brand = smackBio ? QStringLiteral("SMACKBIO") : kZk;
    const QString kind = engine == PassageEngine::ZkCard ? kCardReader : kFingerprintReader;
    EngineWorld world(kBase, {{1, brand, kind, "Giriş"}, {2, brand, kind, "Giriş"}});
    world.addHolder(5, 1, "Ayşe");
    world.addHolder(6, 2, "Veli");
    const bool fromTheStart = fault.startsWith(QLatin1String("start "));
    if (fromTheStart)
        world.setFault(1, fault.mid(6));
    world.connectAll();
    presentMany(world, 1, 3);
    presentMany(world, 2, 3);
    if (!fromTheStart)
        world.setFault(1, fault);
    const auto mark = [&world](int n) {
        yt::db::Query q(*world.tr, "select ACIKLAMA from BAGLANTI where SIRA = :S");
        q.bindValue("S", n);
        q.execute();
        q.next();
        return q.value(0).toString();
    };
    const std::unique_ptr<PollingEngine> polling = makeEngine(engine, *world.context);
    PassReport report;
    passAndWait(*polling, world.list, report);
    QCOMPARE(world.passageRows("TUR1 = 'Cihaz 1'"), 0);
    QCOMPARE(world.passageRows("TUR1 = 'Cihaz 2'"), 3);
    QCOMPARE(mark(1), linkLost ? QString() : QStringLiteral("Bağlandı"));
    QCOMPARE(mark(2), QStringLiteral("Bağlandı"));

    // The first pass after the fault links the terminal again (enabling it, should a broken read have
    // left it disabled) and stores what waited; the terminal takes passages again.
    world.setFault(1, "none");
    world.reloadRows();
    passAndWait(*polling, world.list, report);
    QCOMPARE(world.passageRows("TUR1 = 'Cihaz 1'"), 3);
    if (!smackBio)
        QVERIFY(world.emulator.park().with(
            world.address(1), 4370, [](yt::terminal::TerminalPark::Terminal* t) { return t->zk.enabled; }));
    presentMany(world, 1, 2, 10);
    passAndWait(*polling, world.list, report);
    QCOMPARE(world.passageRows("TUR1 = 'Cihaz 1'"), 5);
    QCOMPARE(world.storedOnTerminal(1), 0);
    QCOMPARE(mark(1), QStringLiteral("Bağlandı"));
    QCOMPARE(duplicates(world), 0);
}

void TestEngineFaults::reconnectionWaitsGrow_data()
{
    QTest::addColumn<PassageEngine>("engine");
    QTest::addColumn<QString>("readerKind");
    QTest::newRow("fingerprint engine") << PassageEngine::ZkFingerprint << kFingerprintReader;
    QTest::newRow("card engine") << PassageEngine::ZkCard << kCardReader;
}

void TestEngineFaults::reconnectionWaitsGrow()
{
    // A terminal that refuses every connection is not asked at every pass: the waits between the tries
    // double (100 ms, 200 ms, 400 ms, at most 400 ms). The first try after it takes connections again
    // drains it.
    QFETCH(PassageEngine, engine);
    QFETCH(QString, readerKind);
    EngineWorld world(kBase, {{1, kZk, readerKind, "Giriş"}});
    world.addHolder(5, 1, "Ayşe");
    world.addHolder(6, 2, "Veli");
    world.connectAll();
    presentMany(world, 1, 2);
    world.sdk.setRetryWaits(std::chrono::milliseconds(100), std::chrono::milliseconds(400));
    std::atomic<int> connects{0};
    yt::terminal::TerminalPark& park = world.emulator.park();
    park.setCallObserver([&](const QString&, const QString& call) {
        if (call == QLatin1String("connect"))
            ++connects;
    });
    world.setFault(1, "unreachable"); // the link goes
    world.setFault(1, "reachable");
    world.setFault(1, "fail connect");
    const std::unique_ptr<PollingEngine> polling = makeEngine(engine, *world.context);
    PassReport report;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1500) {
        passAndWait(*polling, world.list, report);
        QTest::qWait(5);
    }
    park.setCallObserver({});
    // Tries at about 0, 0.1, 0.3, 0.7 and 1.1 s.
    QVERIFY2(connects >= 3 && connects <= 7, qPrintable(QString::number(connects)));
    QCOMPARE(world.passageRows(), 0);

    world.setFault(1, "none");
    QTRY_VERIFY_WITH_TIMEOUT((passAndWait(*polling, world.list, report), world.passageRows() == 2), 3000);
    QCOMPARE(world.storedOnTerminal(1), 0);
}

void TestEngineFaults::impossibleDate()
{
    EngineWorld world(kBase, fingerprintTerminals({1}));
    world.addHolder(5, 1, "Ayşe");
    world.connectAll();
    world.present(1, 5, "2024-06-05T12:00:00");
    world.appendZkRecord(1, "5", 1, {2024, 2, 31, 12, 1, 0});
    world.present(1, 5, "2024-06-05T12:02:00");
    ZkFingerprintEngine engine(*world.context);
    PassReport report;
    passAndWait(engine, world.list, report);
    QCOMPARE(report.messages().size(), 1);
    QVERIFY2(report.text().startsWith("Cihaz 1: "), qPrintable(report.text()));
    QCOMPARE(world.passageRows(), 2);
    QCOMPARE(world.storedOnTerminal(1), 0);
    // Reported once: the record is done and gone.
    PassReport next;
    passAndWait(engine, world.list, next);
    QVERIFY(next.isEmpty());
}

void TestEngineFaults::databaseRefusesForAMoment()
{
    EngineWorld world(kBase, fingerprintTerminals({1, 2}));
    world.addHolder(5, 1, "Ayşe");
    world.addHolder(6, 2, "Veli");
    world.connectAll();
    presentMany(world, 1, 3);
    presentMany(world, 2, 3);
    // Another workstation holds terminal 1's bookkeeping row: the engine's nowait update is refused.
    EngineBookkeeping(*world.tr).setDone(1, 0);
    world.tr->commitRetaining();
    auto other = yt::testsupport::openTestDatabase(world.dbPath);
    yt::db::Transaction lock(*other);
    yt::db::Query(lock, "update CIHAZLOGDURUM set ISLENEN = 0 where CIHAZSIRA = 1").execute();

    ZkFingerprintEngine engine(*world.context);
    PassReport report;
    passAndWait(engine, world.list, report);
    QCOMPARE(report.messages().size(), 1);
    QVERIFY2(report.text().startsWith("Cihaz 1: "), qPrintable(report.text()));
    QCOMPARE(world.passageRows("TUR1 = 'Cihaz 1'"), 0);
    QCOMPARE(world.storedOnTerminal(1), 3);
    QCOMPARE(world.passageRows("TUR1 = 'Cihaz 2'"), 3);

    lock.rollback();
    PassReport next;
    passAndWait(engine, world.list, next);
    QVERIFY2(next.isEmpty(), qPrintable(next.text()));
    QCOMPARE(world.passageRows(), 6);
    QCOMPARE(world.storedOnTerminal(1), 0);
    QCOMPARE(duplicates(world), 0);
}

void TestEngineFaults::cardHolderLookupFails()
{
    // The database fails the card holder's lookup: card terminals 6 to 8 have written their line
    // before it, the others write theirs after it.
    EngineWorld world(kBase, {{1, kZk, kCardReader, "Giriş"}, {6, kZk, kCardReader, "Giriş"}});
    world.connectAll();
    world.present(1, 5, "2024-06-05T12:01:00");
    world.present(6, 5, "2024-06-05T12:06:00");
    // KART becomes a view over a procedure that fails every read.
    for (const char* statement :
         {"create exception TEST_KART 'kart okunamadı'",
          "create procedure TEST_KART_OKU returns (SIRA double precision, KARTNO integer, ADI varchar(40), "
          "SOYADI varchar(40), CEPTEL varchar(40), SIRKETI varchar(40), DEPARTMANI varchar(180), "
          "BOLUMU varchar(40), GRUBU varchar(40), OZELNOT6 varchar(60), BASTAR date, BITTAR date, "
          "KONTOR varchar(10), HAFTALIK varchar(10)) as begin exception TEST_KART; suspend; end",
          "drop table KART", "create view KART as select * from TEST_KART_OKU"}) {
        yt::db::Query(*world.tr, statement).execute();
        world.tr->commitRetaining();
    }
    CardReaderEngine engine(*world.context);
    PassReport report;
    passAndWait(engine, world.list, report);
    QCOMPARE(report.messages().size(), 2);
    QCOMPARE(world.logLines(), QStringList{"6,000005,Giriş,05.06.2024,12:06:00"});
    QCOMPARE(world.passageRows(), 0);
    QCOMPARE(world.storedOnTerminal(1), 1);
    QCOMPARE(world.storedOnTerminal(6), 1);
}

void TestEngineFaults::smackBioRecordsWaitForTheDatabase()
{
    // The database refuses the second record's row: the terminal has been told all three were
    // received, the first is stored, the other two wait in the engine's inbox in their order.
    EngineWorld world(kBase, {{1, "SMACKBIO", kFingerprintReader, "Giriş"}});
    world.addHolder(5, 1, "Ayşe");
    world.addHolder(7, 3, "Can");
    world.connectAll();
    for (int i = 0; i < 3; ++i)
        world.present(1, i == 1 ? 7 : 5, QStringLiteral("2024-06-05T12:0%1:00").arg(i));
    refuseRowsOf(world, 7);
    SmackBioEngine engine(*world.context);
    PassReport report;
    passAndWait(engine, world.list, report);
    QCOMPARE(report.messages().size(), 1);
    QCOMPARE(world.passageRows(), 1);
    QCOMPARE(world.storedOnTerminal(1), 0);
    QCOMPARE(engine.pending(1), 2);

    acceptRowsAgain(world);
    PassReport next;
    passAndWait(engine, world.list, next);
    QVERIFY2(next.isEmpty(), qPrintable(next.text()));
    QCOMPARE(world.passageRows(), 3);
    QCOMPARE(engine.pending(1), 0);
    QCOMPARE(duplicates(world), 0);
}

void TestEngineFaults::backlogRefusedHalfway()
{
    // A backlog longer than one commit group, whose 150th record the database refuses: the 149 before
    // it are stored and finished (their tickets print), the rest waits on the terminal for the next pass.
    constexpr int kRecords = 250;
    constexpr int kRefused = 150;
    static_assert(kRefused > kRowsPerCommit);
    EngineWorld world(kBase, fingerprintTerminals({1}));
    world.addHolder(5, 1, "Ayşe");
    world.addHolder(6, 2, "Veli");
    world.addHolder(7, 3, "Can");
    world.connectAll();
    presentMany(world, 1, kRefused - 1);
    world.present(1, 7, "2024-06-05T11:29:00");
    presentMany(world, 1, kRecords - kRefused, kRefused);
    refuseRowsOf(world, 7);
    JournalOutputs outputs;
    world.settings.printTickets = true;
    world.context->tickets = &outputs;

    ZkFingerprintEngine engine(*world.context);
    PassReport report;
    passAndWait(engine, world.list, report);
    QCOMPARE(report.messages().size(), 1);
    QCOMPARE(world.passageRows(), kRefused - 1);
    QCOMPARE(EngineBookkeeping(*world.tr).done(1).count, kRefused - 1);
    QCOMPARE(world.storedOnTerminal(1), kRecords);
    QCOMPARE(outputs.journal.size(), world.passageRows("ACIKLAMA = 'Giriş İzni Verildi Teşekkürler'"));
    QVERIFY(!outputs.journal.isEmpty());

    acceptRowsAgain(world);
    PassReport next;
    passAndWait(engine, world.list, next);
    QVERIFY2(next.isEmpty(), qPrintable(next.text()));
    QCOMPARE(world.passageRows(), kRecords);
    QCOMPARE(world.storedOnTerminal(1), 0);
    QCOMPARE(duplicates(world), 0);
}

void TestEngineFaults::ticketWithoutPrinter()
{
    // No printer for the meal tickets: the gate still opens for each granted entry, the failure is
    // reported once, and the terminal's log is cleared as usual.
    EngineWorld world(kBase, {{1, kZk, kCardReader, "Giriş"}});
    world.addHolder(5, 1, "Ayşe");
    world.settings.softwareGate = true;
    world.settings.printTickets = true;
    world.connectAll(true);
    world.present(1, 5, "2024-06-05T12:05:00");
    world.present(1, 5, "2024-06-05T12:06:00");
    JournalOutputs outputs;
    world.context->tickets = &outputs;
    outputs.onEngineTicket = [] { throw yt::report::ReportError(QStringLiteral("Yazıcı bulunamadı.")); };

    CardReaderEngine engine(*world.context);
    PassReport report;
    passAndWait(engine, world.list, report);
    QCOMPARE(report.messages(), QStringList{"Cihaz 1: Yazıcı bulunamadı."});
    QCOMPARE(world.passageRows(), 2);
    QCOMPARE(world.events(1).count("gate 1"), 2);
    QCOMPARE(world.storedOnTerminal(1), 0);
}

void TestEngineFaults::passageBetweenTheLastLoadAndTheClear_data()
{
    QTest::addColumn<PassageEngine>("engine");
    QTest::addColumn<int>("terminal");
    QTest::newRow("fingerprint engine") << PassageEngine::ZkFingerprint << 1;
    QTest::newRow("card engine, terminal 1") << PassageEngine::ZkCard << 1;
    QTest::newRow("card engine, terminal 6") << PassageEngine::ZkCard << 6;
}

void TestEngineFaults::passageBetweenTheLastLoadAndTheClear()
{
    // A card shown after the engine read the log for the last time and before it cleared it: the
    // terminal, still disabled, does not take it (the person shows it again), so nothing is cleared
    // unread; afterwards the terminal takes passages again.
    QFETCH(PassageEngine, engine);
    QFETCH(int, terminal);
    const QString kind = engine == PassageEngine::ZkCard ? kCardReader : kFingerprintReader;
    QList<EngineWorld::Terminal> rows{{1, kZk, kind, "Giriş"}};
    if (terminal != 1)
        rows.append({terminal, kZk, kind, "Giriş"});
    EngineWorld world(kBase, rows);
    world.addHolder(5, 1, "Ayşe");
    world.addHolder(6, 2, "Veli");
    world.connectAll();
    presentMany(world, terminal, 2);
    std::atomic<int> shown{0};
    std::atomic<bool> taken{false};
    const QString address = world.address(terminal);
    yt::terminal::TerminalPark& park = world.emulator.park();
    park.setCallObserver([&](const QString& at, const QString& call) {
        if (at != address || call != QLatin1String("clearAttLog") || shown++ > 0)
            return;
        taken = park.with(at, 4370, [](yt::terminal::TerminalPark::Terminal* t) {
            return t->zk.verify(QStringLiteral("6"), 4, 0, {2024, 6, 5, 12, 30, 0});
        });
    });
    const std::unique_ptr<PollingEngine> polling = makeEngine(engine, *world.context);
    PassReport report;
    passAndWait(*polling, world.list, report);
    park.setCallObserver({});
    QVERIFY2(report.isEmpty(), qPrintable(report.text()));
    QCOMPARE(shown.load(), 1);
    QVERIFY(!taken);
    QCOMPARE(world.passageRows(), 2);
    QCOMPARE(world.storedOnTerminal(terminal), 0);
    QVERIFY(park.with(address, 4370, [](yt::terminal::TerminalPark::Terminal* t) { return t->zk.enabled; }));

    world.present(terminal, 6, "2024-06-05T12:30:00");
    passAndWait(*polling, world.list, report);
    QCOMPARE(world.passageRows(), 3);
}

void TestEngineFaults::logClearedBehindTheCount_data()
{
    QTest::addColumn<int>("earlier"); // records done and counted before the log was cleared
    QTest::newRow("one record") << 1;
    QTest::newRow("three records") << 3;
}

void TestEngineFaults::logClearedBehindTheCount()
{
    // The terminal clears its log but its answer is lost, so the count of done records stays. The
    // passages that come next fill the same positions: each is still stored, once.
    QFETCH(int, earlier);
    EngineWorld world(kBase, fingerprintTerminals({1}));
    world.addHolder(5, 1, "Ayşe");
    world.addHolder(6, 2, "Veli");
    world.connectAll();
    presentMany(world, 1, earlier);
    world.setFault(1, "fail clearAttLog");
    ZkFingerprintEngine engine(*world.context);
    PassReport report;
    passAndWait(engine, world.list, report);
    QCOMPARE(world.passageRows(), earlier);
    QCOMPARE(EngineBookkeeping(*world.tr).done(1).count, earlier);
    world.setFault(1, "none");
    QVERIFY(world.sdk.zk(1)->ClearAttLog(1)); // the clear that did happen at the terminal
    presentMany(world, 1, earlier + 1, 60);

    passAndWait(engine, world.list, report);
    passAndWait(engine, world.list, report);
    QCOMPARE(world.passageRows(), 2 * earlier + 1);
    QCOMPARE(world.storedOnTerminal(1), 0);
    QCOMPARE(duplicates(world), 0);
}

void TestEngineFaults::markOfAnEarlierVersion()
{
    // A log left uncleared under a count whose mark an earlier version wrote with the seconds: the pass
    // goes on after the counted records.
    EngineWorld world(kBase, fingerprintTerminals({1}));
    world.addHolder(5, 1, "Ayşe");
    world.connectAll();
    for (int i = 0; i < 4; ++i)
        world.present(1, 5, QStringLiteral("2024-06-05T11:3%1:17").arg(i));
    EngineBookkeeping(*world.tr).setDone(1, 2, "5 2024-6-5 11:31:17 0 4");
    world.tr->commitRetaining();
    ZkFingerprintEngine engine(*world.context);
    PassReport report;
    passAndWait(engine, world.list, report);
    QCOMPARE(world.passageRows(), 2);
    QCOMPARE(world.storedOnTerminal(1), 0);
}

void TestEngineFaults::bothZkEnginesOnOneTerminal_data()
{
    QTest::addColumn<bool>("cardFirst"); // the card engine's pass is the one that breaks off
    QTest::newRow("card engine, then fingerprint engine") << true;
    QTest::newRow("fingerprint engine, then card engine") << false;
}

void TestEngineFaults::bothZkEnginesOnOneTerminal()
{
    // A card reader in the first row lets both ZK engines read terminal 2. A pass of one breaks off
    // half-way and leaves the log uncleared; the other engine goes on where it stopped.
    QFETCH(bool, cardFirst);
    EngineWorld world(kBase, {{1, kZk, kCardReader, "Giriş"}, {2, kZk, kFingerprintReader, "Giriş"}});
    world.addHolder(5, 1, "Ayşe");
    world.addHolder(6, 2, "Veli");
    world.addHolder(7, 3, "Can");
    world.connectAll();
    for (int i = 0; i < 6; ++i)
        world.present(2, i == 3 ? 7 : 5 + i % 2, QStringLiteral("2024-06-05T11:3%1:17").arg(i));
    refuseRowsOf(world, 7);

    CardReaderEngine card(*world.context);
    ZkFingerprintEngine fingerprint(*world.context);
    PollingEngine& first = cardFirst ? static_cast<PollingEngine&>(card) : fingerprint;
    PollingEngine& second = cardFirst ? static_cast<PollingEngine&>(fingerprint) : card;
    PassReport report;
    passAndWait(first, world.list, report);
    QCOMPARE(report.messages().size(), 1);
    QCOMPARE(world.passageRows(), 3);
    QCOMPARE(world.storedOnTerminal(2), 6);

    acceptRowsAgain(world);
    PassReport next;
    passAndWait(second, world.list, next);
    QVERIFY2(next.isEmpty(), qPrintable(next.text()));
    QCOMPARE(world.passageRows(), 6);
    QCOMPARE(world.storedOnTerminal(2), 0);
    QCOMPARE(world.logLines().size(), 7); // the refused record was logged at both passes
}

void TestEngineFaults::killedInThePass_data()
{
    QTest::addColumn<PassageEngine>("engine");
    QTest::addColumn<int>("killAfterLines");
    const std::pair<PassageEngine, const char*> engines[] = {{PassageEngine::ZkFingerprint, "fingerprint"},
                                                             {PassageEngine::ZkCard, "card"},
                                                             {PassageEngine::SmackBio, "smackbio"}};
    for (const auto& [engine, name] : engines) {
        QTest::addRow("%s, at once", name) << engine << 0;
        QTest::addRow("%s, after the first record", name) << engine << 1;
        QTest::addRow("%s, in the middle", name) << engine << 450;
        QTest::addRow("%s, near the end", name) << engine << 950;
    }
}

void TestEngineFaults::killedInThePass()
{
    // A backlog of 1,000 records on one terminal and a few on another, the program killed at some
    // point of its pass and started again: every record is stored once and logged.
    QFETCH(PassageEngine, engine);
    QFETCH(int, killAfterLines);
    constexpr int kRecords = 1000;
    constexpr int kOther = 10;
    const char* engineName = engine == PassageEngine::ZkCard     ? "card"
                             : engine == PassageEngine::SmackBio ? "smackbio"
                                                                 : "fingerprint";
    QList<EngineWorld::Terminal> terminals = fingerprintTerminals({1, 2});
    if (engine == PassageEngine::ZkCard)
        terminals = {{1, kZk, kCardReader, "Giriş"}, {6, kZk, kCardReader, "Giriş"}};
    else if (engine == PassageEngine::SmackBio)
        terminals = {{1, "SMACKBIO", kFingerprintReader, "Giriş"},
                     {2, "SMACKBIO", kFingerprintReader, "Giriş"}};
    EngineWorld world(kBase, terminals);
    world.addHolder(5, 1, "Ayşe");
    world.addHolder(6, 2, "Veli");
    const int other = terminals[1].number;
    presentMany(world, 1, kRecords);
    presentMany(world, other, kOther);
    // The embedded engine locks the file for one process: the helper gets it alone.
    world.tr->commit();
    world.tr.reset();
    world.db.reset();

    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(helperProgram(), {engineName, world.dbPath, world.root.path()});
    QVERIFY2(helper.waitForStarted(5000), qPrintable(helper.errorString()));
    QVERIFY(helper.waitForReadyRead(10000));
    QFile log(world.context->logPath);
    QElapsedTimer waited;
    waited.start();
    auto lines = [&] {
        return log.exists() ? QFile(world.context->logPath).size() / 44 : 0; // about 44 bytes a line
    };
    while (lines() < killAfterLines && waited.elapsed() < 30000 && helper.state() == QProcess::Running)
        QTest::qWait(2);
    QVERIFY2(helper.state() == QProcess::Running, "the helper ended before it could be killed");
    ::kill(pid_t(helper.processId()), SIGKILL);
    QVERIFY(helper.waitForFinished(5000));

    // The program starts again and polls until the terminals are empty.
    world.db = yt::testsupport::openTestDatabase(world.dbPath);
    world.tr = std::make_unique<yt::db::Transaction>(*world.db);
    EngineContext context{
        *world.tr, world.sdk, [] { return PassageSettings{}; }, world.context->logPath, nullptr, nullptr, {}};
    world.reloadRows();
    world.connectAll();
    const std::unique_ptr<PollingEngine> restarted = makeEngine(engine, context);
    PassReport report;
    for (int i = 0; i < 3; ++i)
        passAndWait(*restarted, world.list, report);
    QVERIFY2(report.isEmpty(), qPrintable(report.text()));
    QCOMPARE(world.storedOnTerminal(1), 0);
    QCOMPARE(world.storedOnTerminal(other), 0);
    QCOMPARE(world.passageRows("TUR1 = 'Cihaz 1'"), kRecords);
    QCOMPARE(world.passageRows(QStringLiteral("TUR1 = 'Cihaz %1'").arg(other)), kOther);
    QCOMPARE(duplicates(world), 0);
    // Every stored passage has its log line, and every logged record its row.
    QCOMPARE(loggedRecords(world), storedRecords(world));
}

QTEST_GUILESS_MAIN(TestEngineFaults)
#include "tst_enginefaults.moc"
