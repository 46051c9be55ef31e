// Passes of the three engines over played terminals: what is stored and logged, which records are
// skipped, when each terminal's log is cleared, the signals and the order of the tail per terminal group.
#include "enginefixture.h"
#include "engineoutputs.h"

#include "passage/cardreaderengine.h"
#include "passage/enginebookkeeping.h"
#include "passage/smackbioengine.h"
#include "passage/zkfingerprintengine.h"
#include "platform/db/query.h"

#include <QTest>

using namespace yt::passage;
using yt::terminal::TerminalTime;

namespace
{
// The first three octets of a loopback address. Each EngineWorld in these tests is built on it.
const QString kBase = QStringLiteral("127.0.72");
const QString kZk = QStringLiteral("ZKSOFTWARE");

QStringList column(EngineWorld& world, const QString& select)
{
    yt::db::Query q(*world.tr, select);
    q.execute();
    QStringList out;
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < q.columnCount(); ++i) {
            const QVariant v = q.value(i);
            fields << (v.typeId() == QMetaType::QTime ? v.toTime().toString("HH:mm:ss") : v.toString());
        }
        out << fields.join(QLatin1Char('|'));
    }
    return out;
}
} // namespace

class TestEngines : public QObject
{
    Q_OBJECT
private slots:
    void fingerprintPass();
    void cardPass();
    void cardTerminalReportsItsMachineNumber();
    void cardLaterGroupClearing_data();
    void cardLaterGroupClearing();
    void smackBioPass();
    void skipRules_data();
    void skipRules();
    void tailOrder_data();
    void tailOrder();
    void capacityMovesWithTheRows();
};

void TestEngines::fingerprintPass()
{
    EngineWorld world(kBase, {{1, kZk, kFingerprintReader, "Giriş"},
                              {2, "SMACKBIO", kFingerprintReader, "Giriş"}, // tried as a ZK terminal
                              {3, kZk, kFingerprintReader, "Giriş"},
                              {6, kZk, kFingerprintReader, "Giriş"}});
    world.addHolder(5, 1, "Ayşe");
    world.addHolder(6, 2, "Veli");
    world.connectAll();
    world.present(1, 5, "2024-06-05T12:00:07");
    world.present(1, 99, "2024-06-05T12:01:00"); // nobody's number: the log line only
    const TerminalTime noon{2024, 6, 5, 12, 2, 0};
    world.appendZkRecord(1, "", 1, noon);
    world.appendZkRecord(1, "7x", 1, noon);
    world.appendZkRecord(1, "6", 1, noon);
    world.present(3, 6, "2024-06-05T12:03:00");
    world.present(6, 5); // row 6 is connected, never polled here

    ZkFingerprintEngine engine(*world.context);
    PassReport report;
    passAndWait(engine, world.list, report);
    QVERIFY2(report.isEmpty(), qPrintable(report.text()));
    QCOMPARE(world.list.current, 3);
    QCOMPARE(world.logLinesByTerminal(), (QStringList{"1,000005,Giriş,05.06.2024,12:00:07,Ayşe Test",
                                                      "1,000099,Giriş,05.06.2024,12:01:00, ",
                                                      "1,000006,Giriş,05.06.2024,12:02:00,Veli Test",
                                                      "3,000006,Giriş,05.06.2024,12:03:00,Veli Test"}));
    QCOMPARE(column(world, "select TUR1, PARMAKIZINO, GELISSAAT, ACIKLAMA from ISLEM order by TUR1, SIRAKOD"),
             (QStringList{"Cihaz 1|5|12:00:07|Giriş İzni Verildi Teşekkürler",
                          "Cihaz 1|6|12:02:00|Giriş İzni Verildi Teşekkürler",
                          "Cihaz 3|6|12:03:00|Giriş İzni Verildi Teşekkürler"}));
    // Cleared after the last record, skipped ones included; row 6 keeps its record.
    QCOMPARE(world.storedOnTerminal(1), 0);
    QCOMPARE(world.storedOnTerminal(3), 0);
    QCOMPARE(world.storedOnTerminal(6), 1);
    QCOMPARE(world.events(1).count("gate 10"), 6); // two granted entries, three pulses each
    QCOMPARE(EngineBookkeeping(*world.tr).done(1).count, 0);

    // Nothing new: nothing stored again.
    passAndWait(engine, world.list, report);
    QCOMPARE(world.passageRows(), 3);
}

