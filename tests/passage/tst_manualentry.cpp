/*
 * Puts manual entries to decideManualRow() on an embedded database and compares the decision,
 * reason, meal, meal name and price it writes into the row. Each data row pairs a ManualSetup with
 * an Expected; decide() first lets the case change a PassageFixture, builds a FixtureScope from
 * it, then lets the case change the row of newEntry(), and decides that row through
 * ManualEntryQueries on the scope's transaction. Because a case states just its difference from
 * the fixture, a change to the fixture's defaults moves many expectations at once. The last test
 * checks typeLeft() without a database.
 */
#include "passagefixture.h"

#include "passage/manualentry.h"
#include "passage/passagetexts.h"

#include <QTest>

#include <functional>

using namespace yt::passage;

namespace
{

// A case changes the fixture, the row as the window hands it over, and whether the balance test runs.
struct ManualSetup {
    // A case may pass {} for either function, which replaces this do-nothing default with an empty
    // std::function. Calling an empty one throws, so decide() tests both before the call.
    std::function<void(PassageFixture&)> fixture = [](PassageFixture&) {};
    std::function<void(ManualRow&)> row = [](ManualRow&) {};
    bool balanceTest = false; // the settings record's FAX is "True" unless a case says otherwise
};

// Price is compared in two steps, set or not and then the amount, so 0.0 and an invalid value are
// different expectations.
struct Expected {
    QString decision;
    QString reason;
    QString meal;     // OGUNADI
    QString mealName; // BANKAAD
    QVariant price;   // FIYAT; an invalid value is NULL
};

// A Wednesday, which the weekly plan case relies on. It serves both as the entry date of the row
// and as the current day given to decideManualRow().
const QDate kToday{2024, 6, 5};

// The price defaults to 0 so that an earlier row can use up the day's quantity or a credit without
// also lowering the balance.
EarlierPassage entryOn(const QDate& date, const QString& decision, double price = 0)
{
    EarlierPassage e;
    e.date = date;
    e.decision = decision;
    e.price = price;
    // The manual decision counts these rows all the same: one of them is enough to refuse a second
    // entry with MIKTAR 1.
    e.counted.clear(); // manual rows carry no DURUM
    return e;
}

// The row as "Yeni", "Ekle" and leaving "İşlem Tipi" leave it for the fixture's card holder at 12:00.
ManualRow newEntry()
{
    // The row's key is left at its default, which marks it as not stored yet; the cases about a
    // stored row set it to 1.
    ManualRow r;
    r.personKey = QStringLiteral("7");
    r.direction = kEntry;
    r.leaveDate = kToday;
    r.entryTime = QTime(12, 0);
    r.decision = kManualEntryConfirmed;
    return r;
}

} // namespace

// Test columns travel in a QVariant, which needs the types declared as metatypes. The macro has to
// stand outside the namespace and after the complete types.
Q_DECLARE_METATYPE(ManualSetup)
Q_DECLARE_METATYPE(Expected)

// The manual entry's decision on an embedded database holding the fixture's rows.
class TestManualEntry : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureDatabase> m_database;

private slots:
    void initTestCase() { m_database = std::make_unique<FixtureDatabase>(); }

    void decide_data();
    void decide();
    void typeLeftSetsTheTimes();
};

