/*
 * Checks, row by row, how CihazTipiBelirle() turns a device's brand and reader text into a type
 * number under the variants A, B and C. A data row also carries the value held before the call,
 * because some combinations leave it as it was. belirle() packs the two texts into a CihazSatiri
 * and compares the returned number. No application object is needed, so the test runs without one.
 */
#include "shell/cihaztipi.h"

#include <QTest>

// Lets the variant travel through QVariant, which addColumn and QFETCH use for test data.
Q_DECLARE_METATYPE(CihazTipiVariant)

class TestCihazTipi : public QObject
{
    Q_OBJECT

private slots:
    void belirle_data()
    {
        QTest::addColumn<CihazTipiVariant>("variant");
        QTest::addColumn<QString>("marka");
        QTest::addColumn<QString>("okuyucu");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("expected");
        const QString parmak = QStringLiteral("Parmak İzi Okuyucu");
        const QString kart = QStringLiteral("Kart Okuyucu");
        using V = CihazTipiVariant;
        QTest::newRow("A zk") << V::A << "ZKSOFTWARE" << parmak << 0 << CihazTipiZk;
        QTest::newRow("A magicpass") << V::A << "MAGICPASS" << parmak << 0 << CihazTipiZk;
        QTest::newRow("A smackbio") << V::A << "SMACKBIO" << parmak << 0 << CihazTipiSmackBio;
        // Under A the reader text decides here; the same brand and reader give CihazTipiZk in the
        // B and C rows.
        QTest::newRow("A zk card reader") << V::A << "ZKSOFTWARE" << kart << 0 << CihazTipiKartOkuyucu;
        QTest::newRow("A goldenkey keeps paused") << V::A << "GOLDENKEY" << parmak << 0 << CihazTipiBeklemede;
        // A start value other than 0 proves that the value is kept; the row above alone could not
        // tell keeping from setting.
        QTest::newRow("A goldenkey keeps 2") << V::A << "GOLDENKEY" << parmak << 2 << 2;
        QTest::newRow("A magicpass 2 keeps") << V::A << "MAGICPASS 2" << parmak << 1 << 1;
        QTest::newRow("A smackbio2 card reader") << V::A << "SMACKBIO2" << kart << 0 << CihazTipiKartOkuyucu;
        // Brands are compared with letter case, so this one matches nothing and the 0 stays.
        QTest::newRow("A lower-case brand") << V::A << "zksoftware" << parmak << 0 << 0;
        QTest::newRow("B zk") << V::B << "ZKSOFTWARE" << parmak << 0 << CihazTipiZk;
        QTest::newRow("B zk card reader") << V::B << "ZKSOFTWARE" << kart << 0 << CihazTipiZk;
        QTest::newRow("B smackbio") << V::B << "SMACKBIO" << parmak << 0 << CihazTipiSmackBio;
        QTest::newRow("B goldenkey") << V::B << "GOLDENKEY" << parmak << 0 << CihazTipiSmackBio;
        // This brand separates the variants: A keeps the old value, B gives CihazTipiMagicPass2
        // and C gives CihazTipiSmackBio.
        QTest::newRow("B magicpass 2") << V::B << "MAGICPASS 2" << parmak << 0 << CihazTipiMagicPass2;
        QTest::newRow("B smackbio2") << V::B << "SMACKBIO2" << parmak << 0 << CihazTipiKartOkuyucu;
        QTest::newRow("C zk card reader") << V::C << "ZKSOFTWARE" << kart << 0 << CihazTipiZk;
        QTest::newRow("C magicpass 2") << V::C << "MAGICPASS 2" << parmak << 0 << CihazTipiSmackBio;
        // Starting from 4 shows that a matching brand replaces the earlier value.
        QTest::newRow("C smackbio2") << V::C << "SMACKBIO2" << kart << 4 << CihazTipiSmackBio;
    }

    void belirle()
    {
        QFETCH(CihazTipiVariant, variant);
        QFETCH(QString, marka);
        QFETCH(QString, okuyucu);
        QFETCH(int, before);
        QFETCH(int, expected);
        const CihazSatiri row{marka, okuyucu};
        QCOMPARE(CihazTipiBelirle(variant, &row, before), expected);
    }

    // A null row is allowed and returns the value passed in.
    void noRowKeepsTheValue() { QCOMPARE(CihazTipiBelirle(CihazTipiVariant::B, nullptr, 3), 3); }
};

QTEST_APPLESS_MAIN(TestCihazTipi)
#include "tst_cihaztipi.moc"
