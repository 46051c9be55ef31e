// The rules of member debts: the amount rule, the operator's rate, instalment due dates and the split.
#include "finance/debtrules.h"
#include "finance/financeerror.h"

#include <QTest>

using namespace yt::finance;
using yt::sys::Decimal;

// QTest::addColumn and QFETCH in memberKey need the type to be known to Qt's meta-type system.
Q_DECLARE_METATYPE(std::optional<int>)

namespace
{
Decimal d(const char* text)
{
    // The result is dereferenced without a check, so the text has to be a valid number with a
    // decimal point.
    return *Decimal::parse(QString::fromLatin1(text));
}
QVariant none()
{
    // A null that still has the type double, like an empty numeric column; QVariant() would have
    // no type at all.
    return QVariant(QMetaType(QMetaType::Double));
}
} // namespace

class TestDebtRules : public QObject
{
    Q_OBJECT

private slots:
    void amountRule_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QVariant>("price");
        QTest::addColumn<QVariant>("rate");
        QTest::addColumn<QString>("amount");
        // In TL the rate is ignored: 100 stays 100 although a rate of 30 is given.
        QTest::newRow("TL: the price") << "TL" << QVariant(100.0) << QVariant(30.0) << "100";
        QTest::newRow("dollar: price times rate") << "$" << QVariant(100.0) << QVariant(30.0) << "3000";
        // A missing rate counts as 0 and not as 1, so the amount is 0 and not the bare price.
        QTest::newRow("dollar without a rate") << "$" << QVariant(100.0) << none() << "0";
        QTest::newRow("no currency counts as foreign") << "" << QVariant(100.0) << QVariant(30.0) << "3000";
        // Only "TL" in capitals is the home currency. "tl" is treated as foreign, and without a
        // rate that gives 0.
        QTest::newRow("exact comparison: tl") << "tl" << QVariant(100.0) << none() << "0";
        QTest::newRow("no price") << "TL" << none() << QVariant(30.0) << "0";
        // In binary floating point 0.1 x 3 is 0.30000000000000004; the expected text holds only if
        // the product is formed in decimal.
        QTest::newRow("exact product") << "€" << QVariant(0.1) << QVariant(3.0) << "0.3";
        // 19.99 x 31.1234 = 622.156766, with no rounding to two places.
        QTest::newRow("kuruş kept") << "GBP" << QVariant(19.99) << QVariant(31.1234) << "622.156766";
    }
    void amountRule()
    {
        QFETCH(QString, currency);
        QFETCH(QVariant, price);
        QFETCH(QVariant, rate);
        QFETCH(QString, amount);
        QCOMPARE(debtAmount(currency, price, rate).toString(), amount);
    }

    void wholeRate_data()
    {
        QTest::addColumn<QVariant>("faizOrani");
        QTest::addColumn<double>("rate");
        QTest::newRow("whole") << QVariant(2.0) << 2.0;
        // An exact half goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. With ordinary
        // rounding 2.5 would become 3.
        QTest::newRow("half to even, down") << QVariant(2.5) << 2.0;
        QTest::newRow("half to even, up") << QVariant(3.5) << 4.0;
        QTest::newRow("above half") << QVariant(2.51) << 3.0;
        QTest::newRow("empty") << QVariant() << 0.0;
    }
    void wholeRate()
    {
        QFETCH(QVariant, faizOrani);
        QFETCH(double, rate);
        // The namespace is needed: inside the class the plain name finds the slot itself, which
        // takes no argument.
        QCOMPARE(yt::finance::wholeRate(faizOrani), rate);
    }

    void memberKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<int>>("key");
        QTest::newRow("key") << "12" << std::optional<int>(12);
        QTest::newRow("blanks") << " 7 " << std::optional<int>(7);
        QTest::newRow("unset") << "" << std::optional<int>();
        // "0" gives no key, just like an empty text, so a caller has one case to handle for "no
        // member".
        QTest::newRow("no card holder") << "0" << std::optional<int>();
        QTest::newRow("not a number") << "abc" << std::optional<int>();
        QTest::newRow("negative") << "-3" << std::optional<int>();
        QTest::newRow("fraction") << "1.5" << std::optional<int>();
    }
    void memberKey()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<int>, key);
        QCOMPARE(yt::finance::memberKey(text), key);
    }

    void newDebtIsDueOnThe15th()
    {
        // The 15th is taken from the month of the given day even when it has passed: a debt of 29
        // February is due on 15 February.
        QCOMPARE(newDebtDueDate(QDate(2024, 2, 29)), QDate(2024, 2, 15));
        QCOMPARE(newDebtDueDate(QDate(2025, 12, 1)), QDate(2025, 12, 15));
    }

    // The step counts months as 30 days; a date the month does not have is its last day.
    void dueDateStep_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("months");
        QTest::addColumn<QDate>("to");
        // 20 + 45 = 65 days, which is two months of 30 and 5 days, so 20 January becomes 5 March.
        QTest::newRow("45 days: two months of 30 and 5")
            << QDate(2024, 1, 20) << 45 << 0 << QDate(2024, 3, 5);
        // 20 + 10 = 30 leaves a remainder of 0 after dividing by 30. That means the 30th of the
        // same month, not day 0 of the next.
        QTest::newRow("day 0 is the 30th before") << QDate(2024, 1, 20) << 10 << 0 << QDate(2024, 1, 30);
        // 11 + 1 = 12 leaves a remainder of 0 after dividing by 12, which has to mean December of
        // the same year.
        QTest::newRow("month 0 is December") << QDate(2024, 11, 15) << 0 << 1 << QDate(2024, 12, 15);
        QTest::newRow("December to January") << QDate(2024, 12, 15) << 0 << 1 << QDate(2025, 1, 15);
        QTest::newRow("30th into a leap February") << QDate(2024, 1, 30) << 0 << 1 << QDate(2024, 2, 29);
        QTest::newRow("30th into a common February") << QDate(2023, 1, 30) << 0 << 1 << QDate(2023, 2, 28);
        // Day 31 is one month of 30 and 1 day, so this carry and the month asked for together lead
        // from January to 1 March.
        QTest::newRow("31st: day 1 of the month after") << QDate(2024, 1, 31) << 0 << 1 << QDate(2024, 3, 1);
        QTest::newRow("day and month both 0") << QDate(2024, 11, 30) << 0 << 0 << QDate(2024, 11, 30);
        QTest::newRow("30th of November, a month on") << QDate(2024, 11, 30) << 0 << 1 << QDate(2024, 12, 30);
        // 10 + 360 = 370 is twelve months of 30 and 10 days: the same day a year later.
        QTest::newRow("a year of days") << QDate(2024, 3, 10) << 360 << 0 << QDate(2025, 3, 10);
    }
    void dueDateStep()
    {
        QFETCH(QDate, from);
        QFETCH(int, days);
        QFETCH(int, months);
        QFETCH(QDate, to);
        // The step is taken on a DueDay and turned into a date only at the end, so the day it
        // carries may be one the month lacks.
        QCOMPARE(DueDay::of(from).stepped(days, months).date(), to);
    }

    // Equal shares in kuruş, the rest on the last: the prices add up to the total exactly; the running due
    // day comes back to the 30th after February.
    void planSplitsTheTotal()
    {
        InstalmentPlan plan;
        plan.count = 3;
        plan.total = d("1000");
        plan.firstDue = QDate(2024, 1, 30);
        plan.monthStep = 1;
        plan.kind = QStringLiteral("1");
        plan.currency = QStringLiteral("TL");
        const QList<Instalment> list = instalmentsOf(plan);
        QCOMPARE(list.size(), 3);
        QStringList prices;
        // The sum relies on a new Decimal being 0.
        Decimal sum;
        for (const Instalment& i : list) {
            prices << i.price.toString();
            sum += i.amount;
        }
        // 1000 / 3 is cut to 333.33; three of these make 999.99, and the last instalment takes the
        // missing 0.01.
        QCOMPARE(prices, (QStringList{"333.33", "333.33", "333.34"}));
        QCOMPARE(sum.toString(), QStringLiteral("1000"));
        QCOMPARE(list.at(1).date, QDate(2024, 2, 29));
        // Back on the 30th: stepping on from the shortened date, 29 February, would have given 29
        // March.
        QCOMPARE(list.at(2).date, QDate(2024, 3, 30));

        // The plan is used again with its first due date, step and kind; only the currency, rate,
        // count and total change.
        plan.currency = QStringLiteral("$");
        plan.rate = d("32.5");
        plan.count = 2;
        plan.total = d("100");
        const QList<Instalment> dollars = instalmentsOf(plan);
        QCOMPARE(dollars.at(0).price.toString(), QStringLiteral("50"));
        // The price stays in dollars and the amount is in TL: 50 x 32.5 = 1625.
        QCOMPARE(dollars.at(0).amount.toString(), QStringLiteral("1625"));
    }

    void planThatCannotBeBooked_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QDate>("firstDue");
        // Each row spoils one entry and keeps the others bookable, so a refusal can come only from
        // the entry named.
        QTest::newRow("no instalment") << 0 << "100"
                                       << "1"
                                       << "TL" << QDate(2024, 1, 15);
        QTest::newRow("a thousand") << 1000 << "100"
                                    << "1"
                                    << "TL" << QDate(2024, 1, 15);
        QTest::newRow("nothing to split") << 2 << "0"
                                          << "1"
                                          << "TL" << QDate(2024, 1, 15);
        // 0.05 / 10 is 0.005 each, less than the smallest share of 0.01.
        QTest::newRow("below a kuruş each") << 10 << "0.05"
                                            << "1"
                                            << "TL" << QDate(2024, 1, 15);
        QTest::newRow("no kind") << 2 << "100"
                                 << ""
                                 << "TL" << QDate(2024, 1, 15);
        QTest::newRow("dollar without a rate") << 2 << "100"
                                               << "1"
                                               << "$" << QDate(2024, 1, 15);
        QTest::newRow("no first due date") << 2 << "100"
                                           << "1"
                                           << "TL" << QDate();
    }
    void planThatCannotBeBooked()
    {
        QFETCH(int, count);
        QFETCH(QString, total);
        QFETCH(QString, kind);
        QFETCH(QString, currency);
        QFETCH(QDate, firstDue);
        // The rate is never set here. The TL rows do not need one, and its absence is what the
        // dollar row tests.
        InstalmentPlan plan;
        plan.count = count;
        plan.total = *Decimal::parse(total);
        plan.kind = kind;
        plan.currency = currency;
        plan.firstDue = firstDue;
        plan.monthStep = 1;
        QVERIFY_THROWS_EXCEPTION(FinanceError, instalmentsOf(plan));
    }
};

QTEST_MAIN(TestDebtRules)
#include "tst_debtrules.moc"
