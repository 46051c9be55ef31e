/*
 * Checks how meals are counted and printed, from stored passages to the text of a previewed page.
 * A test stores its fixture, then either calls MealCountReport::fill() and reads TEMPGUNLUK back
 * through listed(), or builds the window and triggers its RaporAl command. Both paths work on the
 * transaction of one shared database, which init() empties before each test row, so every test has
 * to store its own meals, card holders and definition names. A fixed clock and a scripted message
 * backend stay in force for the whole run.
 */
#include "reportfixture.h"

#include "passage/mealcountreport.h"
#include "passage/passagetexts.h"
#include "passage/untdetaygecisrapor.h"
#include "platform/app/launcher.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/query.h"
#include "platform/report/previewwindow.h"
#include "platform/sys/clock.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/definitioncombo.h"

#include <QTest>

using namespace yt::passage;
using yt::db::Query;

// Lets a filter travel as a column of a QtTest data table. The macro specialises a Qt template, so
// it has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(MealCountFilter)

namespace
{

// Also the day of the fixed clock. Passages that storeFixture() stores without a date are expected
// on this day, so the two must agree.
const QDate kDay{2024, 6, 5};

// Two card holders of two departments; lunch and dinner defined as meal columns 1 and 3 (none is 2).
void storeFixture(ReportDatabase& db, bool secondMeal = false)
{
    // Outside the meal-group kind, the meal number picks the count column: lunch as 1 lands in
    // SABAH and dinner as 3 in AKSAM, whatever the columns are called. OGLE stays null until a
    // meal 2 is defined.
    db.addMeal(1, QStringLiteral("Öğle"), QStringLiteral("ÖĞLE"));
    if (secondMeal)
        db.addMeal(2, QStringLiteral("Ara"), QStringLiteral("ÖĞLE"));
    db.addMeal(3, QStringLiteral("Akşam"), QStringLiteral("AKŞAM"));
    // The default holder is Ali Veli, card number 123, whose rows the tests expect under ACME,
    // Üretim and Vardiya.
    db.addCardHolder({});
    ReportCardHolder ayse;
    ayse.key = 8;
    ayse.number = 124;
    ayse.first = QStringLiteral("Ayşe");
    ayse.last = QStringLiteral("Kaya");
    ayse.company = QStringLiteral("BETA");
    ayse.department = QStringLiteral("Satış");
    ayse.group = QStringLiteral("Gündüz");
    db.addCardHolder(ayse);
    ReportCardHolder cem;
    cem.key = 9;
    cem.number = 125;
    cem.first = QStringLiteral("Cem");
    cem.last = QStringLiteral("Er");
    db.addCardHolder(cem); // eats nothing

    ReportPassage p; // Ali: two lunches on the day (one not counted by the engines), a dinner the day after
    db.addPassage(p);
    // Still expected in the totals: this row and the one before it make Ali's 2.
    p.counted = QStringLiteral("False");
    db.addPassage(p);
    // Set back so that the refusal alone keeps the next passage out of the counts.
    p.counted = QStringLiteral("True");
    p.decision = kEntryRefused;
    db.addPassage(p);
    p.decision = kEntryGranted;
    p.entry = QTime();
    p.exit = QTime(12, 30); // an exit with the lunch's name is no meal
    p.decision = QStringLiteral("Çıkış İzni Verildi Teşekkürler");
    db.addPassage(p);
    p.decision = kEntryGranted;
    p.entry = QTime(19, 0);
    p.meal = QStringLiteral("Akşam");
    p.mealGroup = QStringLiteral("AKŞAM");
    p.date = kDay.addDays(1);
    db.addPassage(p);
    // Drops the date, meal and times left from Ali's dinner. Without the reset Ayşe's passage
    // would be a dinner on 6 June instead of a lunch on 5 June.
    p = {};
    p.person = QStringLiteral("8");
    p.name = QStringLiteral("Ayşe Kaya");
    p.company = QStringLiteral("BETA");
    p.department = QStringLiteral("Satış");
    p.group = QStringLiteral("Gündüz");
    db.addPassage(p);
}

// The listed rows of TEMPGUNLUK as "key: SABAH OGLE AKSAM GECE = TOPLAM", an empty count as "-".
QStringList listed(ReportDatabase& db, int kind, const MealCountFilter& filter)
{
    // Reads through the same transaction that fill() writes in, so the rows are visible without a
    // commit. The order of the result is the listing's own, and the comparisons in the tests
    // depend on it.
    Query q(db.transaction());
    MealCountReport::listingSql(kind, filter).bindTo(q);
    q.execute();
    QStringList rows;
    while (q.next()) {
        QString key = MealCountReport::isPerPerson(kind) ? q.value("ADSOYAD").toString()
                                                         : q.value("TARIH").toDate().toString("dd.MM");
        // Rows per day are told apart by whichever of these the kind fills in; empty ones are
        // skipped, so a group row reads "05.06 Gündüz" and a company row "05.06 BETA Gündüz".
        for (const char* column : {"DEPARTMANI", "SIRKETI", "GRUBU"})
            if (!MealCountReport::isPerPerson(kind) && !q.value(column).toString().isEmpty())
                key += " " + q.value(column).toString();
        QStringList counts;
        // Null and 0 are kept apart: null means that no meal belongs to the column, 0 that nobody
        // ate a defined meal.
        for (const char* column : {"SABAH", "OGLE", "AKSAM", "GECE"})
            counts << (q.value(column).isNull() ? QStringLiteral("-") : q.value(column).toString());
        rows << QStringLiteral("%1: %2 = %3").arg(key, counts.join(' '), q.value("TOPLAM").toString());
    }
    return rows;
}

// Sets the single day and the two-day range together, so one filter serves both sorts of kind: for
// Ali, kind 1 finds the 2 lunches of the day, kind 3 adds the next day's dinner and gets 3.
MealCountFilter dayFilter()
{
    MealCountFilter f;
    f.day = kDay;
    f.from = kDay;
    f.to = kDay.addDays(1);
    return f;
}

} // namespace

