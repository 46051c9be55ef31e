/*
 * Checks the passage reports from their SQL up to the window. The lower tests put rows into a
 * ReportDatabase and run the list queries, the money rewrite and the entry-exit list on them
 * directly. The upper ones construct Tfrmraporgecis, trigger a command and watch through an open
 * hook whether a preview appears and what its pages say. The tests share the database and a clock
 * fixed at 14:00 on 5 June 2024; the tables are emptied before each case, and the low-balance test
 * runs the money rewrite before it lists.
 */
#include "reportfixture.h"

#include "passage/entryexitlist.h"
#include "passage/passagelistquery.h"
#include "passage/passagemoneyrewrite.h"
#include "passage/passagetexts.h"
#include "passage/untraporgecis.h"
#include "platform/app/launcher.h"
#include "platform/db/query.h"
#include "platform/report/previewwindow.h"
#include "platform/sys/clock.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/definitioncombo.h"
#include "support/testdatabase.h"

#include <QTest>

using namespace yt::passage;
using yt::db::Query;

// Needed for the filter column of the data tables and for QFETCH; it has to stand at global scope.
Q_DECLARE_METATYPE(PassageListFilter)

namespace
{

// Also the date that a ReportPassage has by default and the day of the fixed clock, so changing it
// means changing those and the expected texts too.
const QDate kDay{2024, 6, 5};

// The fixture's passages: granted lunches of three people, one too early, one refused, one of no meal.
void storePassages(ReportDatabase& db)
{
    // One object is reused, so a field keeps its last value until it is set again. Person 9 thus
    // takes over company BETA and department "Satış" from person 8, and the last row keeps the
    // 12:20 entry and the grant while moving to the day before.
    ReportPassage p;
    p.name = QStringLiteral("Ali Veli");
    db.addPassage(p);
    p.person = QStringLiteral("8");
    p.name = QStringLiteral("Ayşe Kaya");
    p.company = QStringLiteral("BETA");
    p.department = QStringLiteral("Satış");
    p.entry = QTime(11, 45);
    db.addPassage(p);
    p.person = QStringLiteral("9");
    p.name = QStringLiteral("Cem Er");
    p.entry = QTime(5, 30);
    db.addPassage(p);
    p.entry = QTime(12, 10);
    p.decision = kEntryRefused;
    db.addPassage(p);
    p.decision = kEntryGranted;
    p.meal = kUndefinedMeal;
    p.entry = QTime(12, 20);
    db.addPassage(p);
    p.meal = QStringLiteral("Öğle");
    p.date = kDay.addDays(-1);
    p.name = QStringLiteral("Cem Er dün");
    db.addPassage(p);
}

// Returns the names in the order the query delivers them, so the callers check sorting as well as
// selection. The values are bound before execute.
QStringList listedNames(ReportDatabase& db, const BoundSql& sql)
{
    Query q(db.transaction());
    sql.bindTo(q);
    q.execute();
    QStringList names;
    while (q.next())
        names << q.value("ILGILIKISIAD").toString();
    return names;
}

// The window's opening values. The fields left alone matter too: by default the filter asks for
// granted passages and skips undefined meals, as the cases that change them show.
PassageListFilter openingFilter()
{
    PassageListFilter f;
    f.from = f.to = kDay;
    f.timeFrom = QTime(6, 0);
    f.timeTo = QTime(23, 59);
    return f;
}

// Shows null as "-" so that a column not yet written differs from a written 0.
QString money(const QVariant& value)
{
    return value.isNull() ? QStringLiteral("-") : value.toString();
}

} // namespace

// The passage-list window's queries, money rewrite and entry-exit rows on small fixtures, and its
// "Rapor Al" / "Vazgeç" through the preview.
class TestRaporGecis : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportDatabase> m_db;
    // Declared before m_useClock, which refers to it, and therefore destroyed after it.
    yt::sys::FixedClock m_clock{QDateTime(kDay, QTime(14, 0))};
    std::unique_ptr<yt::sys::ScopedClock> m_useClock;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<ReportDatabase>();
        m_useClock = std::make_unique<yt::sys::ScopedClock>(m_clock);
    }
    void init() { m_db->clear(); }
    void cleanupTestCase() { m_db.reset(); }

    void passageList_data();
    void passageList();
    void moneyRewrite();
    void moneyRewriteReadsEachPersonsOwnRows();
    void lowBalanceListsRewrittenRemainder();
    void moneyLoads_data();
    void moneyLoads();
    void entryExit_data();
    void entryExit();
    void raporAlShowsTheReport_data();
    void raporAlShowsTheReport();
    void vazgecAndUnknownKindShowNothing_data();
    void vazgecAndUnknownKindShowNothing();
};