void TestEngines::cardPass()
{
    EngineWorld world(kBase, {{1, kZk, kCardReader, "Giriş"},
                              {3, kZk, kFingerprintReader, ""}, // read by the card engine too
                              {6, kZk, kCardReader, "Giriş"},
                              {10, kZk, kCardReader, "Giriş"}});
    world.addHolder(5, 1, "Ayşe");
    world.addHolder(6, 2, "Veli");
    world.settings.softwareGate = true;
    world.connectAll(true);
    world.present(1, 5, "2024-06-05T12:05:07");
    world.present(3, 6, "2024-06-05T12:06:00", true); // no direction on the row: the record's exit
    world.present(6, 99, "2024-06-05T12:07:00");
    world.present(6, 6, "2024-06-05T12:08:00");
    world.present(10, 5);

    CardReaderEngine engine(*world.context);
    PassReport report;
    passAndWait(engine, world.list, report);
    QVERIFY2(report.isEmpty(), qPrintable(report.text()));
    QCOMPARE(world.logLinesByTerminal(),
             (QStringList{"1,000005,Giriş,05.06.2024,12:05:00,Ayşe Test",
                          "3,000006,Giriş,05.06.2024,12:06:00,Veli Test",
                          "6,000099,Giriş,05.06.2024,12:07:00", "6,000006,Giriş,05.06.2024,12:08:00"}));
    QCOMPARE(column(world,
                    "select TUR1, ISLEMTIPI, coalesce(GELISSAAT, CIKISSAAT), FIYAT, ACIKLAMA from ISLEM "
                    "order by TUR1, SIRAKOD"),
             (QStringList{"Cihaz 1|Giriş|12:05:00|10|Giriş İzni Verildi Teşekkürler",
                          "Cihaz 3|Çıkış|12:06:00|0|Çıkış İzni Verildi Teşekkürler",
                          "Cihaz 6|Giriş|12:08:00|10|Giriş İzni Verildi Teşekkürler"}));
    // Cleared after the record, not before it.
    QCOMPARE(world.events(1), (QStringList{"option 5=0", "reader 0", "gate 1", "clear-log ", "commit "}));
    for (int n : {1, 3, 6})
        QCOMPARE(world.storedOnTerminal(n), 0);
    QCOMPARE(world.storedOnTerminal(10), 1); // row 10 is never read
    QCOMPARE(world.sdk.CurrentMachineNo, 4370);
}

void TestEngines::cardTerminalReportsItsMachineNumber()
{
    // Terminals in rows 3 and 7 whose own machine number is 1: their log lines start with it, and
    // terminal 7's log is still cleared after its first stored row.
    EngineWorld world(
        kBase,
        {{1, kZk, kCardReader, "Giriş"}, {3, kZk, kCardReader, "Giriş"}, {7, kZk, kCardReader, "Giriş"}});
    for (int n : {3, 7})
        world.emulator.park().with(world.address(n), 4370, [](yt::terminal::TerminalPark::Terminal* t) {
            t->zk.options.insert("DeviceID", "1");
        });
    world.addHolder(5, 1, "Ayşe");
    world.connectAll();
    world.present(1, 5, "2024-06-05T12:01:00");
    world.present(3, 5, "2024-06-05T12:03:00");
    world.present(7, 5, "2024-06-05T12:07:00");
    CardReaderEngine engine(*world.context);
    PassReport report;
    passAndWait(engine, world.list, report);
    QVERIFY2(report.isEmpty(), qPrintable(report.text()));
    QStringList lines = world.logLines();
    lines.sort();
    QCOMPARE(lines, (QStringList{"1,000005,Giriş,05.06.2024,12:01:00,Ayşe Test",
                                 "1,000005,Giriş,05.06.2024,12:03:00,Ayşe Test",
                                 "1,000005,Giriş,05.06.2024,12:07:00"}));
    QCOMPARE(column(world, "select TUR1 from ISLEM order by TUR1, SIRAKOD"),
             (QStringList{"Cihaz 1", "Cihaz 3", "Cihaz 7"}));
    for (int n : {1, 3, 7})
        QCOMPARE(world.storedOnTerminal(n), 0);
}

