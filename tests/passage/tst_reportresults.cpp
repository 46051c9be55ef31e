/*
 * Fills a test database with a fixed set of rows, runs the report code on it and writes what that
 * code stores and lists into one long text, which is compared line by line with a kept one. Tables
 * of cases pair a report kind with a filter; for each case the database is emptied and refilled,
 * the work runs, and first the raw table, then the listing query is dumped. The current time is
 * pinned for the run. Case names, their order and the fixture rows all shape the text, so a change
 * to them changes what has to be kept.
 */
#include "reportfixture.h"

#include "passage/entryexitlist.h"
#include "passage/mealcountreport.h"
#include "passage/passagelistquery.h"
#include "passage/passagemoneyrewrite.h"
#include "passage/passagetexts.h"
#include "platform/db/query.h"
#include "platform/sys/clock.h"

#include <QFile>
#include <QTest>

using namespace yt::passage;
using yt::db::Query;

// Every stored row and every listed row of the report windows' work, for every report kind, on a fixture
// of edge rows, compared with the results kept in reportresults.txt: how the figures are computed may
// change, the figures may not. A failing run writes what it found to reportresults.actual.txt in the
// build folder.
namespace
{

// Decision text of the exit rows, written out here, while the granted and refused texts are the
// program's own constants.
const QString kExit = QStringLiteral("Çıkış İzni Verildi Teşekkürler");

// The literals hold Turkish letters in UTF-8, which fromLatin1 would garble. One card holder
// passes a type of its own, the others keep the default.
ReportCardHolder holder(int key, int number, const char* first, const char* last, const char* company,
                        const char* department, const char* group, const char* type = "Kadrolu")
{
    ReportCardHolder h;
    h.key = key;
    h.number = number;
    h.first = QString::fromUtf8(first);
    h.last = QString::fromUtf8(last);
    h.company = QString::fromUtf8(company);
    h.department = QString::fromUtf8(department);
    h.group = QString::fromUtf8(group);
    h.type = QString::fromUtf8(type);
    return h;
}

struct Row {
    const char* date; // yyyy-MM-dd
    const char* time; // entry time; "x" + time for an exit
    // Text rather than a number, so that "7 " with its blank and the empty key can be stored as
    // they stand.
    const char* person;
    const char* meal;
    const char* decision; // g granted, r refused, x exit
    const char* counted;
    double price;
    const char* company;
    const char* department;
    const char* group;
    const char* mealGroup;
};

// Midnight and month ends, refusals, exits, a granted row not counted, rows of nobody and of a person
// whose key has a trailing blank, names that differ by a trailing blank or by letter case only.
const Row kRows[] = {
    {"2024-01-30", "12:00:00", "7", "Öğle", "g", "True", 5, "ACME", "Üretim", "Vardiya", "ÖĞLE"},
    {"2024-01-31", "00:00:00", "7", "Gece", "g", "True", 3, "ACME", "Üretim", "Vardiya", "GECE"},
    {"2024-01-31", "12:00:00", "7", "Öğle", "g", "True", 5, "ACME", "Üretim", "Vardiya", "ÖĞLE"},
    {"2024-01-31", "12:05:00", "7", "Öğle", "g", "False", 4, "ACME", "Üretim", "Vardiya", "ÖĞLE"},
    {"2024-01-31", "12:10:00", "7", "Öğle", "r", "True", 0, "ACME", "Üretim", "Vardiya", "ÖĞLE"},
    {"2024-01-31", "x12:40:00", "7", "Öğle", "x", "True", 0, "ACME", "Üretim", "Vardiya", "ÖĞLE"},
    {"2024-01-31", "19:00:00", "7", "Akşam", "g", "True", 6, "ACME", "Üretim", "Vardiya", "AKŞAM"},
    {"2024-01-31", "23:59:59", "7", "Akşam", "g", "True", 6, "ACME", "Üretim", "Vardiya ", "AKŞAM"},
    {"2024-01-31", "12:00:00", "8", "Öğle", "g", "True", 5, "BETA", "Satış", "Gündüz", "ÖĞLE"},
    {"2024-01-31", "12:30:00", "8", "öğle", "g", "True", 5, "BETA", "Satış", "Gündüz", "öğle"},
    {"2024-01-31", "x13:00:00", "8", "Öğle", "x", "True", 0, "BETA", "Satış", "Gündüz", "ÖĞLE"},
    {"2024-02-01", "00:00:00", "8", "Gece", "g", "True", 3, "BETA", "Satış", "Gündüz", "GECE"},
    {"2024-02-01", "12:00:00", "8", "Öğle", "g", "True", 5, "BETA", "Satış", "Gündüz", "ÖĞLE"},
    {"2024-02-01", "12:00:00", "8", "Öğle Yemeği", "g", "True", 5, "BETA", "Satış", "Gündüz", "ÖĞLE"},
    {"2024-02-01", "12:00:00", "8", "Öğün Tanımsız", "g", "True", 0, "BETA", "Satış", "Gündüz", ""},
    {"2024-02-01", "12:15:00", "7 ", "Öğle", "g", "True", 5, "ACME", "Üretim", "Vardiya", "ÖĞLE"},
    {"2024-02-01", "12:20:00", "", "Öğle", "g", "True", 7, "ACME", "Üretim", "Vardiya", "ÖĞLE"},
    {"2024-02-01", "12:25:00", "99", "Öğle", "g", "True", 2, "GAMA", "Depo", "Gece", "ÖĞLE"},
    {"2024-02-01", "18:00:00", "10", "Akşam ", "g", "True", 6, "ACME ", "Üretim ", "Vardiya", "AKŞAM"},
    {"2024-02-29", "12:00:00", "10", "Öğle", "g", "True", 5, "ACME", "Üretim", "Vardiya", "ÖĞLE"},
    {"2024-02-29", "12:10:00", "10", "Öğle", "g", "True", 5, "ACME", "Üretim", "Vardiya", "ÖĞLE"},
    {"2024-02-29", "x12:50:00", "10", "Öğle", "x", "True", 0, "ACME", "Üretim", "Vardiya", "ÖĞLE"},
    {"2024-03-01", "05:30:00", "10", "Kahvaltı", "g", "True", 2, "ACME", "Üretim", "Vardiya", "SABAH"},
    {"2024-12-31", "23:59:59", "8", "Gece", "g", "True", 3, "BETA", "Satış", "Gündüz", "GECE"},
    {"2025-01-01", "00:00:00", "8", "Gece", "g", "True", 3, "BETA", "Satış", "Gündüz", "GECE"},
    {"2025-01-01", "12:00:00", "7", "Öğle", "r", "True", 0, "ACME", "Üretim", "Vardiya", "ÖĞLE"},
};

// Expects an empty database: the keys are fixed, so results() calls clear() before it calls this.
void storeFixture(ReportDatabase& db)
{
    db.addMeal(1, QStringLiteral("Öğle"), QStringLiteral("ÖĞLE"));
    // The name ends in a blank, and the passages hold this meal both with the blank and without
    // it.
    db.addMeal(3, QStringLiteral("Akşam "), QStringLiteral("AKŞAM")); // no meal column 2
    db.addMeal(4, QStringLiteral("Gece"), QStringLiteral("GECE"));
    db.addMeal(5, QStringLiteral("Kahvaltı"), QStringLiteral("SABAH"));
    db.addCardHolder(holder(7, 123, "Ali", "Veli", "ACME", "Üretim", "Vardiya"));
    db.addCardHolder(holder(8, 124, "Ayşe", "Kaya", "BETA", "Satış", "Gündüz", "Geçici"));
    db.addCardHolder(holder(9, 125, "Cem", "Er", "ACME", "Üretim", "Vardiya")); // no passage at all
    // The company ends in a blank here, which just one of this person's four meals repeats.
    db.addCardHolder(holder(10, 126, "Deniz", "Ak", "ACME ", "Üretim", "Vardiya"));
    db.addCardHolder(holder(11, 123, "Ece", "Su", "BETA", "Satış", "Gündüz")); // shares Ali's number
    // Depo belongs to no card holder, only to the passage of person 99, whose company and group
    // are missing from the tables filled below.
    for (const char* name : {"Üretim", "Satış", "Depo"})
        db.addName("DEPARTMANTANIM", "ADI", QString::fromUtf8(name));
    // Holds one name twice and two names that differ by blanks alone.
    for (const char* name : {"Vardiya", " Vardiya ", "Gündüz", "Gündüz"})
        db.addName("GRUPTANIM", "GRUPAD", QString::fromUtf8(name));
    for (const char* name : {"ACME", "BETA"})
        db.addName("SIRKETTANIM", "ADI", QString::fromUtf8(name));
    db.addName("TIPITANIM", "ADI", QStringLiteral("Geçici"));
    // Person 7 gets 150.25 in two loads. Person 8 gets 20 but has passages worth 5 + 5 + 3 + 5 + 5
    // + 3 + 3 = 29, more than was loaded. Person 9 has a load and no passage, person 10 passages
    // and no load.
    db.addLoad(7, 100, QDate(2024, 1, 1));
    db.addLoad(7, 50.25, QDate(2024, 2, 1));
    db.addLoad(8, 20, QDate(2024, 1, 1));
    db.addLoad(9, 30, QDate(2024, 1, 1));

    for (const Row& r : kRows) {
        ReportPassage p;
        p.date = QDate::fromString(QString::fromLatin1(r.date), Qt::ISODate);
        const QString time = QString::fromLatin1(r.time);
        // "x12:40:00" becomes an exit at 12:40:00 with a null entry time. Without the x the text
        // is the entry time and the exit stays as ReportPassage sets it up.
        if (time.startsWith('x')) {
            p.entry = QTime();
            p.exit = QTime::fromString(time.mid(1), Qt::ISODate);
        } else {
            p.entry = QTime::fromString(time, Qt::ISODate);
        }
        p.person = QString::fromUtf8(r.person);
        // The trimmed key picks the name and card number alone; p.person keeps the text as given.
        // What is neither 8 nor 10 falls to the last branch, so the rows of "7 ", of nobody and of
        // 99 also read Ali Veli, 123.
        const QString key = p.person.trimmed();
        p.name = key == "8"    ? QStringLiteral("Ayşe Kaya")
                 : key == "10" ? QStringLiteral("Deniz Ak")
                               : QStringLiteral("Ali Veli");
        p.cardNumber = key == "8"    ? QStringLiteral("124")
                       : key == "10" ? QStringLiteral("126")
                                     : QStringLiteral("123");
        p.meal = QString::fromUtf8(r.meal);
        const QString decision = QString::fromLatin1(r.decision);
        // Whatever is neither g nor r counts as an exit.
        p.decision = decision == "g" ? kEntryGranted : decision == "r" ? kEntryRefused : kExit;
        p.counted = QString::fromLatin1(r.counted);
        p.price = r.price;
        p.company = QString::fromUtf8(r.company);
        p.department = QString::fromUtf8(r.department);
        p.group = QString::fromUtf8(r.group);
        p.mealGroup = QString::fromUtf8(r.mealGroup);
        db.addPassage(p);
    }
    // The row of nobody has no key at all.
    Query(db.transaction(), "update ISLEM set ILGILIKISIKOD = null where ILGILIKISIKOD = ''").execute();
    // The work under test goes on in this same transaction right after the fixture is stored, so
    // it has to stay usable after the commit.
    db.transaction().commitRetaining();
}

// Keeps apart values that would look the same in plain text: null is a bare dash, empty text is a
// pair of quotes, and the quotes show a trailing blank, as in "Akşam ". Numbers that are not
// doubles come out in quotes too.
QString cell(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("-");
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(Qt::ISODate);
    // Fifteen digits hide the noise of binary fractions: 0.1 + 0.2 prints as 0.3, where seventeen
    // digits would show 0.30000000000000004.
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    return QLatin1Char('"') + value.toString() + QLatin1Char('"');
}

// Gives one text per row, in the order the query returns them, so the query itself must settle
// that order. Values are fetched by column name, which makes "select *" independent of the table's
// column order. It reads in the transaction the work ran in and so sees its changes. No rows give
// an empty list, and nothing stands below the heading.
QStringList rowsOf(ReportDatabase& db, const yt::passage::BoundSql& sql, const QStringList& columns)
{
    Query q(db.transaction());
    sql.bindTo(q);
    q.execute();
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        for (const QString& column : columns)
            cells << cell(q.value(column));
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Serves as the printed columns and as the sort order of the stored dump. Sorting by all of them
// keeps the order in which rows were inserted out of the text.
const QStringList kTempColumns = {"SIRA", "PARMAKNO", "ADSOYAD", "SIRKETI", "DEPARTMANI", "GRUBU", "SABAH",
                                  "OGLE", "AKSAM",    "GECE",    "TOPLAM",  "ACIKLAMA",   "TARIH", "TIP"};

QDate date(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}

// The name goes into the heading of the dump, so renaming a case changes the compared text. The
// kind goes both to the fill and to the listing query.
struct MealCase {
    const char* name;
    int kind;
    MealCountFilter filter;
};

// Each case starts from the same filter, with the day 31 January and the range 1 to 31 January
// 2024, and its function changes what differs. The cases of kinds 1, 2 and 7 vary the day, the
// others the range.
QList<MealCase> mealCases()
{
    QList<MealCase> cases;
    const auto add = [&cases](const char* name, int kind, const std::function<void(MealCountFilter&)>& set) {
        MealCountFilter f;
        f.day = date("2024-01-31");
        f.from = date("2024-01-01");
        f.to = date("2024-01-31");
        set(f);
        cases.append({name, kind, f});
    };
    // 31 January has rows at 00:00:00 and at 23:59:59, so both edges of the day are covered.
    add("1 month end", 1, [](MealCountFilter&) {});
    add("1 month end, everyone", 1, [](MealCountFilter& f) { f.hideNoMeal = false; });
    add("1 leap day", 1, [](MealCountFilter& f) { f.day = date("2024-02-29"); });
    add("2 first of the month, everyone", 2, [](MealCountFilter& f) {
        f.day = date("2024-02-01");
        f.hideNoMeal = false;
    });
    // On this day the fixture has passages of "ACME" and one of "ACME ".
    add("7 first of the month, a company", 7, [](MealCountFilter& f) {
        f.day = date("2024-02-01");
        f.company = QStringLiteral("ACME");
    });
    add("3 January", 3, [](MealCountFilter&) {});
    // Runs over 367 days, the 366 of the leap year and 1 January 2025, whose first row is at
    // midnight.
    add("3 the year and a day, everyone", 3, [](MealCountFilter& f) {
        f.to = date("2025-01-01");
        f.hideNoMeal = false;
    });
    add("4 February, everyone", 4, [](MealCountFilter& f) {
        f.from = date("2024-02-01");
        f.to = date("2024-02-29");
        f.hideNoMeal = false;
    });
    // Two card holders, 7 and 11, carry this number.
    add("8 a card number", 8, [](MealCountFilter& f) {
        f.to = date("2024-12-31");
        f.cardNumber = QStringLiteral("123");
    });
    add("8 a type and a group", 8, [](MealCountFilter& f) {
        f.to = date("2025-01-01");
        f.type = QStringLiteral("Geçici");
        f.group = QStringLiteral("Gündüz");
    });
    // From becomes 31 January and to becomes 1 January.
    add("3 a range that ends before it starts", 3, [](MealCountFilter& f) {
        std::swap(f.from, f.to);
        f.hideNoMeal = false;
    });
    // Three days, 30 and 31 January and 1 February. The functions that use it hold it by
    // reference, which is sound because add runs them at once.
    const auto monthTurn = [](MealCountFilter& f) {
        f.from = date("2024-01-30");
        f.to = date("2024-02-01");
    };
    add("5 a department", 5, [&](MealCountFilter& f) {
        monthTurn(f);
        f.department = QStringLiteral("Üretim");
    });
    add("5 a department and a group, everyone", 5, [&](MealCountFilter& f) {
        monthTurn(f);
        f.department = QStringLiteral("Satış");
        f.group = QStringLiteral("Gündüz");
        f.hideNoMeal = false;
    });
    add("6 the month's turn, everyone", 6, [&](MealCountFilter& f) {
        monthTurn(f);
        f.hideNoMeal = false;
    });
    // Two passages of person 8 lie one second apart here, at 23:59:59 and 00:00:00, on different
    // days, months and years.
    add("6 the year's turn", 6, [](MealCountFilter& f) {
        f.from = date("2024-12-31");
        f.to = date("2025-01-01");
    });
    add("10 the month's turn, everyone", 10, [&](MealCountFilter& f) {
        monthTurn(f);
        f.hideNoMeal = false;
    });
    add("10 a group", 10, [&](MealCountFilter& f) {
        monthTurn(f);
        f.group = QStringLiteral("Gündüz");
    });
    add("11 the month's turn, everyone", 11, [&](MealCountFilter& f) {
        monthTurn(f);
        f.hideNoMeal = false;
    });
    // These two dates are neighbours in a leap year.
    add("11 leap day to March", 11, [](MealCountFilter& f) {
        f.from = date("2024-02-29");
        f.to = date("2024-03-01");
    });
    add("15 the month's turn", 15, [&](MealCountFilter& f) { monthTurn(f); });
    // Both filters fit persons 8 and 11, and 11 has no passage.
    add("15 a company and a group, everyone", 15, [&](MealCountFilter& f) {
        monthTurn(f);
        f.company = QStringLiteral("BETA");
        f.group = QStringLiteral("Gündüz");
        f.hideNoMeal = false;
    });
    return cases;
}

// The from and to of the filter bound the money rewrite as well as the list.
struct ListCase {
    const char* name;
    int kind;
    PassageListFilter filter;
};

// The common window is 31 January to 1 February, 06:00:00 to 23:59:00. Both days have a row at
// midnight, before the window, and the first has one at 23:59:59, after it.
QList<ListCase> listCases()
{
    QList<ListCase> cases;
    const auto add = [&cases](const char* name, int kind,
                              const std::function<void(PassageListFilter&)>& set) {
        PassageListFilter f;
        f.from = date("2024-01-31");
        f.to = date("2024-02-01");
        f.timeFrom = QTime(6, 0);
        f.timeTo = QTime(23, 59);
        set(f);
        cases.append({name, kind, f});
    };
    add("0 the month's turn", 0, [](PassageListFilter&) {});
    add("0 by meal, every time of day", 0, [](PassageListFilter& f) {
        f.sortItem = 6;
        f.timeFrom = f.timeTo = QTime();
        // 1 February has one row with the meal "Öğün Tanımsız", which this setting concerns.
        f.skipUndefinedMeal = false;
    });
    add("1 the leap day to March", 1, [](PassageListFilter& f) {
        f.from = date("2024-02-29");
        f.to = date("2024-03-01");
    });
    // Spans the whole fixture, whose rows run from 30 January 2024 to 1 January 2025.
    add("2 the year", 2, [](PassageListFilter& f) {
        f.from = date("2024-01-01");
        f.to = date("2025-01-01");
    });
    add("3 one day", 3, [](PassageListFilter& f) { f.to = f.from; });
    add("4 a company", 4, [](PassageListFilter& f) { f.company = QStringLiteral("BETA"); });
    // The percent sign is the SQL wildcard. The rows of persons 7 and 99 and of nobody all carry
    // the name Ali Veli.
    add("5 a name pattern", 5, [](PassageListFilter& f) { f.name = QStringLiteral("Ali%"); });
    // The same two days also hold "öğle" and "Öğle Yemeği", near misses of this name.
    add("6 a meal", 6, [](PassageListFilter& f) { f.meal = QStringLiteral("Öğle"); });
    add("7 low balance, the year", 7, [](PassageListFilter& f) {
        f.from = date("2024-01-01");
        f.to = date("2025-01-01");
    });
    add("7 a range that ends before it starts", 7, [](PassageListFilter& f) { std::swap(f.from, f.to); });
    return cases;
}

// With YT_SOURCE_DIR unset the path starts at the root, the file is not found there, and the
// comparison fails on its first line.
QString expectedPath()
{
    return qEnvironmentVariable("YT_SOURCE_DIR") + QStringLiteral("/tests/passage/reportresults.txt");
}

} // namespace

class TestReportResults : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportDatabase> m_db;
    // Keeps results that depend on the current time alike on every run. Declared before
    // m_useClock, which is made from it, so that it is destroyed after it.
    yt::sys::FixedClock m_clock{QDateTime(QDate(2024, 2, 1), QTime(14, 0))};
    std::unique_ptr<yt::sys::ScopedClock> m_useClock;