void TestRaporGecis::passageList_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<PassageListFilter>("filter");
    QTest::addColumn<QStringList>("names");

    const PassageListFilter opening = openingFilter();
    QTest::newRow("opening values: granted, 06:00-23:59, no undefined meal")
        << 0 << opening << QStringList{"Ayşe Kaya", "Ali Veli"};
    PassageListFilter f = opening;
    f.skipUndefinedMeal = false;
    QTest::newRow("undefined meals when the box is cleared")
        << 0 << f << QStringList{"Ayşe Kaya", "Ali Veli", "Cem Er"};
    f = opening;
    // Clearing the start time alone drops the whole time filter, though timeTo is still 23:59; the
    // 05:30 passage then comes first because the list runs by time.
    f.timeFrom = QTime();
    QTest::newRow("no time filter lists the 05:30 passage")
        << 0 << f << QStringList{"Cem Er", "Ayşe Kaya", "Ali Veli"};
    f = opening;
    // The list stays empty although storePassages puts a refused passage on this very day.
    f.decision = kEntryRefused;
    QTest::newRow("refused chosen: empty") << 0 << f << QStringList{};
    f = opening;
    f.name = QStringLiteral("A%");
    QTest::newRow("name as a LIKE pattern") << 0 << f << QStringList{"Ayşe Kaya", "Ali Veli"};
    // The name goes into LIKE as typed: "Ali" without a percent sign does not match "Ali Veli".
    f.name = QStringLiteral("Ali");
    QTest::newRow("no wildcard added") << 0 << f << QStringList{};
    f = opening;
    f.company = QStringLiteral("BETA");
    QTest::newRow("company") << 0 << f << QStringList{"Ayşe Kaya"};
    f = opening;
    f.department = QStringLiteral("Üretim");
    QTest::newRow("department") << 0 << f << QStringList{"Ali Veli"};
    f = opening;
    f.meal = QStringLiteral("Kahvaltı");
    QTest::newRow("meal") << 0 << f << QStringList{};
    f = opening;
    f.from = kDay.addDays(-1);
    QTest::newRow("date range, by date and time")
        << 0 << f << QStringList{"Cem Er dün", "Ayşe Kaya", "Ali Veli"};
    // From here on each case builds on the filter of the one before, not on opening: the two-day
    // range stays, and sortItem goes back to 0 so that the order in the next cases comes from the
    // kind.
    f.sortItem = 1;
    QTest::newRow("sorted by name") << 0 << f << QStringList{"Ali Veli", "Ayşe Kaya", "Cem Er dün"};
    f.sortItem = 0;
    QTest::newRow("kind 1 by name") << 1 << f << QStringList{"Ali Veli", "Ayşe Kaya", "Cem Er dün"};
    // "Satış" sorts before "Üretim"; within "Satış" the passage of the day before comes first.
    QTest::newRow("kind 3 by department") << 3 << f << QStringList{"Cem Er dün", "Ayşe Kaya", "Ali Veli"};
    f.to = QDate();
    QTest::newRow("one date empty: no date filter")
        << 0 << f << QStringList{"Cem Er dün", "Ayşe Kaya", "Ali Veli"};
}

void TestRaporGecis::passageList()
{
    QFETCH(int, kind);
    QFETCH(PassageListFilter, filter);
    QFETCH(QStringList, names);
    storePassages(*m_db);
    QCOMPARE(listedNames(*m_db, passageListSql(kind, filter)), names);
}

void TestRaporGecis::moneyRewrite()
{
    ReportPassage p;
    p.price = 5;
    m_db->addPassage(p);
    p.date = kDay.addDays(-10); // outside the range: counts in the sums, is not rewritten
    p.price = 7;
    m_db->addPassage(p);
    p.date = kDay;
    p.person = QStringLiteral("8"); // no loads
    p.price = 3;
    m_db->addPassage(p);
    m_db->addLoad(7, 100);
    m_db->addLoad(7, 20, QDate(2024, 1, 1));

    QList<int> progress;
    // Two of the three rows lie in the range, hence 2. The lambda's p is the percentage and hides
    // the passage p.
    QCOMPARE(PassageMoneyRewrite(m_db->transaction()).run(kDay, kDay, [&](int p) { progress << p; }), 2);
    QCOMPARE(progress.last(), 100);

    Query q(m_db->transaction(),
            "select ILGILIKISIKOD, TARIH, YUKLENEN, HARCANAN, KALAN from ISLEM order by SIRAKOD");
    q.execute();
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1 %2: %3 %4 %5")
                    .arg(q.value(0).toString(), q.value(1).toDate().toString("dd.MM"), money(q.value(2)),
                         money(q.value(3)), money(q.value(4)));
    // Person 7 has 100 + 20 = 120 loaded and 5 + 7 = 12 spent, which leaves 108; the sums reach
    // beyond the range, but the row of 26 May keeps its nulls. Person 8 has no loads, which counts
    // as 0, so the remainder goes negative: 0 - 3 = -3.
    QCOMPARE(rows, (QStringList{"7 05.06: 120 12 108", "7 26.05: - - -", "8 05.06: 0 3 -3"}));

    progress.clear();
    // A range without passages is no error: the rewrite returns 0.
    QCOMPARE(PassageMoneyRewrite(m_db->transaction())
                 .run(kDay.addDays(1), kDay.addDays(3), [&](int p) { progress << p; }),
             0);
}

