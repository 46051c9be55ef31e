/*
 * Checks the exact decimal type: conversion from doubles, text and column values, then arithmetic,
 * rounding, division and the errors it throws. Functions ending in _data fill a table, and Qt Test
 * runs the function of the same name once for each row. Most results are compared as text, so a
 * stray trailing zero or a lost digit fails the test as surely as a wrong value.
 */
#include "platform/sys/decimal.h"

#include <QTest>

#include <limits>

using yt::sys::Decimal;

namespace
{
// Shorthand for literals. The result of parse() is dereferenced unchecked, so the text must be a
// valid number.
Decimal d(const char* text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}
} // namespace

class TestDecimal : public QObject
{
    Q_OBJECT

private slots:
    // A stored double is read as the decimal it was written as, and goes back as the same double.
    void fromDouble_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("tenth") << 0.1 << "0.1";
        QTest::newRow("amount") << 1234.56 << "1234.56";
        QTest::newRow("negative") << -0.75 << "-0.75";
        QTest::newRow("whole") << 3000.0 << "3000";
        QTest::newRow("zero") << 0.0 << "0";
        // In doubles 0.1 + 0.2 is not the double nearest to 0.3. The conversion must show that
        // difference and not smooth it away.
        QTest::newRow("float noise kept") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("tiny") << 1e-18 << "0.000000000000000001";
        QTest::newRow("large") << 1.25e20 << "125000000000000000000";
        // The smallest positive double lies far below the digits kept, and becomes zero instead of
        // an error.
        QTest::newRow("below every amount") << 5e-324 << "0";
    }
    void fromDouble()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        const Decimal v = *Decimal::fromDouble(value);
        QCOMPARE(v.toString(), text);
        // The tiny value that became "0" cannot return to its double, so it skips this check; a
        // true zero is still checked.
        if (text != QLatin1String("0") || value == 0)
            QCOMPARE(v.toDouble(), value);
    }

    void notANumber()
    {
        QVERIFY(!Decimal::fromDouble(std::numeric_limits<double>::quiet_NaN()));
        QVERIFY(!Decimal::fromDouble(std::numeric_limits<double>::infinity()));
        // Exponents are refused in text, and so is a mix of both separators: "1.234,5" is not read
        // as a thousands group.
        for (const char* text : {"", " ", "abc", "1.2.3", "1,2,3", "12a", "1e5", "--1", ".", "1.234,5"})
            QVERIFY2(!Decimal::parse(QString::fromLatin1(text)), text);
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::newRow("comma") << "27,5"
                               << "27.5";
        QTest::newRow("point") << "27.5"
                               << "27.5";
        // Three rules in one row: outer blanks are ignored, the comma is a decimal separator and
        // the trailing zero is dropped.
        QTest::newRow("blanks and sign") << "  -0,750 "
                                         << "-0.75";
        QTest::newRow("leading point") << ",5"
                                       << "0.5";
        QTest::newRow("whole") << "100"
                               << "100";
        QTest::newRow("zeros") << "000"
                               << "0";
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        QCOMPARE(Decimal::parse(text)->toString(), value);
    }

    // Column values: empty and non-numbers count as 0, whole numbers and text as they stand.
    void fromVariant_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("null") << QVariant() << "0";
        // This variant has a type but no value, unlike the row above, which has neither.
        QTest::newRow("typed null") << QVariant(QMetaType(QMetaType::Double)) << "0";
        QTest::newRow("double") << QVariant(12.3) << "12.3";
        QTest::newRow("int") << QVariant(42) << "42";
        QTest::newRow("text") << QVariant(QStringLiteral("2,5")) << "2.5";
        // Text that parse() would refuse gives zero here, with no sign of failure to the caller.
        QTest::newRow("not a number") << QVariant(QStringLiteral("x")) << "0";
    }
    void fromVariant()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(Decimal::fromVariant(value).toString(), text);
    }

    void arithmeticIsExact()
    {
        QVERIFY((d("0.10") + d("0.20") - d("0.30")).isZero());
        // A default-constructed Decimal must be zero for this sum to work. Adding 0.01 a thousand
        // times in doubles drifts away from 10.
        Decimal sum;
        for (int i = 0; i < 1000; ++i)
            sum += *Decimal::fromDouble(0.01);
        QCOMPARE(sum.toString(), QStringLiteral("10"));
        QCOMPARE((d("100") * d("30")).toString(), QStringLiteral("3000"));
        // The same product in doubles is 0.30000000000000004.
        QCOMPARE((d("0.1") * d("3")).toDouble(), 0.3);
        // Two and four decimal places give six: no digit of the product is rounded off.
        QCOMPARE((d("19.99") * d("31.1234")).toString(), QStringLiteral("622.156766"));
        QCOMPARE((-d("2.5")).toString(), QStringLiteral("-2.5"));
        // Equality goes by value, whatever number of places was written.
        QVERIFY(d("1.10") == d("1.1"));
        QVERIFY(d("-1") < d("0.001"));
        QVERIFY(d("2.50") > d("2.49"));
    }

    void rounding_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("halfEven");
        QTest::addColumn<QString>("cut");
        // A tie goes to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. The cut column drops
        // digits toward zero, so -3.5 becomes -3 and not -4.
        QTest::newRow("2.5") << "2.5" << 0 << "2"
                             << "2";
        QTest::newRow("3.5") << "3.5" << 0 << "4"
                             << "3";
        QTest::newRow("-2.5") << "-2.5" << 0 << "-2"
                              << "-2";
        QTest::newRow("-3.5") << "-3.5" << 0 << "-4"
                              << "-3";
        // Just past the half it is no longer a tie, so the nearest number wins even though 3 is
        // odd.
        QTest::newRow("2.51") << "2.51" << 0 << "3"
                              << "2";
        QTest::newRow("kuruş") << "333.3333" << 2 << "333.33"
                               << "333.33";
        // 0.125 lies midway between 0.12 and 0.13, and the even last digit wins.
        QTest::newRow("kuruş half") << "0.125" << 2 << "0.12"
                                    << "0.12";
        // Asking for more places than the value has adds no zeros.
        QTest::newRow("fewer places") << "1.5" << 2 << "1.5"
                                      << "1.5";
    }
    void rounding()
    {
        QFETCH(QString, value);
        QFETCH(int, places);
        QFETCH(QString, halfEven);
        QFETCH(QString, cut);
        QCOMPARE(Decimal::parse(value)->roundedHalfEven(places).toString(), halfEven);
        QCOMPARE(Decimal::parse(value)->truncated(places).toString(), cut);
    }

    // A quotient stops at the places asked for, halves to even; signs on either side.
    void division_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<qint64>("divisor");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("quotient");
        QTest::newRow("third") << "1" << qint64(3) << 4 << "0.3333";
        QTest::newRow("two thirds rounds up") << "2" << qint64(3) << 4 << "0.6667";
        QTest::newRow("exact") << "8800" << qint64(3000) << 12 << "2.933333333333";
        // 0.5 / 4 is 0.125, a tie that goes down to 0.12. In the next row 0.7 / 4 is 0.175, a tie
        // that goes up to 0.18, since 8 is even.
        QTest::newRow("half to even down") << "0.5" << qint64(4) << 2 << "0.12";
        QTest::newRow("half to even up") << "0.7" << qint64(4) << 2 << "0.18";
        QTest::newRow("negative value") << "-2" << qint64(3) << 2 << "-0.67";
        QTest::newRow("negative divisor") << "2" << qint64(-3) << 2 << "-0.67";
        // Dividing by one still brings the value down to the places asked for.
        QTest::newRow("more places than asked") << "1.23456" << qint64(1) << 2 << "1.23";
        QTest::newRow("whole") << "600" << qint64(100) << 0 << "6";
    }
    void division()
    {
        QFETCH(QString, value);
        QFETCH(qint64, divisor);
        QFETCH(int, places);
        QFETCH(QString, quotient);
        QCOMPARE(Decimal::parse(value)->dividedBy(divisor, places).toString(), quotient);
    }
    void divisionByZeroThrows() { QVERIFY_THROWS_EXCEPTION(std::domain_error, d("1").dividedBy(0, 2)); }

    void tooLargeThrows()
    {
        // 1e30 itself fits, but its square, 1e60, must throw and not wrap round to a wrong number.
        const Decimal big = *Decimal::fromDouble(1e30);
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, big * big);
        QCOMPARE(d("12").toInteger(), qint64(12));
    }
};

QTEST_MAIN(TestDecimal)
#include "tst_decimal.moc"
