/*
 * Compares the text that DisplayFormat produces with fixed strings, in three groups: doubles,
 * date-times, and variants whose type decides how they are shown. Each group is a pair of slots:
 * the _data slot declares typed columns and adds named rows, and Qt Test then runs the matching
 * slot once per row, which fetches the columns by name and makes one comparison. The expected
 * texts use a decimal comma, dots between thousands and Turkish day and month names, while the
 * test sets no locale itself. Rows share no state, so they can be added or reordered freely.
 */
#include "platform/ui/displayformat.h"

#include <QTest>

using yt::ui::DisplayFormat;

class TestDisplayFormat : public QObject
{
    Q_OBJECT
private slots:
    void numbers_data();
    void numbers();
    void dateTimes_data();
    void dateTimes();
    void values_data();
    void values();
};

void TestDisplayFormat::numbers_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    // The semicolon splits the pattern into a section for positive values and zero and one for
    // negative values. The second brings its own minus sign, so -1234.5 is shown as its absolute
    // value behind that sign: "-1.234,50", not a doubled minus.
    const QString money = QStringLiteral(",0.00;-,0.00");
    QTest::newRow("money thousands") << money << 1234.5 << "1.234,50";
    QTest::newRow("money millions") << money << 1234567.891 << "1.234.567,89";
    QTest::newRow("money negative") << money << -1234.5 << "-1.234,50";
    QTest::newRow("money zero") << money << 0.0 << "0,00";
    QTest::newRow("money small") << money << 0.25 << "0,25";
    QTest::newRow("money half up") << money << 0.005 << "0,01";
    // 2.675 is stored in binary slightly below its decimal value, so rounding the exact stored
    // number would give 2,67. The expected 2,68 needs rounding on the short decimal form.
    QTest::newRow("money decimal half") << money << 2.675 << "2,68";
    // Rounding has to come before grouping: 999.995 has no thousands digit until the carry turns
    // it into 1000.00.
    QTest::newRow("money carry") << money << 999.995 << "1.000,00";
    // The sign is decided after rounding: -0.004 becomes zero at two decimals and must not appear
    // as "-0,00".
    QTest::newRow("money negative to zero") << money << -0.004 << "0,00";
    QTest::newRow("money exact hundreds") << money << 100.0 << "100,00";

    const QString price = QStringLiteral(",0.00 ;-,0.00 ");
    QTest::newRow("price trailing blank") << price << 12.0 << "12,00 ";
    QTest::newRow("price negative") << price << -4500.0 << "-4.500,00 ";

    // Every digit place is optional here, so 1234.0 loses its decimal mark, 0.5 its leading zero,
    // and 0 leaves an empty string.
    const QString optional = QStringLiteral("#,###.##");
    QTest::newRow("optional fraction") << optional << 1234.5 << "1.234,5";
    QTest::newRow("optional whole") << optional << 1234.0 << "1.234";
    QTest::newRow("optional zero") << optional << 0.0 << "";
    QTest::newRow("optional below one") << optional << 0.5 << ",5";
    QTest::newRow("optional rounding") << optional << 1234567.125 << "1.234.567,13";
    // This pattern has no negative section, so the minus sign has to come from the formatter.
    QTest::newRow("optional negative") << optional << -1234.5 << "-1.234,5";

    // The first "." is the decimal point whatever the locale, so this one keeps
    // up to five decimals.
    const QString letter = QStringLiteral("#.###,##");
    QTest::newRow("letter") << letter << 1234.5 << "1.234,5";
    QTest::newRow("letter long fraction") << letter << 1234.56789 << "1.234,56789";
    QTest::newRow("letter zero") << letter << 0.0 << "";

    QTest::newRow("plain two decimals") << "0.00" << 1234.5 << "1234,50";
    QTest::newRow("plain negative") << "0.00" << -3.14159 << "-3,14";
    QTest::newRow("grouped zero") << "#,##0.00" << 0.0 << "0,00";
    QTest::newRow("grouped tenth") << "#,##0.00" << 0.1 << "0,10";
    QTest::newRow("grouped million") << "#,##0.00" << 1000000.0 << "1.000.000,00";
    QTest::newRow("grouped short") << ",0.00" << 1234.0 << "1.234,00";
    QTest::newRow("whole half up") << "0" << 2.5 << "3";
    QTest::newRow("whole negative half") << "0" << -2.5 << "-3";
    QTest::newRow("whole down") << "0" << 0.4 << "0";
    QTest::newRow("whole no grouping") << "0" << 1234.0 << "1234";
    // The zeros set a minimum width, not a limit: 42 is padded to six digits, while 1234567 keeps
    // all seven.
    QTest::newRow("padded") << "000000" << 42.0 << "000042";
    QTest::newRow("padded overflow") << "000000" << 1234567.0 << "1234567";
    QTest::newRow("two digits") << "00" << 7.0 << "07";
    // A third section takes over for zero, and here it holds only quoted text, so no digit is
    // shown.
    QTest::newRow("zero section") << "0.00;-0.00;\"yok\"" << 0.0 << "yok";
    // The negative section has no minus sign, so the parentheses alone mark the value as negative.
    QTest::newRow("negative section literal") << "0.00;(0.00)" << -5.0 << "(5,00)";
    QTest::newRow("quoted text") << "0.00\" TL\"" << 5.0 << "5,00 TL";
    QTest::newRow("quoted placeholders") << "'#'0" << 3.0 << "#3";
    // Without a pattern the value shows just the decimals it needs: 1.5 gives one, 7.0 gives none.
    QTest::newRow("empty pattern") << "" << 1.5 << "1,5";
    QTest::newRow("empty pattern whole") << "" << 7.0 << "7";
}

