/*
 * Tests reading a plain-text passage log back into the ISLEM table. One group feeds single lines
 * to readReplayLine and checks the parsed fields. The main group writes a log with
 * AppendPassageLog, commits a fixture adjusted by the case's Setup, runs PassageLogReplay twice
 * for 5 June 2024 and compares the added rows with the expected texts. Two more tests cover a
 * blank-padded terminal direction and a log that does not exist. They share one database, so its
 * tables have to be cleared before each case.
 */
#include "passagefixture.h"

#include "passage/passagelog.h"
#include "passage/passagelogreplay.h"
#include "passage/passagetexts.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace yt::passage;
using yt::db::Query;

namespace
{

using Setup = std::function<void(PassageFixture&)>;

// Fields are found by column, not by comma: the machine in column 0, the card in 2 to 7, the date
// in 15 to 24 and the time in 26 to 33.
const QString kLine = QStringLiteral("2,000123,Giriş,05.06.2024,12:00:00,Ali Veli");

// A stored row as "ACIKLAMA | KONU | OGUNADI | BANKAAD | FIYAT | TUR1 | ISLEMTIPI".
QString rowText(const Query& q)
{
    QStringList fields;
    // Column order and separator must match row(), since the two texts are compared whole. A null
    // column becomes an empty string, so null and empty text look the same here.
    for (const char* column : {"ACIKLAMA", "KONU", "OGUNADI", "BANKAAD", "FIYAT", "TUR1", "ISLEMTIPI"})
        fields << q.value(QLatin1String(column)).toString();
    return fields.join(" | ");
}

QString row(const QString& decision, const QString& reason, const QString& meal, const QString& mealName,
            const QString& price, const QString& terminal = "Yemekhane", const QString& direction = "Giriş")
{
    return QStringList{decision, reason, meal, mealName, price, terminal, direction}.join(" | ");
}

// What kLine gives with an unchanged fixture: 12:00 falls into lunch, the meal right covers it and
// the price is 10.
const QString kGranted = row(kEntryGranted, kMealRight, "Öğle", "Öğle", "10");

} // namespace

// Lets a Setup travel through a QTest data column. The macro has to stand at global scope, ahead
// of the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(Setup)

class TestPassageLogReplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void readLine_data();
    void readLine();
    void replay_data();
    void replay();
    void charTypedTerminalDirection();
    void missingFileChangesNothing();

private:
    // Built once in initTestCase and kept for the whole run; init empties the tables instead of
    // building a new database.
    std::unique_ptr<FixtureDatabase> m_database;
};

void TestPassageLogReplay::initTestCase()
{
    m_database = std::make_unique<FixtureDatabase>();
}

void TestPassageLogReplay::init()
{
    // The replay commits each row, so every case starts from empty tables.
    FixtureScope::clearTables(*m_database);
}

void TestPassageLogReplay::readLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("machine");
    QTest::addColumn<int>("card");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::newRow("six fields") << kLine << true << 2 << 123 << "05.06.2024"
                                << "12:00:00";
    QTest::newRow("five fields") << "7,000042,Giriş,05.06.2024,13:00:00" << true << 7 << 42 << "05.06.2024"
                                 << "13:00:00";
    QTest::newRow("long name") << kLine + QString(200, 'x') << true << 2 << 123 << "05.06.2024"
                               << "12:00:00";
    // The extra digit pushes the rest one place right while the columns stay put: the card reads
    // 123456, and the date starts at the comma and loses its last digit. The line still counts as
    // readable, so a returned dateText need not be a valid date.
    QTest::newRow("seven-digit card shifts the date")
        << "1,1234567,Giriş,05.06.2024,12:00:00, " << true << 1 << 123456 << ",05.06.202"
        << ",12:00:0";
    // Here columns 2 to 7 hold ",00012", which is no number, so the line is rejected.
    QTest::newRow("two-digit machine") << "12,000123,Giriş,05.06.2024,12:00:00, " << false << 0 << 0 << ""
                                       << "";
    QTest::newRow("short") << "2,000123,Giriş,05.06.2024" << false << 0 << 0 << ""
                           << "";
    QTest::newRow("empty") << "" << false << 0 << 0 << ""
                           << "";
    QTest::newRow("card with a letter") << "2,00012A,Giriş,05.06.2024,12:00:00, " << false << 0 << 0 << ""
                                        << "";
}