// The meal-count window's rows of TEMPGUNLUK per kind on a small fixture, its listings, and "Rapor Al"
// through the preview.
class TestDetayGecis : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportDatabase> m_db;
    // Declared before the scoped object that refers to it, because members are destroyed in
    // reverse order; the message backend and its scope below follow the same rule.
    yt::sys::FixedClock m_clock{QDateTime(kDay, QTime(14, 0))};
    std::unique_ptr<yt::sys::ScopedClock> m_useClock;
    yt::app::ScriptedMessageBackend m_boxes;
    std::unique_ptr<yt::app::ScopedMessageBackend> m_scope;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<ReportDatabase>();
        m_useClock = std::make_unique<yt::sys::ScopedClock>(m_clock);
        m_scope = std::make_unique<yt::app::ScopedMessageBackend>(m_boxes);
    }
    // QtTest calls this before every data row, not just once per test function, so no row sees the
    // passages or messages of the one before.
    void init()
    {
        m_db->clear();
        m_boxes.clear();
    }
    void cleanupTestCase() { m_db.reset(); }

    void counts_data();
    void counts();
    void groupNamesWithBlanks();
    void rangeRowsAndEmptyRange();
    void raporAlShowsTheReport_data();
    void raporAlShowsTheReport();
    void departmentMissingShowsTheMessageOnly();
};

