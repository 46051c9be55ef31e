// The start-up connection of the terminal rows: which instance each row uses, what it is told, its
// "Bağlandı" mark and the device type the pass leaves.
#include "enginefixture.h"

#include "passage/connectionpass.h"
#include "platform/db/query.h"
#include "platform/terminal/czkem.h"
#include "platform/terminal/sbxpc.h"
#include "support/testdatabase.h"

#include <QTest>

using namespace yt::passage;

namespace
{
// A loopback prefix different from the dispatcher polling test's, so the two tests do not play
// terminals on the same addresses.
const QString kBase = QStringLiteral("127.0.71");
const QString kZk = QStringLiteral("ZKSOFTWARE");
} // namespace

// Every case builds its own EngineWorld, so the cases share no rows or links and may run in any
// order.
class TestConnectionPass : public QObject
{
    Q_OBJECT
private slots:
    void oneRow_data();
    void oneRow();
    void failedConnectionClearsTheMark();
    void rowsOutsideTheInstancesAreLeftAlone();
    void charTypedRowsOfAnOlderFile();
};

// The softwareGate column is the TETIK of the row names. The events are what the played terminal
// recorded, and deviceType is what the pass returns after this single row.
void TestConnectionPass::oneRow_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<bool>("softwareGate");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<int>("deviceType");

    // Among the ZK rows here, option 5 becomes 0 only for an entry with the gate on; an exit, or
    // an entry with the gate off, gets 1.
    QTest::newRow("ZK entry, TETIK on")
        << 1 << kZk << "Giriş" << true << QStringList{"option 5=0"} << true << 1;
    QTest::newRow("ZK exit, TETIK on")
        << 2 << kZk << "Çıkış" << true << QStringList{"option 5=1"} << true << 1;
    QTest::newRow("ZK entry, TETIK off")
        << 5 << kZk << "Giriş" << false << QStringList{"option 5=1"} << true << 1;
    // MAGICPASS is driven like a ZK terminal: the same option call and device type 1.
    QTest::newRow("MAGICPASS row 6 on its instance")
        << 6 << "MAGICPASS"
        << "Giriş" << false << QStringList{"option 5=1"} << true << 1;
    // For SMACKBIO the gate setting alone changes the door mode in these two rows: 2 when on, 3
    // when off. The device type is 0.
    QTest::newRow("SMACKBIO TETIK on") << 3 << "SMACKBIO"
                                       << "Giriş" << true << QStringList{"door 2"} << true << 0;
    QTest::newRow("SMACKBIO TETIK off") << 3 << "SMACKBIO"
                                        << "" << false << QStringList{"door 3"} << true << 0;
    QTest::newRow("GOLDENKEY: marked, no call") << 2 << "GOLDENKEY"
                                                << "" << true << QStringList{} << true << 0;
    // The brand has to match as a whole: "MAGICPASS 2" is not taken for MAGICPASS, so it gets no
    // call and no mark.
    QTest::newRow("other brand on the network") << 2 << "MAGICPASS 2"
                                                << "" << true << QStringList{} << false << 1;
}

void TestConnectionPass::oneRow()
{
    QFETCH(int, number);
    QFETCH(QString, brand);
    QFETCH(QString, direction);
    QFETCH(bool, softwareGate);
    QFETCH(QStringList, events);
    QFETCH(bool, marked);
    QFETCH(int, deviceType);

    EngineWorld world(kBase, {{number, brand, kFingerprintReader, direction}});
    const ConnectionResult result = ConnectionPass(world.sdk, *world.tr, softwareGate).run(world.list, 0);
    QCOMPARE(result.deviceType, deviceType);
    QCOMPARE(world.events(number), events);
    // The mark is checked on rows read again from the table, which proves that the pass wrote it
    // there.
    world.reloadRows();
    QCOMPARE(world.list.rows.first().status, marked ? QStringLiteral("Bağlandı") : QString());
    // Only the row's own instance was used.
    const bool smackBio = brand == QLatin1String("SMACKBIO");
    // For MAGICPASS on row 6, zk(6) must be connected and the other eight not. GOLDENKEY is
    // excluded by name because its row is marked without any link being opened.
    for (int n = 1; n <= 9; ++n)
        QCOMPARE(world.sdk.zk(n)->isConnected(), !smackBio && marked && brand != "GOLDENKEY" && n == number);
    // Instance n is asked about device number n, so a link made under another row's number fails
    // the comparison.
    for (int n = 1; n <= 8; ++n)
        QCOMPARE(world.sdk.smackBio(n)->isLinked(n), smackBio && n == number);
}