// The rows vary what decides about clearing: the terminal's number and whether its record is
// skipped. On terminal 7 a record has to be taken up before the log is cleared, while on terminal
// 2 a skipped record is cleared as well.
void TestEngines::cardLaterGroupClearing_data()
{
    QTest::addColumn<int>("terminal");
    QTest::addColumn<int>("verify");
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("leftOnTerminal");

    // 99 has no holder, but with verify 4 the record is an ordinary one. It is taken up, and that
    // is enough to clear terminal 7.
    QTest::newRow("terminal 7, nobody's number: cleared") << 7 << 4 << "99" << 0;
    // User 5 is a holder, so it is the verify value 180000 alone that gets this record skipped.
    QTest::newRow("terminal 7, skipped record: kept") << 7 << 180000 << "5" << 1;
    QTest::newRow("terminal 2, skipped record: cleared") << 2 << 180000 << "5" << 0;
}

void TestEngines::cardLaterGroupClearing()
{
    QFETCH(int, terminal);
    QFETCH(int, verify);
    QFETCH(QString, user);
    QFETCH(int, leftOnTerminal);

    EngineWorld world(kBase, {{1, kZk, kCardReader, "Giriş"}, {terminal, kZk, kCardReader, "Giriş"}},
                      EngineWorld::Links::InProcess);
    world.addHolder(5, 1, "Ayşe");
    world.connectAll();
    world.appendZkRecord(terminal, user, verify, {2024, 6, 5, 12, 0, 0});
    CardReaderEngine engine(*world.context);
    PassReport report;
    passAndWait(engine, world.list, report);
    QCOMPARE(world.storedOnTerminal(terminal), leftOnTerminal);
    QCOMPARE(world.passageRows(), 0);
    // A kept record is counted done: the next pass neither logs nor stores it again.
    const int lines = int(world.logLines().size());
    passAndWait(engine, world.list, report);
    QCOMPARE(world.logLines().size(), lines);
}

void TestEngines::smackBioPass()
{
    EngineWorld world(kBase, {{1, "SMACKBIO", kFingerprintReader, "Giriş / Çıkış"},
                              {2, "SMACKBIO", kFingerprintReader, "Çıkış"},
                              {9, "SMACKBIO", kFingerprintReader, ""}});
    world.addHolder(5, 1, "Ayşe");
    world.addHolder(6, 2, "Veli");
    world.settings.softwareGate = true;
    world.connectAll(true);
    world.present(1, 5, "2024-06-05T12:00:00");
    world.present(1, 7, "2024-06-05T12:00:30"); // nobody's number
    world.present(2, 6, "2024-06-05T12:01:00");
    world.emulator.park().with(world.address(1), 5005, [](yt::terminal::TerminalPark::Terminal* t) {
        t->sb.log.append({1, 0, 1, 1, {2024, 6, 5, 12, 2, 0}});      // user 0
        t->sb.log.append({1, 5, 1, 180000, {2024, 6, 5, 12, 3, 0}}); // not a passage
    });
    world.present(9, 5);

    SmackBioEngine engine(*world.context);
    PassReport report;
    passAndWait(engine, world.list, report);
    QVERIFY2(report.isEmpty(), qPrintable(report.text()));
    QCOMPARE(world.logLinesByTerminal(), (QStringList{"1,000005,Giriş,05.06.2024,12:00:00,Ayşe Test",
                                                      "1,000007,Giriş,05.06.2024,12:00:30, ",
                                                      "2,000006,Giriş,05.06.2024,12:01:00,Veli Test"}));
    QCOMPARE(column(world, "select TUR1, ISLEMTIPI, FIYAT, ACIKLAMA from ISLEM order by TUR1, SIRAKOD"),
             (QStringList{"Cihaz 1|Giriş|10|Giriş İzni Verildi Teşekkürler",
                          "Cihaz 2|Çıkış|0|Çıkış İzni Verildi Teşekkürler"}));
    QCOMPARE(world.events(1), (QStringList{"door 2", "door 3", "door 2"}));
    QCOMPARE(world.events(2), (QStringList{"door 2", "door 3", "door 2"}));
    QCOMPARE(world.storedOnTerminal(1), 0); // handed out, never cleared
    QCOMPARE(world.storedOnTerminal(9), 1); // row 9 is never read
    QCOMPARE(engine.pending(1), 0);
    passAndWait(engine, world.list, report);
    QCOMPARE(world.passageRows(), 2);
}