void TestRaporGecis::moneyRewriteReadsEachPersonsOwnRows()
{
    // Each card holder's update reads that card holder's rows of the range, also with statistics taken
    // while ISLEM was empty: the rewrite reads every row of the range about twice, not once per person.
    constexpr int persons = 40, rowsEach = 5;
    ReportPassage p;
    for (int person = 1; person <= persons; ++person) {
        p.person = QString::number(person);
        for (int i = 0; i < rowsEach; ++i)
            m_db->addPassage(p);
    }
    yt::db::Database& db = m_db->transaction().database();
    // The counter is read after the inserts and compared as a difference, so their cost stays out
    // of the measurement.
    const qint64 before = yt::testsupport::recordsRead(db, QStringLiteral("ISLEM"));
    QCOMPARE(PassageMoneyRewrite(m_db->transaction()).run(kDay, kDay), persons * rowsEach);
    // The range holds 40 * 5 = 200 rows. Reading them twice costs about 400, below the limit of
    // 600, while one pass over the range for each person would cost 40 * 200 = 8000.
    QVERIFY2(yt::testsupport::recordsRead(db, QStringLiteral("ISLEM")) - before < 3 * persons * rowsEach,
             "the updates read other card holders' rows");
}

void TestRaporGecis::lowBalanceListsRewrittenRemainder()
{
    ReportPassage p;
    p.price = 90;
    m_db->addPassage(p); // Ali: 100 loaded, 90 spent
    p.person = QStringLiteral("8");
    p.name = QStringLiteral("Ayşe Kaya");
    p.price = 10;
    m_db->addPassage(p); // Ayşe: 100 loaded, 10 spent
    m_db->addLoad(7, 100);
    m_db->addLoad(8, 100);
    // Has to run before the listing: a stored passage starts with null money columns, and the
    // rewrite fills in the remainders, 100 - 90 = 10 for person 7 and 100 - 10 = 90 for person 8.
    // The list takes the first and leaves out the second.
    PassageMoneyRewrite(m_db->transaction()).run(kDay, kDay);
    QCOMPARE(listedNames(*m_db, passageListSql(PassageListKind::LowBalance, openingFilter())),
             QStringList{"Ali Veli"});
}

void TestRaporGecis::moneyLoads_data()
{
    QTest::addColumn<PassageListFilter>("filter");
    QTest::addColumn<QStringList>("loads");
    QTest::newRow("all") << PassageListFilter{} << QStringList{"Ali 100", "Ayşe 50", "Ali 20"};
    PassageListFilter f;
    // Loads are filtered by this single day, not by from and to. The two loads added without a
    // date fall on 1 June; the one of 1 May drops out.
    f.day = QDate(2024, 6, 1);
    QTest::newRow("load day") << f << QStringList{"Ali 100", "Ayşe 50"};
    f = {};
    f.name = QStringLiteral("Ay%");
    QTest::newRow("first name") << f << QStringList{"Ayşe 50"};
    f = {};
    f.company = QStringLiteral("BETA");
    QTest::newRow("company of the card holder") << f << QStringList{"Ayşe 50"};
}

void TestRaporGecis::moneyLoads()
{
    QFETCH(PassageListFilter, filter);
    QFETCH(QStringList, loads);
    m_db->addCardHolder({});
    ReportCardHolder ayse;
    ayse.key = 8;
    ayse.number = 124;
    ayse.first = QStringLiteral("Ayşe");
    ayse.company = QStringLiteral("BETA");
    m_db->addCardHolder(ayse);
    m_db->addLoad(7, 100);
    m_db->addLoad(8, 50);
    m_db->addLoad(7, 20, QDate(2024, 5, 1));
    // Its absence from the "all" case shows that a load without a card holder is left out even
    // when no filter is set.
    m_db->addLoad(99, 70); // no card holder

    BoundSql sql = moneyLoadSql(filter);
    // The query comes without an order of its own, so the test appends one to make the rows
    // comparable. It relies on the alias P and on the leading blank.
    sql.sql += " order by P.TARIH desc, P.FIYATI desc";
    Query q(m_db->transaction());
    sql.bindTo(q);
    q.execute();
    QStringList rows;
    while (q.next())
        rows << q.value("ADI").toString() + " " + q.value("FIYATI").toString();
    QCOMPARE(rows, loads);
}