void TestConnectionPass::failedConnectionClearsTheMark()
{
    // An unreachable ZK terminal, a SMACKBIO row nobody plays and a serial row, all marked from an earlier
    // start, and one reachable terminal.
    EngineWorld world(kBase, {{1, kZk, kFingerprintReader, "Giriş"},
                              {2, kZk, kFingerprintReader, "Giriş", false},
                              {3, "SMACKBIO", kFingerprintReader, "", false},
                              {4, kZk, kFingerprintReader, ""}});
    // Every row starts out marked, so an empty mark at the end can only come from the pass
    // clearing it.
    yt::db::Query(*world.tr, "update BAGLANTI set ACIKLAMA = 'Bağlandı'").execute();
    // Row 4 is a playable terminal until its address becomes a serial port name, which turns it
    // into the serial case.
    yt::db::Query(*world.tr, "update BAGLANTI set IPADRES = 'COM3' where SIRA = 4").execute();
    // The list was loaded before the updates; without reading it again the pass would still see
    // the old address and marks.
    world.reloadRows();

    const ConnectionResult result = ConnectionPass(world.sdk, *world.tr, false).run(world.list, 0);
    QCOMPARE(result.connected, QList<int>{1});
    // The 3 comes from the "COM3" of row 4, though that row does not count as connected.
    QCOMPARE(world.sdk.CurrentComPort, 3);
    // The position counts from 0, so 3 is the last of the four rows: failed connections do not
    // stop the walk through the list.
    QCOMPARE(world.list.current, 3);
    world.reloadRows();
    QStringList marks;
    for (const TerminalRow& row : world.list.rows)
        marks << row.status;
    QCOMPARE(marks, (QStringList{"Bağlandı", "", "", ""}));
}

// Both numbers lie one past the ranges checked in oneRow, 1 to 9 for ZK and 1 to 8 for SMACKBIO.
// Row 9 would be valid for a ZK terminal.
void TestConnectionPass::rowsOutsideTheInstancesAreLeftAlone()
{
    EngineWorld world(kBase,
                      {{10, kZk, kFingerprintReader, "Giriş"}, {9, "SMACKBIO", kFingerprintReader, ""}});
    const ConnectionResult result = ConnectionPass(world.sdk, *world.tr, true).run(world.list, 4);
    QVERIFY(result.connected.isEmpty());
    QCOMPARE(world.events(10), QStringList{});
    QCOMPARE(world.events(9), QStringList{});
}

// An older file keeps BAGLANTI's texts in fixed-width CHAR columns, whose values come back padded with
// blanks: the rows still name their brand, reader kind, direction, address and mark as typed.
void TestConnectionPass::charTypedRowsOfAnOlderFile()
{
    EngineWorld world(kBase, {{1, kZk, kFingerprintReader, "Giriş"}, {3, "SMACKBIO", kCardReader, "Giriş"}});
    // The column names do not match their use: PASSWORD holds the brand, PORTNO the reader kind,
    // DURUMU the direction and ACIKLAMA the mark.
    for (const char* column : {"PASSWORD type char(60)", "PORTNO type char(60)", "IPADRES type char(50)",
                               "IPPORT type char(60)", "DURUMU type char(60)", "ACIKLAMA type char(100)"})
        yt::db::Query(*world.tr, QStringLiteral("alter table BAGLANTI alter column %1").arg(column))
            .execute();
    // Without this commit the second attachment would not see the changed columns.
    world.tr->commitRetaining();
    // The file as the program finds it at start, on an attachment that has not read the rows before.
    const std::unique_ptr<yt::db::Database> older = yt::testsupport::openTestDatabase(world.dbPath);
    yt::db::Transaction tr(*older);
    yt::db::Query padded(tr, "select PASSWORD from BAGLANTI where SIRA = 1");
    padded.execute();
    QVERIFY(padded.next());
    // Makes sure the case really tests padding: "ZKSOFTWARE" has 10 characters and comes back with
    // 50 blanks behind it.
    QCOMPARE(padded.value(0).toString().size(), 60);
    padded.close();

    TerminalList list = loadTerminalRows(tr);
    QCOMPARE(list.rows.size(), 2);
    const TerminalRow zk = list.rows.at(0);
    QCOMPARE(zk.brand, kZk);
    QCOMPARE(zk.readerKind, kFingerprintReader);
    QCOMPARE(zk.direction, QStringLiteral("Giriş"));
    QCOMPARE(zk.address, world.address(1));
    QCOMPARE(zk.port, QStringLiteral("4370"));
    QCOMPARE(list.rows.at(1).brand, QStringLiteral("SMACKBIO"));
    QCOMPARE(list.rows.at(1).readerKind, kCardReader);

    const ConnectionResult result = ConnectionPass(world.sdk, tr, true).run(list, 0);
    QCOMPARE(result.connected, (QList<int>{1, 3}));
    // With the gate on, this value depends on the direction being recognised despite its padding;
    // an unrecognised entry would not get the 0.
    QCOMPARE(world.events(1), QStringList{"option 5=0"}); // an entry gate
    QCOMPARE(world.events(3), QStringList{"door 2"});
    QCOMPARE(result.deviceType, 0); // the last row is a SMACKBIO terminal
    // The marks were written into a CHAR column as well, so reading them back checks that their
    // blanks are removed too.
    for (const TerminalRow& row : loadTerminalRows(tr).rows)
        QCOMPARE(row.status, QStringLiteral("Bağlandı"));
}

QTEST_GUILESS_MAIN(TestConnectionPass)
#include "tst_connectionpass.moc"
