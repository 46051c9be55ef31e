/*
 * Checks the text forms of dates and times, dd.MM.yyyy and HH:mm:ss, in both directions, and the
 * clock that a test can replace. Parsing answers text in another form with an invalid value.
 */
#include "platform/sys/clock.h"
#include "platform/sys/formats.h"

#include <QLocale>
#include <QTest>

using namespace yt::sys;

class TestFormats : public QObject
{
    Q_OBJECT

private slots:
    // This locale writes the month first, so a formatter that followed the default locale would
    // fail the comparisons below.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void format()
    {
        QCOMPARE(formatDate(QDate(2024, 3, 5)), QStringLiteral("05.03.2024"));
        QCOMPARE(formatTime(QTime(8, 5, 9)), QStringLiteral("08:05:09"));
        QCOMPARE(formatTime(QTime(23, 59, 0)), QStringLiteral("23:59:00"));
        QCOMPARE(formatDateTime(QDateTime(QDate(2024, 3, 15), QTime(13, 0))),
                 QStringLiteral("15.03.2024 13:00:00"));
        QVERIFY(formatDate(QDate()).isEmpty());
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("plain") << "15.03.2024" << QDate(2024, 3, 15);
        QTest::newRow("blanks") << " 01.01.2019 " << QDate(2019, 1, 1);
        QTest::newRow("leap day") << "29.02.2024" << QDate(2024, 2, 29);
        QTest::newRow("no leap day") << "29.02.2023" << QDate();
        QTest::newRow("slashes") << "15/03/2024" << QDate();
        // Day first, this would be day 3 of month 15; a parser that swapped the two would accept
        // it.
        QTest::newRow("month first") << "03.15.2024" << QDate();
        QTest::newRow("short year") << "15.03.24" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(parseDate(text), date);
    }

    void parseTimeRejectsOtherForms()
    {
        QCOMPARE(parseTime(QStringLiteral("08:05:09")), QTime(8, 5, 9));
        QVERIFY(!parseTime(QStringLiteral("8:05")).isValid());
        QVERIFY(!parseTime(QStringLiteral("24:00:00")).isValid());
    }

    void clockCanBeInjected()
    {
        FixedClock fixed(QDateTime(QDate(2024, 3, 15), QTime(11, 59, 30)));
        {
            const ScopedClock scope(fixed);
            QCOMPARE(Clock::current().today(), QDate(2024, 3, 15));
            // Advancing acts on the clock already installed: 11:59:30 plus 60 seconds reads
            // 12:00:30.
            fixed.advance(60);
            QCOMPARE(Clock::current().time(), QTime(12, 0, 30));
        }
        // With the scope gone the system time must be back; under five seconds of difference
        // leaves room for a slow run.
        QVERIFY(qAbs(Clock::current().now().secsTo(QDateTime::currentDateTime())) < 5);
    }
};

QTEST_GUILESS_MAIN(TestFormats)
#include "tst_formats.moc"