void TestPassageLogReplay::readLine()
{
    QFETCH(QString, line);
    QFETCH(bool, readable);
    const std::optional<ReplayLine> r = readReplayLine(line);
    QCOMPARE(r.has_value(), readable);
    // Rows for rejected lines carry 0 and empty texts as fillers, which are not compared.
    if (!r)
        return;
    QTEST(r->machine, "machine");
    QTEST(r->cardNumber, "card");
    QTEST(r->dateText, "date");
    QTEST(r->timeText, "time");
}

void TestPassageLogReplay::replay_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("unreadable");
    // Typed as Setup, and the lambdas below are wrapped in Setup(...), because a QTest column
    // takes just its declared type and a bare lambda has a type of its own.
    const Setup asIs = [](PassageFixture&) {};
    const QString otherTime = "2,000123,Giriş,05.06.2024,12:30:00,Ali Veli";

    QTest::newRow("entry of the day") << QStringList{kLine} << asIs << QStringList{kGranted} << 0;
    // The stored grant agrees with the line in person, day, meal, direction and time, so the
    // replay has nothing to add.
    QTest::newRow("already stored by an engine") << QStringList{kLine} << Setup([](PassageFixture& f) {
        f.earlier << EarlierPassage{QDate(2024, 6, 5), "Öğle", kEntryGranted, "True", "Giriş", 10, "7", "G1",
                                    QTime(12, 0)};
    }) << QStringList{} << 0;
    QTest::newRow("exit already stored by an engine") << QStringList{kLine} << Setup([](PassageFixture& f) {
        f.terminal.direction = kExit;
        f.earlier << EarlierPassage{QDate(2024, 6, 5), "Öğle", kExitGranted, "True", "Çıkış", 0, "7", "G1",
                                    QTime(12, 0)};
    }) << QStringList{} << 0;
    // The direction comes from the terminal's row, not from the log: kLine says "Giriş", yet the
    // stored row is an exit, with price 0 and no reason.
    QTest::newRow("exit terminal") << QStringList{kLine} << Setup([](PassageFixture& f) {
        f.terminal.direction = kExit;
    }) << QStringList{row(kExitGranted, "", kDefaultMeal, "Öğle", "0", "Yemekhane", "Çıkış")}
                                   << 0;
    QTest::newRow("'Giriş / Çıkış' terminal enters")
        << QStringList{kLine} << Setup([](PassageFixture& f) { f.terminal.direction = "Giriş / Çıkış"; })
        << QStringList{kGranted} << 0;
    // Both lines fall into lunch. The 12:00 entry uses up the right, so the 12:30 one is refused
    // at price 0; each decision has to see the rows stored before it.
    QTest::newRow("every entry of the meal counts")
        << QStringList{kLine, otherTime} << asIs
        << QStringList{kGranted, row(kEntryRefused, kNoMealRight, "Öğle", "Öğle", "0")} << 0;
    // 5 June 2024 is a Wednesday, so the "Çarşamba" right applies. The date range is cleared so
    // that it cannot be the source of the grant.
    QTest::newRow("weekly plan") << QStringList{kLine} << Setup([](PassageFixture& f) {
        f.holder.weekly = kTrue;
        f.dateRange.clear();
        f.weekly = {WeeklyRight{"Çarşamba"}};
    }) << QStringList{kGranted} << 0;
    QTest::newRow("no entitlement") << QStringList{"2,000123,Giriş,05.06.2024,15:00:00,Ali Veli"} << asIs
                                    << QStringList{row(kEntryRefused, kNoMealRight, kUndefinedMeal,
                                                       kUndefinedMeal, "0")}
                                    << 0;
    QTest::newRow("left yesterday") << QStringList{kLine}
                                    << Setup([](PassageFixture& f) { f.holder.endDate = QDate(2024, 6, 4); })
                                    << QStringList{row(kEntryRefused, kPersonLeft, "Öğle", "Öğle", "0")} << 0;
    QTest::newRow("credits: every row of the person counts")
        << QStringList{kLine} << Setup([](PassageFixture& f) {
               f.onCredits();
               // A credit of 3 meets three earlier rows. They are "Telefon" rows and not grants,
               // but they count all the same: 3 - 3 = 0 left, so the entry is refused.
               f.credits = {{3, QDate(2024, 6, 30)}};
               EarlierPassage call{QDate(2024, 5, 2), "", "Telefon", "", "", 0, "7", ""};
               f.addEarlier(3, call);
           })
        << QStringList{row(kEntryRefused, kNoCreditLeft, "Öğle", "Öğle", "0")} << 0;
    QTest::newRow("credits without the balance test") << QStringList{kLine} << Setup([](PassageFixture& f) {
        f.onCredits();
        f.loads.clear();
    }) << QStringList{row(kEntryGranted, kCreditLeft, "Öğle", "Öğle", "10")}
                                                      << 0;
    // The first line is of another day and the second has an unknown card; both are passed over
    // without counting as unreadable. Machine 7 has no terminal row, yet its passage is stored as
    // an entry with an empty terminal name.
    QTest::newRow("other date, unknown card, no terminal row")
        << QStringList{"2,000123,Giriş,04.06.2024,12:00:00,Ali Veli", "2,000999,Giriş,05.06.2024,12:00:00, ",
                       "7,000123,Giriş,05.06.2024,12:00:00,Ali Veli"}
        << asIs << QStringList{row(kEntryGranted, kMealRight, "Öğle", "Öğle", "10", "")} << 0;
    // Five odd lines stand before the good one, but four are counted. As readLine_data shows, the
    // seven-digit card still parses, with the date text ",05.06.202", which is not the day asked
    // for.
    QTest::newRow("malformed lines are skipped and counted")
        << QStringList{"",
                       "12,000123,Giriş,05.06.2024,12:00:00,Ali Veli",
                       "2,000123",
                       "2,000123,Giriş,05.06.2024,1x:00:00",
                       "1,1234567,Giriş,05.06.2024,12:00:00, ",
                       kLine}
        << asIs << QStringList{kGranted} << 4;
    QTest::newRow("empty file") << QStringList{} << asIs << QStringList{} << 0;
}