void TestRaporGecis::entryExit_data()
{
    QTest::addColumn<QList<QTime>>("entries");
    QTest::addColumn<QList<QTime>>("exits");
    QTest::addColumn<QStringList>("rows"); // "GIRIS CIKIS KALAN ACIKLAMA"

    // The clock stands at 14:00.
    QTest::newRow("entry and exit") << QList<QTime>{QTime(12, 0)} << QList<QTime>{QTime(12, 40)}
                                    << QStringList{"12:00:00 12:40:00 00:40:00 " + kEntryExitDone};
    // An open stay has no exit time, so CIKIS holds midnight, and KALAN runs up to the clock:
    // 14:00 - 12:00 = 02:00.
    QTest::newRow("entry without exit: midnight, time since the entry")
        << QList<QTime>{QTime(12, 0)} << QList<QTime>{}
        << QStringList{"12:00:00 00:00:00 02:00:00 " + kEntryStillInside};
    QTest::newRow("exit before the entry is not its exit")
        << QList<QTime>{QTime(12, 0)} << QList<QTime>{QTime(11, 0)}
        << QStringList{"12:00:00 00:00:00 02:00:00 " + kEntryStillInside};
    // The stays of a day add up on the open entry: 08:00 to 08:30 gives 00:30, and 13:00 to 14:00
    // another 01:00, so the second row shows 01:30.
    QTest::newRow("second entry without exit adds the first stay")
        << QList<QTime>{QTime(8, 0), QTime(13, 0)} << QList<QTime>{QTime(8, 30)}
        << QStringList{"08:00:00 08:30:00 00:30:00 " + kEntryExitDone,
                       "13:00:00 00:00:00 01:30:00 " + kEntryStillInside};
    // With the entry at 15:00 and the clock at 14:00 the difference would be negative; it is held
    // at zero.
    QTest::newRow("an entry after now stays at 00:00:00")
        << QList<QTime>{QTime(15, 0)} << QList<QTime>{}
        << QStringList{"15:00:00 00:00:00 00:00:00 " + kEntryStillInside};
}

void TestRaporGecis::entryExit()
{
    QFETCH(QList<QTime>, entries);
    QFETCH(QList<QTime>, exits);
    QFETCH(QStringList, rows);
    m_db->addCardHolder({});
    ReportCardHolder other;
    other.key = 8;
    other.number = 124;
    m_db->addCardHolder(other);
    ReportPassage p;
    for (const QTime& t : entries) {
        p.entry = t;
        m_db->addPassage(p);
    }
    // Entries and exits are separate ISLEM rows here, so the entry time is emptied before the exit
    // rows are stored; pairing them is left to fill.
    p.entry = QTime();
    for (const QTime& t : exits) {
        p.exit = t;
        m_db->addPassage(p);
    }
    p.date = kDay.addDays(-1); // another day
    p.entry = QTime(9, 0);
    m_db->addPassage(p);
    Query old(m_db->transaction(), "insert into DURUM (SIRA, BORC) values (1, 5)");
    old.execute();

    // Removes the old row inserted above. If it stayed, the loop below would meet it and fail on
    // KARTID. fill returns one row per entry, not per passage.
    EntryExitList::clear(m_db->transaction());
    QCOMPARE(EntryExitList(m_db->transaction(), m_clock).fill(kDay), rows.size());

    Query q(m_db->transaction(), "select * from DURUM order by PARMAKNO, GIRIS");
    q.execute();
    QStringList stored;
    while (q.next()) {
        QCOMPARE(q.value("KARTID").toInt(), 7);
        QCOMPARE(q.value("PERSONELNO").toInt(), 123);
        QCOMPARE(q.value("ADSOYAD").toString(), QStringLiteral("Ali Veli"));
        QCOMPARE(q.value("KURUMU").toString(), QStringLiteral("ACME"));
        QCOMPARE(q.value("TARIH").toDate(), kDay);
        stored << QStringLiteral("%1 %2 %3 %4")
                      .arg(q.value("GIRIS").toTime().toString("HH:mm:ss"),
                           q.value("CIKIS").toTime().toString("HH:mm:ss"),
                           q.value("KALAN").toTime().toString("HH:mm:ss"), q.value("ACIKLAMA").toString());
    }
    QCOMPARE(stored, rows);
}