void TestDetayGecis::counts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<MealCountFilter>("filter");
    QTest::addColumn<bool>("secondMeal");
    QTest::addColumn<QStringList>("rows");

    const MealCountFilter f = dayFilter();
    QTest::newRow("1: one day, granted entries only, no second meal column")
        << 1 << f << false << QStringList{"Ali Veli: 2 - 0 - = 2", "Ayşe Kaya: 1 - 0 - = 1"};
    QTest::newRow("1: with a second meal column")
        << 1 << f << true << QStringList{"Ali Veli: 2 0 0 - = 2", "Ayşe Kaya: 1 0 0 - = 1"};
    MealCountFilter all = f;
    all.hideNoMeal = false;
    // Cem has no passages, so he appears with zeros for the two defined meals once the filter
    // stops hiding empty totals.
    QTest::newRow("1: box cleared lists who ate nothing")
        << 1 << all << false
        << QStringList{"Ali Veli: 2 - 0 - = 2", "Ayşe Kaya: 1 - 0 - = 1", "Cem Er: 0 - 0 - = 0"};
    QTest::newRow("3: range") << 3 << f << false
                              << QStringList{"Ali Veli: 2 - 1 - = 3", "Ayşe Kaya: 1 - 0 - = 1"};
    MealCountFilter company = f;
    company.company = QStringLiteral("BETA");
    QTest::newRow("7: company filter") << 7 << company << false << QStringList{"Ayşe Kaya: 1 - 0 - = 1"};
    MealCountFilter number = f;
    number.cardNumber = QStringLiteral("123");
    QTest::newRow("8: card number") << 8 << number << false << QStringList{"Ali Veli: 2 - 1 - = 3"};
    MealCountFilter department = f;
    department.department = QStringLiteral("Üretim");
    QTest::newRow("5: department per day")
        << 5 << department << false << QStringList{"05.06 Üretim: 2 - 0 - = 2", "06.06 Üretim: 0 - 1 - = 1"};
    // The total spans departments: 3 is Ali's two lunches plus Ayşe's one, although the row
    // carries a single department name.
    QTest::newRow("6: all passages per day, first department")
        << 6 << f << false << QStringList{"05.06 Satış: 3 - 0 - = 3", "06.06 Satış: 0 - 1 - = 1"};
    // Gündüz has no row on 06.06 because its total is 0 and the filter hides such rows.
    QTest::newRow("10: group per day")
        << 10 << f << false
        << QStringList{"05.06 Gündüz: 1 - 0 - = 1", "05.06 Vardiya: 2 - 0 - = 2",
                       "06.06 Vardiya: 0 - 1 - = 1"};
    QTest::newRow("11: company and group per day")
        << 11 << f << false
        << QStringList{"05.06 ACME Vardiya: 2 - 0 - = 2", "05.06 BETA Gündüz: 1 - 0 - = 1",
                       "06.06 ACME Vardiya: 0 - 1 - = 1"};
    // Here the meal's group picks the column, so lunch moves from SABAH to OGLE, and all four
    // columns hold numbers instead of nulls.
    QTest::newRow("15: meal groups") << 15 << f << false
                                     << QStringList{"05.06 ACME Vardiya: 0 2 0 0 = 2",
                                                    "05.06 BETA Gündüz: 0 1 0 0 = 1",
                                                    "06.06 ACME Vardiya: 0 0 1 0 = 1"};
    MealCountFilter group = f;
    group.group = QStringLiteral("Gündüz");
    QTest::newRow("15: listing by group")
        << 15 << group << false << QStringList{"05.06 BETA Gündüz: 0 1 0 0 = 1"};
}

void TestDetayGecis::counts()
{
    QFETCH(int, kind);
    QFETCH(MealCountFilter, filter);
    QFETCH(bool, secondMeal);
    QFETCH(QStringList, rows);
    storeFixture(*m_db, secondMeal);
    for (const QString& name : {QStringLiteral("Üretim"), QStringLiteral("Satış")})
        m_db->addName("DEPARTMANTANIM", "ADI", name);
    for (const QString& name : {QStringLiteral("Vardiya"), QStringLiteral("Gündüz")})
        m_db->addName("GRUPTANIM", "GRUPAD", name);
    for (const QString& name : {QStringLiteral("ACME"), QStringLiteral("BETA")})
        m_db->addName("SIRKETTANIM", "ADI", name);
    // A leftover from an earlier run. fill() has to clear the table first, or this total of 9
    // could turn up among the expected rows.
    Query(m_db->transaction(), "insert into TEMPGUNLUK (SIRA, TOPLAM) values (5, 9)").execute();

    QList<int> progress;
    MealCountReport(m_db->transaction()).fill(kind, filter, [&](int p) { progress << p; });
    QCOMPARE(listed(*m_db, kind, filter), rows);
    // Kinds per person report progress and must end at 100; kinds per day must not call the
    // callback at all.
    if (MealCountReport::isPerPerson(kind))
        QCOMPARE(progress.last(), 100);
    else
        QVERIFY(progress.isEmpty());
}

void TestDetayGecis::groupNamesWithBlanks()
{
    storeFixture(*m_db);
    // Kind 10 still matches this name to passages stored as "Vardiya" and lists it with its
    // blanks, which gives two spaces after the date. Kind 11 finds no match for the same name, so
    // its listing is empty.
    m_db->addName("GRUPTANIM", "GRUPAD", QStringLiteral(" Vardiya "));
    m_db->addName("SIRKETTANIM", "ADI", QStringLiteral("ACME"));
    MealCountFilter f = dayFilter();
    f.to = kDay;
    MealCountReport counts(m_db->transaction());
    counts.fill(10, f);
    QCOMPARE(listed(*m_db, 10, f), QStringList{"05.06  Vardiya : 2 - 0 - = 2"});
    counts.fill(11, f);
    QCOMPARE(listed(*m_db, 11, f), QStringList{});
}