void TestManualEntry::decide_data()
{
    // The names have to match the QFETCH calls in decide(), and each row streams its values in
    // this order.
    QTest::addColumn<ManualSetup>("setup");
    QTest::addColumn<Expected>("expected");

    // The three common results. The last two share decision, reason and price, so the meal columns
    // tell a used-up quantity (meal known) from a missing entitlement (meal undefined).
    const Expected granted{kEntryGranted, kMealRight, "Öğle", "Öğle", 10.0};
    const Expected quantityUsed{kEntryRefused, kNoMealRight, "Öğle", "Öğle", 0.0};
    const Expected undefined{kEntryRefused, kNoMealRight, kUndefinedMeal, kUndefinedMeal, 0.0};
    // The decided row is number `earlier` + 1 of the day: withQuantity(5, 2) asks for the third of
    // five. The inner lambda copies both numbers because it runs long after this call has
    // returned.
    auto withQuantity = [](int quantity, int earlier) {
        return [quantity, earlier](PassageFixture& f) {
            f.dateRange[0].quantity = quantity;
            f.addEarlier(earlier, entryOn(kToday, kEntryGranted));
        };
    };

    // Meal and the day's quantity: every stored entry of the meal on the entry date counts.
    QTest::newRow("first entry of the day at TUTAR") << ManualSetup{} << granted;
    QTest::newRow("second entry of the day with MIKTAR 1") << ManualSetup{withQuantity(1, 1)} << quantityUsed;
    // The fixture's own quantity applies here. It grants the first entry and one earlier row
    // exhausts it, so it is 1, and a refusal uses it as a grant would.
    QTest::newRow("an earlier refused entry counts as well")
        << ManualSetup{[](PassageFixture& f) { f.earlier << entryOn(kToday, kEntryRefused); }}
        << quantityUsed;
    QTest::newRow("exits and entries of other days do not count") << ManualSetup{[](PassageFixture& f) {
        EarlierPassage exit = entryOn(kToday, kExitGranted);
        exit.direction = kExit;
        f.earlier << exit << entryOn(kToday.addDays(-1), kEntryGranted);
    }} << granted;
    // The number of earlier entries picks the price: none gives 10, two give 6 and three give 4.
    QTest::newRow("third entry with MIKTAR 5 at TUTAR2")
        << ManualSetup{withQuantity(5, 2)} << Expected{kEntryGranted, kMealRight, "Öğle", "Öğle", 6.0};
    QTest::newRow("fourth entry with MIKTAR 5 at TUTAR3")
        << ManualSetup{withQuantity(5, 3)} << Expected{kEntryGranted, kMealRight, "Öğle", "Öğle", 4.0};
    // Even the first entry fails, since zero earlier entries are not fewer than a quantity of
    // zero.
    QTest::newRow("MIKTAR 0") << ManualSetup{withQuantity(0, 0)} << quantityUsed;
    // The right and the meal's name come from the entitlement, the price from the meal definition.
    // Without the definition the entry is still granted, at 0.
    QTest::newRow("meal missing from the meal definitions")
        << ManualSetup{[](PassageFixture& f) { f.mealDefined = false; }}
        << Expected{kEntryGranted, kMealRight, "Öğle", "Öğle", 0.0};

    // The entitlement: date-range rows only, by the entry date and time.
    QTest::newRow("no entitlement at that time")
        << ManualSetup{{}, [](ManualRow& r) { r.entryTime = QTime(13, 30, 1); }} << undefined;
    // The plan names Wednesday, the day of kToday, so it would grant the meal if it were read.
    // With the date ranges emptied nothing else can.
    QTest::newRow("the weekly plan is not read") << ManualSetup{[](PassageFixture& f) {
        f.holder.weekly = kTrue;
        f.dateRange.clear();
        f.weekly << WeeklyRight{QStringLiteral("Çarşamba")};
    }} << undefined;
    // Here and in the next two cases the balance test is on, yet the reason stays the missing
    // right: without a meal the price is 0, and a balance of 0 covers it.
    QTest::newRow("a row without a card holder")
        << ManualSetup{{}, [](ManualRow& r) { r.personKey.clear(); }, true} << undefined;
    QTest::newRow("a key that names nobody")
        << ManualSetup{{}, [](ManualRow& r) { r.personKey = QStringLiteral("999"); }, true} << undefined;
    // Text with a quote in it has to end like an unknown key: no database error, and no match with
    // card holder 7.
    QTest::newRow("a key that is no number")
        << ManualSetup{{}, [](ManualRow& r) { r.personKey = QStringLiteral("7'; --"); }, true} << undefined;

    // Leaving date and credits.
    QTest::newRow("leaving date passed")
        << ManualSetup{[](PassageFixture& f) { f.holder.endDate = kToday.addDays(-1); }}
        << Expected{kEntryRefused, kPersonLeft, "Öğle", "Öğle", 0.0};
    // The leaving date itself is still a day of membership; the refusal begins the day after.
    QTest::newRow("leaving date today")
        << ManualSetup{[](PassageFixture& f) { f.holder.endDate = kToday; }} << granted;
    // The nine rows lie in May, so they use credits but leave today's quantity alone.
    QTest::newRow("credits left") << ManualSetup{[](PassageFixture& f) {
        f.onCredits();
        f.addEarlier(9, entryOn(QDate(2024, 5, 2), kEntryGranted));
    }} << Expected{kEntryGranted, kCreditLeft, "Öğle", "Öğle", 10.0};
    // Two credits less one refused entry and one exit leave none.
    QTest::newRow("credits used up by rows of any decision") << ManualSetup{[](PassageFixture& f) {
        f.onCredits();
        f.credits = {{2, QDate(2024, 6, 30)}};
        f.earlier << entryOn(QDate(2024, 5, 2), kEntryRefused) << entryOn(QDate(2024, 5, 3), kExitGranted);
    }} << Expected{kEntryRefused, kNoCreditLeft, "Öğle", "Öğle", 0.0};
    // The engines' decision does refuse expired credits, so the two rules must not be merged.
    QTest::newRow("no expiry test on credits") << ManualSetup{[](PassageFixture& f) {
        f.onCredits();
        f.credits = {{5, kToday.addDays(-1)}};
    }} << Expected{kEntryGranted, kCreditLeft, "Öğle", "Öğle", 10.0};
    QTest::newRow("credits override the leaving date") << ManualSetup{[](PassageFixture& f) {
        f.onCredits();
        f.holder.endDate = kToday.addDays(-1);
    }} << Expected{kEntryGranted, kCreditLeft, "Öğle", "Öğle", 10.0};
    // At 15:00 no meal is served, so the credit grants an entry with an undefined meal and nothing
    // to charge.
    QTest::newRow("credits grant without an entitlement")
        << ManualSetup{[](PassageFixture& f) { f.onCredits(); },
                       [](ManualRow& r) { r.entryTime = QTime(15, 0); }}
        << Expected{kEntryGranted, kCreditLeft, kUndefinedMeal, kUndefinedMeal, 0.0};

    // The balance: every load against every price, when FAX is not "True".
    QTest::newRow("no loads and a priced entry")
        << ManualSetup{{}, {}, true} << Expected{kEntryRefused, kBalanceShort, "Öğle", "Öğle", 0.0};
    // The April period is over by 5 June, but its 10 still count and equal the price of 10. An
    // exact match is enough.
    QTest::newRow("a load of an old period covers the price")
        << ManualSetup{[](PassageFixture& f) {
                           f.loads = {{QDate(2024, 4, 1), QDate(2024, 4, 30), 10}};
                       },
                       {},
                       true}
        << granted;
    // 100 loaded less 95 spent leaves 5, below the price of 10. The spending dates from before the
    // load's period and counts nevertheless.
    QTest::newRow("earlier prices leave too little")
        << ManualSetup{[](PassageFixture& f) {
                           f.loads = {{QDate(2024, 6, 1), QDate(2024, 6, 30), 100}};
                           f.earlier << entryOn(QDate(2024, 3, 1), kEntryGranted, 95);
                       },
                       {},
                       true}
        << Expected{kEntryRefused, kBalanceShort, "Öğle", "Öğle", 0.0};
    // With a price of 0 the entry still fails, because the balance is 0 - 5 = -5. The shortage
    // also leaves both meal columns empty instead of undefined.
    QTest::newRow("balance short without an entitlement")
        << ManualSetup{[](PassageFixture& f) { f.earlier << entryOn(QDate(2024, 3, 1), kEntryGranted, 5); },
                       [](ManualRow& r) { r.entryTime = QTime(15, 0); }, true}
        << Expected{kEntryRefused, kBalanceShort, "", "", 0.0};

    // Other types are not decided; an entitlement still names the meal.
    for (const QString& type : {QStringLiteral("İzinli"), QString(), QStringLiteral("Giriş-Çıkış")})
        QTest::addRow("type \"%s\"", qPrintable(type))
            << ManualSetup{{},
                           [type](ManualRow& r) {
                               // The row arrives with the decision that leaving the type field
                               // gave it, and has to keep it. Its price was never set and so stays
                               // NULL.
                               r.direction = type;
                               r.decision = kManualExitConfirmed;
                           },
                           true}
            << Expected{kManualExitConfirmed, "", "", "Öğle", QVariant()};
    // A price that was already there becomes 0, whereas the unset price of the cases above stays
    // NULL.
    QTest::newRow("a former entry typed over as an exit keeps no price")
        << ManualSetup{{},
                       [](ManualRow& r) {
                           r.direction = kExit;
                           r.decision = kManualExitConfirmed;
                           r.price = 10;
                       }}
        << Expected{kManualExitConfirmed, "", "", "Öğle", 0.0};

    // A stored row decided again is not counted against itself.
    QTest::newRow("the row's own stored version does not use the day's quantity")
        << ManualSetup{[](PassageFixture& f) { f.earlier << entryOn(kToday, kEntryGranted, 10); },
                       [](ManualRow& r) { r.key = 1; }}
        << granted;
    // Counted against itself, the stored row would take the single credit and leave 10 - 10 = 0
    // for a price of 10. Left out, both suffice exactly.
    QTest::newRow("nor a credit, nor its old price")
        << ManualSetup{[](PassageFixture& f) {
                           f.onCredits();
                           f.credits = {{1, QDate(2024, 6, 30)}};
                           f.loads = {{QDate(2024, 6, 1), QDate(2024, 6, 30), 10}};
                           f.earlier << entryOn(kToday, kEntryGranted, 10);
                       },
                       [](ManualRow& r) { r.key = 1; }, true}
        << Expected{kEntryGranted, kCreditLeft, "Öğle", "Öğle", 10.0};
    // Leaving out key 1, which belongs to card holder 8, frees nothing for holder 7. His own
    // stored entry still uses the quantity of 1.
    QTest::newRow("another card holder's stored row is the new holder's first")
        << ManualSetup{[](PassageFixture& f) {
                           EarlierPassage other = entryOn(kToday, kEntryGranted, 10);
                           other.person = QStringLiteral("8");
                           f.earlier << other << entryOn(kToday, kEntryGranted, 10);
                       },
                       [](ManualRow& r) { r.key = 1; }}
        << quantityUsed;
}