void TestPassageLogReplay::replay()
{
    QFETCH(QStringList, lines);
    QFETCH(Setup, setup);
    QFETCH(QStringList, rows);
    QFETCH(int, unreadable);

    QTemporaryDir dir;
    const QString log = dir.filePath("Yedek/yedek.txt");
    QFile(log).remove();
    QDir().mkpath(dir.filePath("Yedek"));
    // Creates the file even when the case has no lines, so "empty file" tests a log that exists
    // and not one that cannot be opened.
    QFile empty(log);
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    for (const QString& line : lines)
        QVERIFY(AppendPassageLog(log, line));

    PassageFixture f;
    // Setup has to change the fixture before the scope is built from it.
    setup(f);
    FixtureScope scope(*m_database, f);
    // Makes the fixture rows permanent while scope.tr stays usable for the queries and the replay
    // below.
    scope.tr.commitRetaining();
    // Earlier passages of the fixture are already in ISLEM. The highest key before the replay
    // separates them from the rows it adds; an empty table gives 0, so that all later keys count
    // as new.
    Query largest(scope.tr, "select coalesce(max(SIRAKOD), 0) from ISLEM");
    largest.execute();
    largest.next();
    const int lastKey = largest.value(0).toInt();
    largest.close();

    PassageLogReplay replay(scope.tr);
    const ReplayResult first = replay.run(log, QDate(2024, 6, 5));
    QVERIFY(first.fileRead);
    QCOMPARE(first.unreadable, unreadable);
    QCOMPARE(first.stored, int(rows.size()));

    // A second run over the same day adds nothing.
    const ReplayResult second = replay.run(log, QDate(2024, 6, 5));
    QCOMPARE(second.stored, 0);
    // Malformed lines are counted afresh, so this figure belongs to the run and does not drop to 0
    // as stored does.
    QCOMPARE(second.unreadable, unreadable);

    Query stored(scope.tr, "select * from ISLEM where SIRAKOD > :K order by SIRAKOD");
    stored.bindValue("K", lastKey);
    stored.execute();
    QStringList actual;
    while (stored.next()) {
        actual << rowText(stored);
        // Checked on the query itself because rowText cannot tell null from empty.
        QVERIFY(stored.value("YAKA").isNull());
        QVERIFY(stored.value("TUR2").isNull());
        QVERIFY(stored.value("YGRUBU").isNull());
        QVERIFY(stored.value("DURUM").isNull());
        QCOMPARE(stored.value("ILGILIKISIKOD").toString(), "7");
        QCOMPARE(stored.value("PARMAKIZINO").toString(), "123");
        QCOMPARE(stored.value("TARIH").toDate(), QDate(2024, 6, 5));
    }
    QCOMPARE(actual, rows);
}