void TestDisplayFormat::numbers()
{
    QFETCH(QString, pattern);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(DisplayFormat::formatNumber(value, pattern), expected);
}

void TestDisplayFormat::dateTimes_data()
{
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    // Month, hour, minute, second and millisecond are all small here, so padded and short codes
    // give different texts: mm shows 03, m shows 3.
    const QDateTime friday(QDate(2024, 3, 15), QTime(8, 5, 9, 7));
    QTest::newRow("date") << friday << "dd.mm.yyyy"
                          << "15.03.2024";
    QTest::newRow("time") << friday << "hh:nn:ss"
                          << "08:05:09";
    QTest::newRow("date and time") << friday << "dd.mm.yyyy hh:nn"
                                   << "15.03.2024 08:05";
    QTest::newRow("short forms") << friday << "d/m/yy h:n:s"
                                 << "15.3.24 8:5:9";
    // The code mm is ambiguous. After an hour it means minutes, so this gives 05, while in
    // "dd.mm.yyyy" it gives the month 03.
    QTest::newRow("minutes after hour") << friday << "hh:mm"
                                        << "08:05";
    QTest::newRow("upper case") << friday << "DD.MM.YYYY HH:NN"
                                << "15.03.2024 08:05";
    QTest::newRow("milliseconds") << friday << "ss.zzz"
                                  << "09.007";
    QTest::newRow("names") << friday << "dddd d mmmm yyyy"
                           << "Cuma 15 Mart 2024";
    QTest::newRow("short names") << friday << "ddd mmm"
                                 << "Cum Mar";
    QTest::newRow("quoted") << friday << "'Saat' hh"
                            << "Saat 08";
    QTest::newRow("turkish letters") << QDateTime(QDate(2024, 8, 31), QTime(23, 59)) << "dddd mmmm"
                                     << QString::fromUtf8("Cumartesi Ağustos");
    QTest::newRow("null") << QDateTime() << "dd.mm.yyyy"
                          << "";
}

void TestDisplayFormat::dateTimes()
{
    QFETCH(QDateTime, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(DisplayFormat::formatDateTime(value, pattern), expected);
}

void TestDisplayFormat::values_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    QTest::newRow("null") << QVariant() << ",0.00"
                          << "";
    // This null still carries the type double. Converting it would yield 0 and then "0,00", so
    // null has to be tested before the type.
    QTest::newRow("null double") << QVariant(QMetaType(QMetaType::Double)) << ",0.00"
                                 << "";
    QTest::newRow("double") << QVariant(1234.5) << ",0.00;-,0.00"
                            << "1.234,50";
    QTest::newRow("integer") << QVariant(42) << "000000"
                             << "000042";
    QTest::newRow("numeric text") << QVariant(QStringLiteral("1234.5")) << ",0.00"
                                  << "1.234,50";
    QTest::newRow("plain text") << QVariant(QStringLiteral("Nakit")) << ",0.00"
                                << "Nakit";
    // With no pattern, text is left alone. Reading it as a number would turn "007" into "7".
    QTest::newRow("text without pattern") << QVariant(QStringLiteral("007")) << ""
                                          << "007";
    QTest::newRow("double without pattern") << QVariant(2.25) << ""
                                            << "2,25";
    QTest::newRow("date") << QVariant(QDate(2024, 1, 2)) << ""
                          << "02.01.2024";
    QTest::newRow("time") << QVariant(QTime(7, 30)) << ""
                          << "07:30:00";
    // A date-time at exactly 00:00 is shown without its time part, so it looks the same as a plain
    // date.
    QTest::newRow("midnight") << QVariant(QDateTime(QDate(2024, 1, 2), QTime(0, 0))) << ""
                              << "02.01.2024";
    QTest::newRow("date time") << QVariant(QDateTime(QDate(2024, 1, 2), QTime(7, 30))) << ""
                               << "02.01.2024 07:30:00";
    QTest::newRow("date pattern") << QVariant(QDate(2024, 1, 2)) << "mmmm yyyy"
                                  << "Ocak 2024";
}

void TestDisplayFormat::values()
{
    QFETCH(QVariant, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(DisplayFormat::formatValue(value, pattern), expected);
}

// Formatting needs no widgets, so this main creates no GUI application and the test runs without a
// display.
QTEST_GUILESS_MAIN(TestDisplayFormat)
#include "tst_displayformat.moc"
