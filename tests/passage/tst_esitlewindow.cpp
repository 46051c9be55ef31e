/*
 * Writes a passage log, lets the replay window read it, and compares the rows that appear in ISLEM
 * and the message boxes shown with the expected ones. The database and the scripted message
 * backend serve the whole class, and init() empties both before each test and data row. A test
 * first writes the log and commits its fixture rows, then opens the window on the same transaction
 * and triggers Esitle or Vazgec. Esitle is run twice, because replaying the same log must not
 * store a passage again.
 */
#include "passagefixture.h"

#include "passage/passagelogreplay.h"
#include "passage/passagetexts.h"
#include "passage/untesitle.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/query.h"
#include "platform/db/win1254.h"
#include "platform/sys/formats.h"
#include "platform/sys/pathmapper.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/nullabledateedit.h"
#include "support/tempdataroot.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

using namespace yt::passage;
using yt::db::Query;

namespace
{

// Terminal 2 of the fixture lets people in; terminal 3 lets them out.
const QString kEntryLine = QStringLiteral("2,000123,Giriş,05.06.2024,12:00:00,Ali Veli");
// The line says Giriş, yet the row expected from it is an exit. The direction comes from the
// terminal's row in BAGLANTI, not from the text of the log.
const QString kExitLine = QStringLiteral("3,000123,Giriş,05.06.2024,13:00:00,Ali Veli");
const QString kUnknown = QStringLiteral("2,000999,Giriş,05.06.2024,12:05:00, ");
const QString kDayBefore = QStringLiteral("2,000123,Giriş,04.06.2024,12:10:00,Ali Veli");
// An empty line, a terminal number of two digits and a line that breaks off after the person.
// These are the 3 in unreadableLinesText(3).
const QStringList kMalformed{"", "12,000123,Giriş,05.06.2024,12:00:00,Ali Veli", "2,000123"};

// A stored row as "ISLEMTIPI TIME TUR1: ACIKLAMA", TIME being the entry or the exit time.
QString rowText(const Query& q)
{
    // An exit has no GELISSAAT, so the null decides which time is shown. The date stands between
    // the type and the time, which lets the "04.06.2024" case check the day too.
    const QVariant time = q.value("GELISSAAT").isNull() ? q.value("CIKISSAAT") : q.value("GELISSAAT");
    return QStringLiteral("%1 %2 %3 %4: %5")
        .arg(q.value("ISLEMTIPI").toString(), yt::sys::formatDate(q.value("TARIH").toDate()),
             yt::sys::formatTime(time.toTime()), q.value("TUR1").toString(), q.value("ACIKLAMA").toString());
}

QString boxText(const yt::app::ShownBox& box)
{
    return box.title + ": " + box.text;
}

} // namespace

// The replay window on an embedded database and a log file of code page 1254, driven through its commands.
class TestEsitleWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureDatabase> m_database;
    yt::app::ScriptedMessageBackend m_boxes;
    // Declared after m_boxes, so it is destroyed first and the backend it refers to is still alive
    // at that moment.
    std::unique_ptr<yt::app::ScopedMessageBackend> m_scope;

private slots:
    void initTestCase()
    {
        m_database = std::make_unique<FixtureDatabase>();
        m_scope = std::make_unique<yt::app::ScopedMessageBackend>(m_boxes);
    }

    // Runs before each data row as well. Without it, passages of the previous row would count as
    // already stored and its boxes would be compared again.
    void init()
    {
        FixtureScope::clearTables(*m_database);
        m_boxes.clear();
    }

    void esitle_data();
    void esitle();
    void vazgecClosesAndStoresNothing();
};

void TestEsitleWindow::esitle_data()
{
    QTest::addColumn<bool>("logExists");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("storedByEngine"); // the 12:00 entry is already in ISLEM
    QTest::addColumn<QString>("typedDate");   // typed into Tt and not yet committed; empty: today as shown
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("boxes");

    const QString title = yt::app::Messages::boxTitle({});
    // Seven lines in all. For 05.06.2024 two are stored, the unknown person and the other date are
    // passed over silently, and the three malformed ones are reported.
    const QStringList day =
        QStringList{kEntryLine, kUnknown, kDayBefore} + kMalformed + QStringList{kExitLine};
    const QString entryRow = "Giriş 05.06.2024 12:00:00 Yemekhane: " + kEntryGranted;
    const QString exitRow = "Çıkış 05.06.2024 13:00:00 Çıkış Kapısı: " + kExitGranted;

    QTest::newRow("a day with unknown persons, other dates and malformed lines")
        << true << day << false << "" << QStringList{entryRow, exitRow}
        << QStringList{title + ": " + unreadableLinesText(3)};
    // The 12:00 entry is already in ISLEM and is recognised as the same passage, so only the exit
    // is new. Nothing is reported about the duplicate.
    QTest::newRow("an entry the engine stored is not stored again")
        << true << QStringList{kEntryLine, kExitLine} << true << "" << QStringList{exitRow} << QStringList{};
    // Same log, other day: only the 12:10 line matches. The unreadable lines are counted over the
    // whole file, so the number stays 3.
    QTest::newRow("the date typed in Tt")
        << true << day << false << "04.06.2024"
        << QStringList{"Giriş 04.06.2024 12:10:00 Yemekhane: " + kEntryGranted}
        << QStringList{title + ": " + unreadableLinesText(3)};
    QTest::newRow("an empty log shows nothing")
        << true << QStringList{} << false << "" << QStringList{} << QStringList{};
    // A missing file is an error with its own title, while the empty file above is a normal case
    // without a box.
    QTest::newRow("no log") << false << QStringList{} << false << "" << QStringList{}
                            << QStringList{kReplayReadErrorTitle + ": " + kReplayReadError};
}

