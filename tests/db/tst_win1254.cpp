/*
 * Checks the conversion between QString and Windows-1254 bytes in both directions, without a
 * database. Together the tests demand that no byte is lost and that the Turkish letters have their
 * standard codes.
 */
#include "platform/db/win1254.h"

#include <QTest>

namespace win1254 = yt::db::win1254;

class TestWin1254 : public QObject
{
    Q_OBJECT
private slots:
    void everyByteSurvivesARoundTrip();
    void turkishLetters_data();
    void turkishLetters();
    void unmappableBecomesQuestionMark();
};

void TestWin1254::everyByteSurvivesARoundTrip()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = win1254::decode(all);
    // One character for each byte, including the bytes for which the code page defines no
    // character. Those must still encode back to themselves.
    QCOMPARE(text.size(), 256);
    QCOMPARE(win1254::encode(text), all);
}

void TestWin1254::turkishLetters_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("byte");
    const struct {
        const char16_t* letter;
        int byte;
    } cases[] = {{u"Ğ", 0xD0}, {u"ğ", 0xF0}, {u"İ", 0xDD}, {u"ı", 0xFD}, {u"Ş", 0xDE},
                 {u"ş", 0xFE}, {u"Ü", 0xDC}, {u"ü", 0xFC}, {u"Ö", 0xD6}, {u"ö", 0xF6},
                 {u"Ç", 0xC7}, {u"ç", 0xE7}, {u"€", 0x80}, {u"A", 0x41}};
    for (const auto& c : cases)
        QTest::newRow(QString::fromUtf16(c.letter).toUtf8().constData())
            << QString::fromUtf16(c.letter) << c.byte;
}

void TestWin1254::turkishLetters()
{
    QFETCH(QString, letter);
    QFETCH(int, byte);
    QCOMPARE(win1254::encode(letter), QByteArray(1, char(byte)));
    QCOMPARE(win1254::decode(QByteArray(1, char(byte))), letter);
}

// The Cyrillic letter U+0416 has no place in Windows-1254. It becomes one question mark, so the
// text keeps its length and its neighbours.
void TestWin1254::unmappableBecomesQuestionMark()
{
    QCOMPARE(win1254::encode(QStringLiteral("a\u0416b")), QByteArray("a?b"));
}

QTEST_GUILESS_MAIN(TestWin1254)
#include "tst_win1254.moc"