// The rows sit on both sides of the verify limit: 179999 is still a passage and 180000 is not, for
// all three engines. The others are users that can't be taken as a person's number: empty or
// fractional text for the fingerprint engine, 0 for SMACKBIO.
void TestEngines::skipRules_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("verify");
    QTest::addColumn<bool>("logged");

    // The engine travels through the table as an int, so the enum needs no registration as a
    // metatype. The test casts it back.
    const int fingerprint = int(PassageEngine::ZkFingerprint), card = int(PassageEngine::ZkCard),
              smackBio = int(PassageEngine::SmackBio);
    QTest::newRow("fingerprint 179999") << fingerprint << "5" << 179999 << true;
    QTest::newRow("fingerprint 180000") << fingerprint << "5" << 180000 << false;
    QTest::newRow("fingerprint empty user") << fingerprint << "" << 1 << false;
    QTest::newRow("fingerprint 5.5") << fingerprint << "5.5" << 1 << false;
    QTest::newRow("card 179999") << card << "5" << 179999 << true;
    QTest::newRow("card 180000") << card << "5" << 180000 << false;
    QTest::newRow("SMACKBIO 179999") << smackBio << "5" << 179999 << true;
    QTest::newRow("SMACKBIO 180000") << smackBio << "5" << 180000 << false;
    QTest::newRow("SMACKBIO user 0") << smackBio << "0" << 1 << false;
}

void TestEngines::skipRules()
{
    QFETCH(int, engine);
    QFETCH(QString, user);
    QFETCH(int, verify);
    QFETCH(bool, logged);

    const auto kind = PassageEngine(engine);
    const bool smackBio = kind == PassageEngine::SmackBio;
    EngineWorld world(kBase,
                      {{1, smackBio ? "SMACKBIO" : kZk,
                        kind == PassageEngine::ZkCard ? kCardReader : kFingerprintReader, "Giriş"}},
                      EngineWorld::Links::InProcess);
    world.addHolder(5, 1, "Ayşe");
    world.connectAll();
    const yt::terminal::TerminalTime noon{2024, 6, 5, 12, 0, 0};
    if (smackBio)
        world.emulator.park().with(world.address(1), 5005, [&](yt::terminal::TerminalPark::Terminal* t) {
            t->sb.log.append({1, user.toInt(), 1, verify, noon});
        });
    else
        world.appendZkRecord(1, user, verify, noon);
    const std::unique_ptr<PollingEngine> e = makeEngine(kind, *world.context);
    PassReport report;
    passAndWait(*e, world.list, report);
    QVERIFY2(report.isEmpty(), qPrintable(report.text()));
    QCOMPARE(world.logLines().size(), logged ? 1 : 0);
    QCOMPARE(world.passageRows(), logged ? 1 : 0);
}

void TestEngines::tailOrder_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<int>("terminal");
    QTest::addColumn<QStringList>("journal");

    // "show 1": the passage screen moves to the stored row before a tail that reads its current row.
    const QString ticket = QStringLiteral("engine ticket 5");
    const QString show = QStringLiteral("show 1");
    QTest::newRow("fingerprint") << int(PassageEngine::ZkFingerprint) << 2 << QStringList{ticket, "refresh"};
    QTest::newRow("SMACKBIO") << int(PassageEngine::SmackBio) << 2
                              << QStringList{show, ticket, "balance panel", "ticket command", "refresh"};
    QTest::newRow("card, terminal 1")
        << int(PassageEngine::ZkCard) << 1
        << QStringList{show, "ticket command", ticket, "balance panel", "refresh"};
    QTest::newRow("card, terminal 9")
        << int(PassageEngine::ZkCard) << 9
        << QStringList{show, "ticket command", ticket, "balance panel", "refresh"};
    QTest::newRow("card, terminal 6")
        << int(PassageEngine::ZkCard) << 6
        << QStringList{show, ticket, "balance panel", "ticket command", "refresh"};
    QTest::newRow("card, terminal 8")
        << int(PassageEngine::ZkCard) << 8
        << QStringList{show, ticket, "balance panel", "ticket command", "refresh"};
}