    QString results();

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<ReportDatabase>();
        m_useClock = std::make_unique<yt::sys::ScopedClock>(m_clock);
    }
    void cleanupTestCase() { m_db.reset(); }

    void resultsAsKept();
};

// Builds the text in a fixed order: meal counts, passage lists, money loads, entry-exit lists.
QString TestReportResults::results()
{
    QStringList out;
    for (const MealCase& c : mealCases()) {
        // The work changes the tables it reads, so without a fresh fixture a case would depend on
        // those run before it.
        m_db->clear();
        storeFixture(*m_db);
        QList<int> progress;
        const int written =
            MealCountReport(m_db->transaction()).fill(c.kind, c.filter, [&](int p) { progress << p; });
        // The arg calls are chained, so a case name must not contain a marker such as %2, which
        // the next call would fill. Of the progress just the last value is kept, or a dash if none
        // was reported.
        out << QStringLiteral("## meal counts %1: %2 rows, progress ends at %3")
                   .arg(QString::fromUtf8(c.name))
                   .arg(written)
                   .arg(progress.isEmpty() ? QStringLiteral("-") : QString::number(progress.last()));
        // Stored rows come before listed ones, so a difference shows whether the fill or the
        // listing query moved.
        out << QStringLiteral("stored:");
        out << rowsOf(*m_db,
                      {QStringLiteral("select * from TEMPGUNLUK order by ") + kTempColumns.join(','), {}},
                      kTempColumns);
        out << QStringLiteral("listed:");
        out << rowsOf(*m_db, MealCountReport::listingSql(c.kind, c.filter), kTempColumns);
    }

    const QStringList money = {"SIRAKOD", "YUKLENEN", "HARCANAN", "KALAN"};
    const QStringList listed = {"SIRAKOD", "TARIH", "GELISSAAT", "ILGILIKISIAD", "BANKAAD", "FIYAT", "KALAN"};
    for (const ListCase& c : listCases()) {
        m_db->clear();
        storeFixture(*m_db);
        QList<int> progress;
        // Runs before the list is read, since KALAN is both among the money columns dumped from
        // ISLEM and among the listed ones.
        const int rewritten =
            PassageMoneyRewrite(m_db->transaction()).run(c.filter.from, c.filter.to, [&](int p) {
                progress << p;
            });
        out << QStringLiteral("## passage list %1: %2 rewritten, progress ends at %3")
                   .arg(QString::fromUtf8(c.name))
                   .arg(rewritten)
                   .arg(progress.isEmpty() ? QStringLiteral("-") : QString::number(progress.last()));
        out << QStringLiteral("stored:");
        out << rowsOf(*m_db, {QStringLiteral("select * from ISLEM order by SIRAKOD"), {}}, money);
        out << QStringLiteral("listed:");
        out << rowsOf(*m_db, passageListSql(c.kind, c.filter), listed);
    }

    // Drops the figures rewritten by the last list case. The sections below share this one
    // fixture.
    m_db->clear();
    storeFixture(*m_db);
    PassageListFilter loads;
    loads.company = QStringLiteral("ACME");
    out << QStringLiteral("## money loads of a company");
    out << rowsOf(*m_db, moneyLoadSql(loads), {"KARTID", "ADI", "TARIH", "FIYATI"});
    for (const char* day : {"2024-01-31", "2024-02-29"}) {
        // The dump reads DURUM without a date filter, so rows left from the first day would turn
        // up under the second.
        EntryExitList::clear(m_db->transaction());
        // Against the pinned time, 1 February 14:00, the first day is past and the second still to
        // come.
        const int rows = EntryExitList(m_db->transaction(), m_clock).fill(date(day));
        out << QStringLiteral("## entry-exit list of %1: %2 rows").arg(QString::fromLatin1(day)).arg(rows);
        out << rowsOf(*m_db, {QStringLiteral("SELECT * FROM DURUM ORDER BY PARMAKNO, GIRIS"), {}},
                      {"KARTID", "PERSONELNO", "ADSOYAD", "GIRIS", "CIKIS", "KALAN", "ACIKLAMA", "TARIH"});
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void TestReportResults::resultsAsKept()
{
    const QString actual = results();
    QFile kept(expectedPath());
    // A missing file reads as empty text, so the test fails and still writes what it found.
    const QString expected = kept.open(QIODevice::ReadOnly) ? QString::fromUtf8(kept.readAll()) : QString();
    if (actual != expected) {
        // Written before the lines are compared, because QFAIL leaves the function at the first
        // difference.
        QFile written(qEnvironmentVariable("YT_BINARY_DIR") + QStringLiteral("/reportresults.actual.txt"));
        if (written.open(QIODevice::WriteOnly | QIODevice::Truncate))
            written.write(actual.toUtf8());
        const QStringList a = actual.split('\n'), e = expected.split('\n');
        // Runs to the end of the longer list; value() gives an empty string past the end of the
        // shorter one.
        for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i)
            if (a.value(i) != e.value(i))
                QFAIL(qPrintable(QStringLiteral("line %1 differs from %2 (see %3):\n  kept:  %4\n  found: %5")
                                     .arg(i + 1)
                                     .arg(kept.fileName(), written.fileName(), e.value(i), a.value(i))));
    }
}

QTEST_MAIN(TestReportResults)
#include "tst_reportresults.moc"
