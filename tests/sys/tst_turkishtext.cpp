/*
 * Checks turkishUpper() and startsWithTurkish() from tables. Each _data() slot fills in rows, and
 * QtTest runs the slot of the same name once per row, where QFETCH takes the columns by name, so
 * the two must agree on them.
 */
#include "platform/sys/turkishtext.h"

#include <QTest>

using namespace yt::sys;

class TestTurkishText : public QObject
{
    Q_OBJECT

private slots:
    void upper_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("upper");
        QTest::newRow("dotted i") << "istanbul"
                                  << "İSTANBUL";
        QTest::newRow("dotless i") << "ırmak"
                                   << "IRMAK";
        QTest::newRow("other letters") << "çiğdem şöğüt"
                                       << "ÇİĞDEM ŞÖĞÜT";
        QTest::newRow("already upper") << "İZMİR IĞDIR"
                                       << "İZMİR IĞDIR";
        QTest::newRow("digits and signs") << "a-1 b/2"
                                          << "A-1 B/2";
    }
    void upper()
    {
        QFETCH(QString, text);
        QFETCH(QString, upper);
        QCOMPARE(turkishUpper(text), upper);
    }

    void startsWith_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("starts");
        QTest::newRow("dotted i, either case") << "İSTANBUL GIDA"
                                               << "ist" << true;
        QTest::newRow("dotless i is not dotted") << "ISPARTA"
                                                 << "is" << false;
        QTest::newRow("dotless lower") << "ISPARTA"
                                       << "ıs" << true;
        QTest::newRow("empty prefix") << "ACME"
                                      << "" << true;
        // The prefix is longer than the text, so the comparison has to stop at the end of AC.
        QTest::newRow("longer prefix") << "AC"
                                       << "ACME" << false;
    }
    void startsWith()
    {
        QFETCH(QString, text);
        QFETCH(QString, prefix);
        QFETCH(bool, starts);
        QCOMPARE(startsWithTurkish(text, prefix), starts);
    }
};

QTEST_APPLESS_MAIN(TestTurkishText)
#include "tst_turkishtext.moc"