void TestManualEntry::decide()
{
    QFETCH(ManualSetup, setup);
    QFETCH(Expected, expected);

    PassageFixture f;
    if (setup.fixture)
        setup.fixture(f);
    // The fixture has to be complete before the scope is built from it.
    FixtureScope scope(*m_database, f);
    ManualRow row = newEntry();
    if (setup.row)
        setup.row(row);
    // Works on the scope's transaction, where the fixture's rows are.
    ManualEntryQueries facts(scope.tr);
    decideManualRow(row, setup.balanceTest, kToday, facts);

    QCOMPARE(row.decision, expected.decision);
    QCOMPARE(row.reason, expected.reason);
    QCOMPARE(row.meal, expected.meal);
    QCOMPARE(row.mealName, expected.mealName);
    QCOMPARE(row.price.has_value(), expected.price.isValid());
    // Asks whether a price is set, not whether it is nonzero, so 0.0 is compared too.
    if (row.price)
        QCOMPARE(*row.price, expected.price.toDouble());
}

// Leaving the type field fills one pair of fields: leaving date and entry time for an entry,
// return date and exit time for the other types. The opposite pair has to stay unset.
void TestManualEntry::typeLeftSetsTheTimes()
{
    const QTime now(9, 15, 30);
    const TypeLeft entry = typeLeft(kEntry, kToday, now);
    QCOMPARE(entry.decision, kManualEntryConfirmed);
    QCOMPARE(entry.leaveDate, std::optional<QDate>(kToday));
    QCOMPARE(entry.entryTime, std::optional<QTime>(now));
    QVERIFY(!entry.returnDate && !entry.exitTime);
    // Runs over the program's own list, so a type added there is tested here at once and expected
    // to behave as an exit.
    for (const QString& type : manualPassageTypes()) {
        if (type == kEntry)
            continue;
        const TypeLeft other = typeLeft(type, kToday, now);
        QCOMPARE(other.decision, kManualExitConfirmed);
        QCOMPARE(other.returnDate, std::optional<QDate>(kToday));
        QCOMPARE(other.exitTime, std::optional<QTime>(now));
        QVERIFY(!other.leaveDate && !other.entryTime);
    }
}

// The generated moc file is included below because the Q_OBJECT class lives in this source file
// and not in a header.
QTEST_MAIN(TestManualEntry)
#include "tst_manualentry.moc"
