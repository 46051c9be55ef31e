/*
 * Checks the functions that turn a debt, a hand-over or a date into the wording of an SMS, without
 * a window or a database. Each slot ending in _data fills a table, and the slot of the same name
 * then runs once for each row, with QFETCH taking the values out by column name. The day is always
 * passed in as an argument, so the expected strings and day counts hold whenever the tests run.
 */
#include "messaging/smstexts.h"

#include <QTest>

using namespace yt::messaging;

// The texts the SMS windows prepare: the debt reminder, the modes of the single-SMS window and the days
// until a membership's anniversary.
class TestSmsTexts : public QObject
{
    Q_OBJECT

private slots:
    void debtAmount_data();
    void debtAmount();
    void singleSmsModes_data();
    void singleSmsModes();
    void daysToAnniversary_data();
    void daysToAnniversary();
    void expiryTexts();
};

void TestSmsTexts::debtAmount_data()
{
    QTest::addColumn<double>("debt");
    QTest::addColumn<QString>("amount");
    QTest::newRow("thousands and a decimal comma") << 1234.5 << "1.234,5";
    QTest::newRow("a whole amount has no decimals") << 1000.0 << "1.000";
    QTest::newRow("below a thousand") << 104.0 << "104";
    QTest::newRow("rounded to two places") << 1234.567 << "1.234,57";
    QTest::newRow("millions") << 1234567.891 << "1.234.567,89";
    QTest::newRow("below one, no leading zero") << 0.75 << ",75";
}

void TestSmsTexts::debtAmount()
{
    QFETCH(double, debt);
    QFETCH(QString, amount);
    // The row gives only the amount; the sentence around it is fixed here. Strings are compared
    // exactly, so the two spaces after TL belong to the expected text.
    QCOMPARE(debtSmsText("Ali", "Kaya", QDate(2024, 6, 10), debt),
             "Sayın Ali Kaya 10.06.2024 tarihi itibariyle " + amount +
                 " TL  borcunuz bulunmaktadır. Bilginize");
}

void TestSmsTexts::singleSmsModes_data()
{
    QTest::addColumn<double>("borc");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("text");
    const QString debt =
        "Sayın Ayşe Öz 10.06.2024 tarihi itibariyle 250 TL  borcunuz bulunmaktadır. Bilginize";
    QTest::newRow("a debt") << 250.0 << "hazır metin" << debt;
    // Only -2 lets the prepared text through unchanged. A positive value is a debt and gives the
    // reminder in its place, while 0, -1 and other negatives such as -5 give an empty text.
    QTest::newRow("the prepared text") << -2.0 << "hazır metin"
                                       << "hazır metin";
    QTest::newRow("an empty prepared text") << -2.0 << ""
                                            << "";
    QTest::newRow("the manual entry's mode") << -1.0 << "hazır metin"
                                             << "";
    QTest::newRow("nothing owed") << 0.0 << "hazır metin"
                                  << "";
    QTest::newRow("another negative total") << -5.0 << "hazır metin"
                                            << "";
}

void TestSmsTexts::singleSmsModes()
{
    QFETCH(double, borc);
    QFETCH(QString, metin);
    QFETCH(QString, text);
    const TekSmsHandOver handOver{"5321112233", "Ayşe", "Öz", metin, borc};
    QCOMPARE(singleSmsText(handOver, QDate(2024, 6, 10)), text);
}

void TestSmsTexts::daysToAnniversary_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("endDate");
    QTest::addColumn<int>("days");
    const QDate today(2024, 6, 10);
    QTest::newRow("ten days ahead") << today << QDate(2024, 6, 20) << 10;
    // Only day and month count, not the year: 20 June 2026 gives the same 10 days as 20 June 2024.
    QTest::newRow("two years and ten days ahead") << today << QDate(2026, 6, 20) << 10;
    QTest::newRow("today") << today << today << 0;
    QTest::newRow("the day before next year") << today << QDate(2025, 6, 9) << 364;
    // 5 January 2024 is already past on 10 June, so the count runs to 5 January 2025: 204 days to
    // the end of the year plus 5.
    QTest::newRow("this year's day has passed") << today << QDate(2025, 1, 5) << 209;
    QTest::newRow("29 February in a leap year") << QDate(2028, 2, 20) << QDate(2028, 2, 29) << 9;
    QTest::newRow("29 February counts as 28 February") << QDate(2025, 2, 20) << QDate(2028, 2, 29) << 8;
    QTest::newRow("29 February passed, next year's 28 February")
        << QDate(2025, 3, 1) << QDate(2028, 2, 29) << 364;
}

void TestSmsTexts::daysToAnniversary()
{
    QFETCH(QDate, today);
    QFETCH(QDate, endDate);
    QFETCH(int, days);
    // The full qualification is needed: inside this class the plain name finds the slot, not the
    // function under test.
    QCOMPARE(yt::messaging::daysToAnniversary(endDate, today), days);
}

void TestSmsTexts::expiryTexts()
{
    QCOMPARE(expiryLabel(10), QStringLiteral("Üyelik Bitiş Tarihine 10 Gün Kaldı"));
    // A name holding a placeholder of the text's own is printed as it stands.
    QCOMPARE(
        expiryText("Ali %1", "Kaya", 10, "Demo Kulübü"),
        QStringLiteral("Sayın Ali %1 Kaya üyelik bitiş tarihinize 10 gün kaldı. Bilginize. Demo Kulübü"));
}

QTEST_GUILESS_MAIN(TestSmsTexts)
#include "tst_smstexts.moc"