void TestEsitleWindow::esitle()
{
    QFETCH(bool, logExists);
    QFETCH(QStringList, lines);
    QFETCH(bool, storedByEngine);
    QFETCH(QString, typedDate);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, boxes);

    yt::testsupport::TempDataRoot root;
    const yt::sys::PathMapper paths(root.path(), root.filePath("backup"));
    if (logExists) {
        root.makeFolder("Yedek");
        // The file is local to this block, so it is closed and its contents written out before the
        // window reads it.
        QFile log(root.filePath("Yedek/yedek.txt"));
        QVERIFY(log.open(QIODevice::WriteOnly));
        for (const QString& line : lines)
            log.write(yt::db::win1254::encode(line) + "\r\n");
    }

    PassageFixture f;
    // Must be added before FixtureScope is built, since the scope receives the fixture in its
    // constructor.
    if (storedByEngine)
        f.earlier << EarlierPassage{f.today, "Öğle", kEntryGranted, "True",      "Giriş",
                                    10,      "7",    "G1",          QTime(12, 0)};
    FixtureScope scope(*m_database, f);
    // Terminal 3 has to be known as an exit, or kExitLine could not become a Çıkış row.
    Query(scope.tr, "insert into BAGLANTI (SIRA, CIHAZADI, MAKINENO, DURUMU) values (3, 'Çıkış Kapısı', 3, "
                    "'Çıkış')")
        .execute();
    scope.tr.commitRetaining();
    // Used both as a row count and as the highest key so far. This works because there is at most
    // one earlier row here, with key 1: before is 0 or 1, and "SIRAKOD > :K" returns just the new
    // rows.
    const int before = scope.passageRows();

    TFrmesitle window(scope.tr, paths);
    QCOMPARE(Frmesitle, &window);
    window.show();
    auto* tt = window.findChild<yt::ui::NullableDateEdit*>("Tt");
    QVERIFY(tt);
    QCOMPARE(tt->date(), f.today);
    // Setting the text of the line edit imitates typing without leaving the field. The command
    // itself has to take over the typed date, otherwise it would replay today.
    if (!typedDate.isEmpty())
        tt->lineEdit()->setText(typedDate);

    auto runAndRead = [&] {
        QVERIFY(window.commands().trigger("Esitle"));
        Query stored(scope.tr, "select * from ISLEM where SIRAKOD > :K order by SIRAKOD");
        stored.bindValue("K", before);
        stored.execute();
        QStringList actual;
        while (stored.next())
            actual << rowText(stored);
        QCOMPARE(actual, rows);
        QStringList shown;
        for (const yt::app::ShownBox& box : m_boxes.shown())
            shown << boxText(box);
        QCOMPARE(shown, boxes);
        for (const yt::app::ShownBox& box : m_boxes.shown())
            QCOMPARE(box.buttons, QList<yt::app::Button>{yt::app::Button::Ok});
    };
    runAndRead();
    // A failed QCOMPARE inside the lambda returns from the lambda only. This check stops the test
    // before the second run adds follow-up failures.
    if (QTest::currentTestFailed())
        return;
    // A second run adds nothing and tells the same.
    m_boxes.clear();
    runAndRead();
    // Counts the whole table, so a row stored with a key not above "before", which the select
    // would miss, fails here.
    QCOMPARE(scope.passageRows(), before + rows.size());
}

// The log holds a line that Esitle would store, so the zero rows at the end show that closing with
// Vazgec does no replay.
void TestEsitleWindow::vazgecClosesAndStoresNothing()
{
    yt::testsupport::TempDataRoot root;
    root.makeFolder("Yedek");
    QFile log(root.filePath("Yedek/yedek.txt"));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write(yt::db::win1254::encode(kEntryLine) + "\r\n");
    log.close();

    PassageFixture f;
    FixtureScope scope(*m_database, f);
    {
        // The inner block ends the window's life before Frmesitle is checked. The pointer is set
        // while a window exists and must be null after its destruction.
        TFrmesitle window(scope.tr, yt::sys::PathMapper(root.path(), root.filePath("backup")));
        window.show();
        QVERIFY(window.isVisible());
        QVERIFY(window.commands().trigger("Vazgec"));
        QVERIFY(!window.isVisible());
    }
    QCOMPARE(Frmesitle, nullptr);
    QCOMPARE(scope.passageRows(), 0);
    QVERIFY(m_boxes.shown().isEmpty());
}

// Real widgets are shown, so this test needs the full application object, unlike the engine tests.
QTEST_MAIN(TestEsitleWindow)
#include "tst_esitlewindow.moc"
