/*
 * Checks money and credit figures against stored rows by writing all six into one text. Each data
 * row fills a fixture, stores it in a scope of its own and runs BalanceFields on that scope's
 * transaction, so rows do not affect one another although they share a database file. The first
 * test compares computed figures; the second clicks twice with changed data between, to tell a new
 * computation from figures left standing.
 */
#include "passagefixture.h"

#include "passage/balancefields.h"
#include "passage/passagetexts.h"
#include "platform/db/query.h"

#include <QTest>

#include <functional>

using namespace yt::passage;
using yt::db::Query;

namespace
{

using Setup = std::function<void(PassageFixture&)>;

// Sets only what the figures depend on; the person stays 7, the fixture's card holder, and no time
// is stored.
EarlierPassage pricedEntry(const QDate& date, double price, const QString& decision = kEntryGranted)
{
    EarlierPassage e;
    e.date = date;
    e.decision = decision;
    e.price = price;
    return e;
}

// The figures as "tyuk/thar/tkalan toplam/harcanan/kalan".
QString figuresText(const BalanceFigures& b)
{
    // Figures that are empty leave only their slashes, so a card holder without credit figures
    // ends in "//".
    return QStringLiteral("%1/%2/%3 %4/%5/%6").arg(b.tyuk, b.thar, b.tkalan, b.toplam, b.harcanan, b.kalan);
}

} // namespace

// Lets a std::function travel as a test data column; it has to stand outside the unnamed
// namespace, at global scope.
Q_DECLARE_METATYPE(Setup)

// The passage screen's balance fields for the fixture's card holder, today 05.06.2024.
class TestBalanceFields : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureDatabase> m_database;

private slots:
    void initTestCase() { m_database = std::make_unique<FixtureDatabase>(); }

    void kontrol_data();
    void kontrol();
    void keepsItsFiguresWhenItDoesNotRun_data();
    void keepsItsFiguresWhenItDoesNotRun();
};

void TestBalanceFields::kontrol_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("figures");

    const QDate today(2024, 6, 5);
    const QList<MoneyLoad> june{{QDate(2024, 6, 1), QDate(2024, 6, 30), 100}};
    QTest::newRow("no load at all") << Setup([](PassageFixture&) {}) << "0/0/0 //";
    QTest::newRow("no period contains today: 0 and 0, whatever was spent")
        << Setup([today](PassageFixture& f) {
               // The period ended on 31 May, before today. The entry of 10 May lies inside it and
               // still does not count, because no period was chosen.
               f.loads = {{QDate(2024, 5, 1), QDate(2024, 5, 31), 100}};
               f.earlier << pricedEntry(today, 10) << pricedEntry(QDate(2024, 5, 10), 10);
           })
        << "0/0/0 //";
    QTest::newRow("spent counts the rows dated inside the period") << Setup([june, today](PassageFixture& f) {
        f.loads = june;
        // The first day of the period belongs to it: 10 + 2,5 = 12,5 spent, and 100 - 12,5 leaves
        // 87,5. The 40 of 31 May falls outside.
        f.earlier << pricedEntry(today, 10) << pricedEntry(QDate(2024, 6, 1), 2.5)
                  << pricedEntry(QDate(2024, 5, 31), 40);
    }) << "100/12,5/87,5 //";
    QTest::newRow("loads of one period add up") << Setup([june](PassageFixture& f) {
        f.loads = june;
        // Both loads have the same two dates, so 100 + 50 gives 150.
        f.loads << MoneyLoad{QDate(2024, 6, 1), QDate(2024, 6, 30), 50};
    }) << "150/0/150 //";
    QTest::newRow("of two periods containing today, the first by its dates")
        << Setup([today](PassageFixture& f) {
               // Both periods contain 5 June. The one starting on 1 June wins although it is
               // listed second, so the 70 is not added: 50 - 5 = 45.
               f.loads = {{today, today, 70}, {QDate(2024, 6, 1), QDate(2024, 6, 30), 50}};
               f.earlier << pricedEntry(QDate(2024, 6, 2), 5);
           })
        << "50/5/45 //";
    QTest::newRow("on credits: granted passages used") << Setup([today](PassageFixture& f) {
        f.onCredits();
        // This grant expired in January and still counts: 10 + 5 = 15. Used are the two granted
        // passages, also the one of February at price 0, but not the refused one, which leaves 13.
        // The money side counts only June's 10.
        f.credits << CreditGrant{5, QDate(2024, 1, 31)};
        f.earlier << pricedEntry(today, 10) << pricedEntry(QDate(2024, 2, 1), 0)
                  << pricedEntry(today, 0, kEntryRefused);
    }) << "100/10/90 15/2/13";
    QTest::newRow("credits switch off: no credit figures") << Setup([](PassageFixture& f) {
        f.onCredits();
        // The grant of 10 credits is still stored; the switch alone empties the credit figures.
        f.holder.credits = kFalse;
    }) << "100/0/100 //";
}