void TestEngines::tailOrder()
{
    QFETCH(int, engine);
    QFETCH(int, terminal);
    QFETCH(QStringList, journal);

    const auto kind = PassageEngine(engine);
    const bool smackBio = kind == PassageEngine::SmackBio;
    EngineWorld world(kBase, {{terminal, smackBio ? "SMACKBIO" : kZk,
                               kind == PassageEngine::ZkCard ? kCardReader : kFingerprintReader, "Giriş"}});
    world.addHolder(5, 1, "Ayşe");
    world.settings.printTickets = true;
    JournalOutputs outputs;
    world.context->tickets = &outputs;
    world.context->panel = &outputs;
    world.context->refreshPassages = [&] { outputs.journal << "refresh"; };
    world.context->showPassage = [&](int key) { outputs.journal << QStringLiteral("show %1").arg(key); };
    world.connectAll();
    world.present(terminal, 5);
    PassReport report;
    const std::unique_ptr<PollingEngine> e = makeEngine(kind, *world.context);
    passAndWait(*e, world.list, report);
    QVERIFY2(report.isEmpty(), qPrintable(report.text()));
    QCOMPARE(outputs.journal, journal);
}

void TestEngines::capacityMovesWithTheRows()
{
    // Group G1 holds 3 and one counted entry of the day is stored before the passes. The rows the engine
    // stores move the count: two entries fill the group, an exit frees a place, the next entry takes it
    // and the one after is refused.
    EngineWorld world(kBase, {{1, kZk, kFingerprintReader, "Giriş"},
                              {2, kZk, kFingerprintReader, "Çıkış"},
                              {3, kZk, kFingerprintReader, "Giriş"}});
    for (int card = 5; card <= 9; ++card)
        world.addHolder(card, card - 4, QStringLiteral("Kişi %1").arg(card));
    yt::db::Query(*world.tr, "update CIHAZGRUPTANIM set SAYI = 3 where ADI = 'G1'").execute();
    yt::db::Query(*world.tr, "insert into ISLEM (SIRAKOD, TARIH, ISLEMTIPI, YAKA, BANKAAD, DURUM) "
                             "values (1, '05.06.2024', 'Giriş', 'G1', 'Öğle', 'True')")
        .execute();
    world.tr->commitRetaining();
    world.settings.capacityTest = true;
    world.connectAll();
    // The terminals answer in their own time: one after the other, so that the order is known.
    ZkFingerprintEngine engine(*world.context);
    PassReport report;
    world.present(1, 5, "2024-06-05T12:00:00");
    world.present(1, 6, "2024-06-05T12:01:00");
    passAndWait(engine, world.list, report);
    world.present(2, 5, "2024-06-05T12:02:00");
    passAndWait(engine, world.list, report);
    world.present(3, 7, "2024-06-05T12:03:00");
    world.present(3, 8, "2024-06-05T12:04:00");
    passAndWait(engine, world.list, report);
    QVERIFY2(report.isEmpty(), qPrintable(report.text()));
    QCOMPARE(column(world, "select PARMAKIZINO, ISLEMTIPI, ACIKLAMA, DURUM from ISLEM where SIRAKOD > 1 "
                           "order by SIRAKOD"),
             (QStringList{"5|Giriş|Giriş İzni Verildi Teşekkürler|True",
                          "6|Giriş|Giriş İzni Verildi Teşekkürler|True",
                          "5|Çıkış|Çıkış İzni Verildi Teşekkürler|True",
                          "7|Giriş|Giriş İzni Verildi Teşekkürler|True", "8|Giriş|Giriş Reddedildi|False"}));
}

// No window is opened here, so the tests run on a QCoreApplication and need no display.
QTEST_GUILESS_MAIN(TestEngines)
#include "tst_engines.moc"