// An older file keeps the terminal's direction in a fixed-width CHAR column, padded with blanks: an exit
// terminal still replays its passages as exits.
void TestPassageLogReplay::charTypedTerminalDirection()
{
    // Works on a connection and transaction of its own, both gone when the lambda returns, so the
    // new type is committed before the fixture's transaction starts.
    const auto retype = [this](const QString& type) {
        const auto db = m_database->open();
        yt::db::Transaction tr(*db);
        Query(tr, QStringLiteral("alter table BAGLANTI alter column DURUMU type %1").arg(type)).execute();
        tr.commit();
    };
    retype(QStringLiteral("char(60)"));
    // Declared ahead of scope on purpose: locals are destroyed in reverse order, so the column is
    // changed back after the fixture's transaction has ended, also when a check fails halfway.
    const auto restore = qScopeGuard([&retype] { retype(QStringLiteral("varchar(60)")); });

    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("Yedek"));
    const QString log = dir.filePath("Yedek/yedek.txt");
    QVERIFY(AppendPassageLog(log, kLine));
    PassageFixture f;
    f.terminal.direction = kExit;
    FixtureScope scope(*m_database, f);
    scope.tr.commitRetaining();
    Query direction(scope.tr, "select DURUMU from BAGLANTI");
    direction.execute();
    QVERIFY(direction.next());
    // Proves that the padding really reaches the reader; without it the test could pass on an
    // unpadded value.
    QCOMPARE(direction.value(0).toString().size(), 60);
    direction.close();

    QCOMPARE(PassageLogReplay(scope.tr).run(log, QDate(2024, 6, 5)).stored, 1);
    Query stored(scope.tr, "select * from ISLEM where PARMAKIZINO = '123'");
    stored.execute();
    QVERIFY(stored.next());
    QCOMPARE(rowText(stored), row(kExitGranted, "", kDefaultMeal, "Öğle", "0", "Yemekhane", "Çıkış"));
}

void TestPassageLogReplay::missingFileChangesNothing()
{
    PassageFixture f;
    FixtureScope scope(*m_database, f);
    PassageLogReplay replay(scope.tr);
    QTemporaryDir dir;
    const ReplayResult result = replay.run(dir.filePath("Yedek/yedek.txt"), QDate(2024, 6, 5));
    // A log that cannot be read is reported through fileRead, which sets it apart from an empty
    // log, where fileRead is true and stored is 0.
    QVERIFY(!result.fileRead);
    QCOMPARE(scope.passageRows(), 0);
}

QTEST_GUILESS_MAIN(TestPassageLogReplay)
#include "tst_passagelogreplay.moc"
