/*
 * Pins two small text rules with tables: which port text belongs to a brand, and how an address is
 * told to be serial and which port digit it yields. Qt runs portRule and serialAddress once for
 * each row that the _data function of the same name adds. The rules take plain text, so no
 * terminal or database is needed and the rows share no state.
 */
#include "cardholders/terminalrules.h"

#include <QTest>

using namespace yt::cardholders;

// QTest keeps column values in a QVariant, so the optional type must be known to the meta-type
// system before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(std::optional<int>)

class TestTerminalRules : public QObject
{
    Q_OBJECT

private slots:
    void portRule_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("port");
        QTest::newRow("ZKSOFTWARE") << "ZKSOFTWARE"
                                    << "4370";
        QTest::newRow("MAGICPASS gets the other port") << "MAGICPASS"
                                                       << "5005";
        QTest::newRow("MAGICPASS 2") << "MAGICPASS 2"
                                     << "5005";
        QTest::newRow("SMACKBIO") << "SMACKBIO"
                                  << "5005";
        QTest::newRow("SMACKBIO2") << "SMACKBIO2"
                                   << "5005";
        QTest::newRow("GOLDENKEY") << "GOLDENKEY"
                                   << "5005";
        // The brand is compared with case, so a lower-case spelling falls through to 5005 like any
        // other text.
        QTest::newRow("only exactly ZKSOFTWARE") << "zksoftware"
                                                 << "5005";
        QTest::newRow("trailing blank") << "ZKSOFTWARE "
                                        << "5005";
        QTest::newRow("empty") << ""
                               << "5005";
    }
    void portRule()
    {
        QFETCH(QString, brand);
        QFETCH(QString, port);
        QCOMPARE(portForBrand(brand), port);
    }

    void serialAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("serial");
        QTest::addColumn<std::optional<int>>("port");
        using P = std::optional<int>;
        QTest::newRow("COM3") << "COM3" << true << P(3);
        QTest::newRow("lower case") << "com3" << true << P(3);
        QTest::newRow("mixed case") << "Com7" << true << P(7);
        // One character after COM is read: "COM10" gives 1, not 10.
        QTest::newRow("COM10 is port 1") << "COM10" << true << P(1);
        // Port 0 is a value of its own; P(0) does not equal the empty P() of the rows below.
        QTest::newRow("COM0") << "COM0" << true << P(0);
        QTest::newRow("no digit") << "COM" << true << P();
        QTest::newRow("letter in place of the digit") << "COMX" << true << P();
        QTest::newRow("blank in place of the digit") << "COM 3" << true << P();
        QTest::newRow("network address") << "127.0.0.2" << false << P();
        QTest::newRow("leading blank is no serial port") << " COM3" << false << P();
        // The prefix alone decides that an address is serial. Here "com" matches, but the fourth
        // character "p" is no digit, so the port stays empty.
        QTest::newRow("host name starting with com") << "computer" << true << P();
        QTest::newRow("empty") << "" << false << P();
    }
    void serialAddress()
    {
        QFETCH(QString, address);
        QFETCH(bool, serial);
        QFETCH(std::optional<int>, port);
        QCOMPARE(isSerialAddress(address), serial);
        QCOMPARE(serialPortOf(address), port);
    }
};

QTEST_GUILESS_MAIN(TestTerminalRules)
#include "tst_terminalrules.moc"