void TestDetayGecis::rangeRowsAndEmptyRange()
{
    m_db->addMeal(1, QStringLiteral("Öğle"));
    m_db->addName("DEPARTMANTANIM", "ADI", QStringLiteral("Üretim"));
    m_db->addName("GRUPTANIM", "GRUPAD", QStringLiteral("A"));
    m_db->addName("GRUPTANIM", "GRUPAD", QStringLiteral("B"));
    m_db->addName("SIRKETTANIM", "ADI", QStringLiteral("ACME"));
    MealCountFilter january;
    january.from = QDate(2024, 1, 1);
    january.to = QDate(2024, 1, 31);
    january.department = QStringLiteral("Üretim");
    MealCountReport counts(m_db->transaction());
    // One row per day and definition, even when nobody ate: 31 days times 1 department, then 31
    // for kind 6, which makes one row a day, and 31 times 2 groups for kinds 10 and 11, the latter
    // with 1 company.
    QCOMPARE(counts.fill(5, january), 31);
    QCOMPARE(counts.fill(6, january), 31);
    QCOMPARE(counts.fill(10, january), 62);
    QCOMPARE(counts.fill(11, january), 62);
    Query q(m_db->transaction(), "select max(SIRA) from TEMPGUNLUK");
    q.execute();
    q.next();
    QCOMPARE(q.value(0).toInt(), 2); // numbered again from 1 each day
    // With the start after the end no day is visited, yet the 62 rows of the previous fill must
    // still be removed.
    std::swap(january.from, january.to);
    QCOMPARE(counts.fill(15, january), 0);
    QCOMPARE(m_db->count("TEMPGUNLUK"), 0);
}

void TestDetayGecis::raporAlShowsTheReport_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("1: meal names in the headers, the date")
        << 1 << QStringList{"YEMEKHANE A.Ş.", "GÜNLÜK TOPLAM PERSONEL GEÇİŞ LİSTESİ",
                            "05.06.2024",     "Öğle",
                            "Öğle Yemeği",    "Akşam",
                            "Ali Veli",       "2 Adet İşlem",
                            "Genel Toplam :"}
        << QStringList{"Sabah Kahvaltı", "Akşam Yemeği", "Cem Er"};
    // No dates are entered, so the range comes from the window's defaults: the whole month of the
    // fixed clock's day.
    QTest::newRow("4: range, by department")
        << 4 << QStringList{"01.06.2024 - 30.06.2024", "DEPARTMAN ADI : Üretim", "DEPARTMAN ADI : Satış"}
        << QStringList{};
    QTest::newRow("15: the meal groups, by date")
        << 15 << QStringList{"SABAH", "ÖĞLE", "AKŞAM", "GECE", "Tarih : 05.06.2024", "BETA"}
        << QStringList{"Öğle Yemeği"};
}

void TestDetayGecis::raporAlShowsTheReport()
{
    QFETCH(int, kind);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, absent);
    m_db->setOperatorTitle(QStringLiteral("YEMEKHANE A.Ş."));
    storeFixture(*m_db);
    m_db->addName("GRUPTANIM", "GRUPAD", QStringLiteral("Gündüz"));
    m_db->addName("SIRKETTANIM", "ADI", QStringLiteral("BETA"));

    QString shown;
    int previews = 0;
    // Runs when a dialog opens. The page text is taken before close(), which lets the RaporAl
    // command return to the test.
    yt::app::ScopedOpenHook hook([&](QDialog& dialog) {
        if (auto* preview = qobject_cast<yt::report::PreviewWindow*>(&dialog)) {
            ++previews;
            shown = pageTexts(preview->report());
            preview->close();
        }
    });
    Tfrmdetaygecisrapor window(m_db->transaction(), kind);
    QCOMPARE(frmdetaygecisrapor, &window);
    window.commands().trigger("RaporAl");
    QCOMPARE(previews, 1);
    for (const QString& text : texts)
        QVERIFY2(shown.split('\n').contains(text) || shown.contains(text),
                 qPrintable(text + " missing in:\n" + shown));
    for (const QString& text : absent)
        QVERIFY2(!shown.split('\n').contains(text), qPrintable(text + " printed"));
    QCOMPARE(window.result(), int(QDialog::Accepted));
}

void TestDetayGecis::departmentMissingShowsTheMessageOnly()
{
    storeFixture(*m_db);
    int previews = 0;
    // Counts any dialog, not just previews. The message itself goes to the scripted backend and
    // must leave this count at 0.
    yt::app::ScopedOpenHook hook([&](QDialog& dialog) {
        ++previews;
        dialog.close();
    });
    Tfrmdetaygecisrapor window(m_db->transaction(), 5);
    window.commands().trigger("RaporAl");
    QCOMPARE(previews, 0);
    QCOMPARE(m_boxes.texts(), QStringList{kChooseDepartment});
    QVERIFY(window.isHidden());
}

// The windows need a full QApplication, which this macro creates.
QTEST_MAIN(TestDetayGecis)
#include "tst_detaygecis.moc"