void TestBalanceFields::kontrol()
{
    QFETCH(Setup, setup);
    QFETCH(QString, figures);

    PassageFixture f;
    // Has to run before the scope is built, since the scope stores the fixture at once.
    setup(f);
    FixtureScope scope(*m_database, f);
    BalanceFields fields(scope.tr, {[] {
                                        return CurrentPassage{QStringLiteral("7"), kEntryGranted, 10.0};
                                    },
                                    [](const QString&) { return QString(); }});
    int changes = 0;
    fields.setChangedHandler([&changes](const BalanceFigures&) { ++changes; });
    static_cast<BalancePanel&>(fields).refresh();
    QCOMPARE(figuresText(fields.figures()), figures);
    // One refresh reports exactly one change, also when the figures are zero.
    QCOMPARE(changes, 1);
}

void TestBalanceFields::keepsItsFiguresWhenItDoesNotRun_data()
{
    QTest::addColumn<QString>("dogyer");
    QTest::addColumn<QString>("personKey");
    QTest::addColumn<bool>("runs");

    QTest::newRow("Geçişi Hızlandır on") << "True"
                                         << "7" << false;
    // Only "False" and an empty text let the computation run; a word such as "Evet" stops it just
    // like "True".
    QTest::newRow("any other text is on as well") << "Evet"
                                                  << "7" << false;
    QTest::newRow("\"False\" runs") << "False"
                                    << "7" << true;
    QTest::newRow("empty runs") << ""
                                << "7" << true;
    QTest::newRow("a row without a card holder") << ""
                                                 << "" << false;
}

void TestBalanceFields::keepsItsFiguresWhenItDoesNotRun()
{
    QFETCH(QString, dogyer);
    QFETCH(QString, personKey);
    QFETCH(bool, runs);

    PassageFixture f;
    f.onCredits();
    FixtureScope scope(*m_database, f);
    // This key and the setting are captured by reference, so assigning them later changes what the
    // same BalanceFields object reads at its second click.
    QString key = QStringLiteral("7");
    BalanceFields fields(scope.tr, {[&key] {
                                        return CurrentPassage{key, kEntryGranted, 10.0};
                                    },
                                    [&dogyer](const QString& column) {
                                        return column == QLatin1String("DOGYER") ? dogyer : QString();
                                    }});
    // The last card holder's figures stay when the fields are not computed.
    const QString dogyerAsked = dogyer;
    // The first click must compute, whatever the data row asks for, so that there are figures to
    // keep.
    dogyer.clear();
    fields.KONTROLClick();
    const QString first = figuresText(fields.figures());
    QCOMPARE(first, QStringLiteral("100/0/100 10/0/10"));
    // Makes the two outcomes differ: a second computation finds no load and gives 0/0/0, while
    // figures left alone still say 100/0/100. The credits are untouched and stay 10/0/10 either
    // way.
    Query(scope.tr, "delete from PARAYUKLEME").execute();
    dogyer = dogyerAsked;
    key = personKey;
    fields.KONTROLClick();
    QCOMPARE(figuresText(fields.figures()), runs ? QStringLiteral("0/0/0 10/0/10") : first);
}

QTEST_MAIN(TestBalanceFields)
#include "tst_balancefields.moc"
