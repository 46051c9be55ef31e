/*
 * Checks that pushing a meal's hours rewrites start, end and exit in the entitlements that carry
 * exactly that meal name, and leaves other rows alone. Each test builds its own fixture, inserts
 * entitlements through the fixture's transaction, calls pushMealHours and reads the rows back with
 * entitlementsOf. The returned number is compared with how many entitlements should have changed.
 */
#include "cardholderfixture.h"

#include "cardholders/mealrights.h"
#include "cardholders/meals.h"
#include "platform/db/query.h"

#include <QTest>

using namespace yt::cardholders;

// Pushing a meal's hours into the entitlements that name it.
class TestMeals : public QObject
{
    Q_OBJECT

private slots:
    void pushHours_data()
    {
        QTest::addColumn<QString>("shown"); // the meal name the window shows
        QTest::addColumn<int>("touched");
        QTest::newRow("the meal two card holders have") << "Öğle Yemeği" << 2;
        QTest::newRow("a meal no entitlement uses") << "Gece Yemeği" << 0;
        // The stored name is "Öğle Yemeği", so the expected 0 pins a match that respects letter
        // case.
        QTest::newRow("name differs in letter case") << "ÖĞLE YEMEĞİ" << 0;
    }
    void pushHours()
    {
        QFETCH(QString, shown);
        QFETCH(int, touched);

        CardholderFixture f;
        const QTime oldStart(11, 0), oldEnd(13, 0), oldExit(14, 0);
        const PriceTiers prices{5.0, 7.5, 10.0, 12.0};
        const auto entitlement = [&](int card, const QString& meal) {
            return Entitlement{
                card, QDate(2024, 1, 1), QDate(2024, 12, 31), meal, oldStart, oldEnd, oldExit, 1, prices};
        };
        insertEntitlement(*f.tr, entitlement(1, QStringLiteral("Öğle Yemeği")));
        insertEntitlement(*f.tr, entitlement(2, QStringLiteral("Öğle Yemeği")));
        insertEntitlement(*f.tr, entitlement(2, QStringLiteral("Kahvaltı")));
        // This row names the same meal, so a push that also reached HHAKEDIS would fail the last
        // two checks.
        insertWeeklyEntitlement(
            *f.tr, QStringLiteral("HHAKEDIS"),
            {1, 1, QStringLiteral("Pazartesi"), QStringLiteral("Öğle Yemeği"), oldStart, oldEnd, 1, prices});

        // All three times differ from the old ones, so a field that was not pushed shows up.
        const MealHours hours{shown, QTime(11, 30), QTime(13, 30), QTime(14, 15)};
        QCOMPARE(pushMealHours(*f.tr, hours), touched);

        for (int card : {1, 2}) {
            for (const Entitlement& e : entitlementsOf(*f.tr, card)) {
                // Card 2 holds both meals: in the first case its Öğle Yemeği row must move while
                // its Kahvaltı row keeps 11:00, 13:00 and 14:00.
                const bool pushed = e.meal == shown;
                QCOMPARE(e.start, pushed ? hours.start : oldStart);
                QCOMPARE(e.end, pushed ? hours.end : oldEnd);
                QCOMPARE(e.exit, pushed ? hours.exit : oldExit);
                QCOMPARE(e.prices.first, prices.first);
                QCOMPARE(e.prices.later, prices.later);
            }
        }
        // The weekly plan keeps its hours.
        QCOMPARE(f.scalar("SELECT BASSAAT FROM HHAKEDIS").toTime(), oldStart);
        QCOMPARE(f.scalar("SELECT BITSAAT FROM HHAKEDIS").toTime(), oldEnd);
    }

    void emptyHoursEmptyTheEntitlements()
    {
        CardholderFixture f;
        insertEntitlement(*f.tr, {1,
                                  QDate(2024, 1, 1),
                                  QDate(2024, 1, 31),
                                  QStringLiteral("Akşam"),
                                  QTime(18, 0),
                                  QTime(20, 0),
                                  QTime(21, 0),
                                  1,
                                  {}});
        // Absent hours overwrite what is stored: end 20:00 and exit 21:00 must become empty, not
        // survive.
        QCOMPARE(pushMealHours(*f.tr, {QStringLiteral("Akşam"), QTime(18, 30), std::nullopt, std::nullopt}),
                 1);
        const Entitlement e = entitlementsOf(*f.tr, 1).value(0);
        QCOMPARE(e.start, std::optional<QTime>(QTime(18, 30)));
        QVERIFY(!e.end);
        QVERIFY(!e.exit);
    }
};

QTEST_GUILESS_MAIN(TestMeals)
#include "tst_meals.moc"