void TestRaporGecis::raporAlShowsTheReport_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("texts");
    // 115,00 is the remainder of person 7, 120 loaded less one passage at 5,00, so the money
    // columns must be rewritten before the list is read. The total covers the two listed passages:
    // 2 * 5,00 = 10,00.
    QTest::newRow("daily list")
        << 0 << QStringList{"YEMEKHANE A.Ş.", "PERSONEL LİSTESİ",     "Ali Veli", "Ayşe Kaya", "2 Adet İşlem",
                            "115,00",         "Genel Toplam :\n10,00"};
    QTest::newRow("by company") << 2 << QStringList{"ŞİRKET ADINA GÖRE", "Şirketi : BETA", "2 Adet İşlem"};
    QTest::newRow("money loads") << 8 << QStringList{"PARA YÜKLENEN", "Ali Veli", "120,00"};
    QTest::newRow("entry-exit") << 10
                                << QStringList{"GİRİŞ - ÇIKIŞ PERSONEL LİSTESİ", "Ali Veli", "12:00:00",
                                               kEntryStillInside};
}

void TestRaporGecis::raporAlShowsTheReport()
{
    QFETCH(int, kind);
    QFETCH(QStringList, texts);
    m_db->setOperatorTitle(QStringLiteral("YEMEKHANE A.Ş."));
    m_db->addCardHolder({});
    storePassages(*m_db);
    m_db->addLoad(7, 120);
    Query old(m_db->transaction(), "insert into DURUM (SIRA, BORC) values (1, 5)");
    old.execute();

    QString shown;
    int previews = 0;
    yt::app::ScopedOpenHook hook([&](QDialog& dialog) {
        if (auto* preview = qobject_cast<yt::report::PreviewWindow*>(&dialog)) {
            ++previews;
            // The page texts have to be taken before the preview is closed. Dialogs of other types
            // are ignored here.
            shown = pageTexts(preview->report());
            preview->close();
        }
    });
    Tfrmraporgecis window(m_db->transaction(), kind);
    QCOMPARE(m_db->count("DURUM"), 0); // emptied when the window opens
    // Puts an old row back after the opening has emptied the table, so that the last check also
    // covers the command: a leftover would make the count 1, or 6 for the entry-exit list.
    old.execute();
    // The constructor publishes the window through this global pointer.
    QCOMPARE(frmraporgecis, &window);
    window.commands().trigger("RaporAl");
    QCOMPARE(previews, 1);
    for (const QString& text : texts)
        QVERIFY2(shown.contains(text), qPrintable(text + " missing in:\n" + shown));
    QCOMPARE(window.result(), int(QDialog::Accepted));
    // The entry-exit list pairs by card number: the day's five entries of the fixture all carry 123.
    QCOMPARE(m_db->count("DURUM"), kind == PassageListKind::EntryExit ? 5 : 0);
}

void TestRaporGecis::vazgecAndUnknownKindShowNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("command");
    QTest::newRow("Vazgeç") << 0 << "Vazgec";
    QTest::newRow("kind 9") << 9 << "RaporAl";
    // -1 is no report kind but a mark for the test body: it opens kind 0 and then chooses the
    // refused decision.
    QTest::newRow("refused chosen: empty list") << -1 << "RaporAl";
}

void TestRaporGecis::vazgecAndUnknownKindShowNothing()
{
    QFETCH(int, kind);
    QFETCH(QString, command);
    m_db->setOperatorTitle(QStringLiteral("YEMEKHANE A.Ş."));
    storePassages(*m_db);
    int previews = 0;
    yt::app::ScopedOpenHook hook([&](QDialog& dialog) {
        // Counts dialogs of whatever type, unlike the hook in raporAlShowsTheReport, so a message
        // box passing through it would fail the test as well.
        ++previews;
        dialog.close();
    });
    Tfrmraporgecis window(m_db->transaction(), kind < 0 ? 0 : kind);
    // The combo is found by its object name; findChild returns null for an unknown name, so
    // renaming the widget breaks this line.
    if (kind < 0)
        window.findChild<yt::ui::DefinitionCombo*>("Aciklama")->setValue(kEntryRefused);
    window.commands().trigger(command);
    QCOMPARE(previews, 0);
    // The window is hidden after the command in all three cases, also when there was nothing to
    // preview.
    QVERIFY(window.isHidden());
}

QTEST_MAIN(TestRaporGecis)
#include "tst_raporgecis.moc"
