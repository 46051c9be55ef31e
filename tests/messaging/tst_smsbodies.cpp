#include "messaging/smsbodies.h"

#include <QTest>

using namespace yt::messaging;

Q_DECLARE_METATYPE(SmsAccount)

// The two request bodies, byte for byte, and what a value may hold.
class TestSmsBodies : public QObject
{
    Q_OBJECT

private slots:
    void bodies_data();
    void bodies();
    void valuesStayWellFormed_data();
    void valuesStayWellFormed();
};

void TestSmsBodies::bodies_data()
{
    QTest::addColumn<SmsAccount>("account");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    QTest::newRow("plain")
        << SmsAccount{"ali", "s3", "B01", "CMFCELL"} << "Merhaba"
        << "5321112233"
        << "<MainmsgBody><UserName>ali-B01</UserName><PassWord>s3</PassWord><Action>1</Action>"
           "<Messages><Message><Mesgbody>Merhaba</Mesgbody><Number>5321112233</Number></Message>"
           "</Messages><Originator></Originator><SDate></SDate></MainmsgBody>"
        << "<MainmsgBody><UserName>ali-B01</UserName><PassWord>s3</PassWord><Action>0</Action>"
           "<Mesgbody>Merhaba</Mesgbody><Numbers>5321112233</Numbers><Originator></Originator>"
           "<SDate></SDate></MainmsgBody>";
    QTest::newRow("markup in every value")
        << SmsAccount{"a<b", "p&<>", "c>d", ""} << "a<b & c>"
        << "<5>"
        << "<MainmsgBody><UserName>a&lt;b-c&gt;d</UserName><PassWord>p&amp;&lt;&gt;</PassWord><Action>1</"
           "Action>"
           "<Messages><Message><Mesgbody>a&lt;b &amp; c&gt;</Mesgbody><Number>&lt;5&gt;</Number></Message>"
           "</Messages><Originator></Originator><SDate></SDate></MainmsgBody>"
        << "<MainmsgBody><UserName>a&lt;b-c&gt;d</UserName><PassWord>p&amp;&lt;&gt;</PassWord><Action>0</"
           "Action>"
           "<Mesgbody>a&lt;b &amp; c&gt;</Mesgbody><Numbers>&lt;5&gt;</Numbers><Originator></Originator>"
           "<SDate></SDate></MainmsgBody>";
    QTest::newRow("no account values")
        << SmsAccount{} << ""
        << ""
        << "<MainmsgBody><UserName>-</UserName><PassWord></PassWord><Action>1</Action><Messages><Message>"
           "<Mesgbody></Mesgbody><Number></Number></Message></Messages><Originator></Originator><SDate></"
           "SDate>"
           "</MainmsgBody>"
        << "<MainmsgBody><UserName>-</UserName><PassWord></PassWord><Action>0</Action><Mesgbody></Mesgbody>"
           "<Numbers></Numbers><Originator></Originator><SDate></SDate></MainmsgBody>";
}

void TestSmsBodies::bodies()
{
    QFETCH(SmsAccount, account);
    QFETCH(QString, text);
    QFETCH(QString, number);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QCOMPARE(firstSmsBody(account, text, number), first);
    QCOMPARE(secondSmsBody(account, text, number), second);
}

void TestSmsBodies::valuesStayWellFormed_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written");
    QTest::newRow("Turkish letters") << "Sayın Ümit Çağlar, ğış"
                                     << "Sayın Ümit Çağlar, ğış";
    QTest::newRow("quotes need no reference") << "\"a\" 'b'"
                                              << "\"a\" 'b'";
    QTest::newRow("a reference stays text") << "&amp;"
                                            << "&amp;amp;";
    QTest::newRow("tab and line breaks stay") << "a\tb\r\nc"
                                              << "a\tb\r\nc";
    QTest::newRow("other control characters go") << QString::fromUtf8("a\x01"
                                                                      "b\x1b"
                                                                      "c") +
                                                        QChar(0) + "d"
                                                 << "abcd";
    QTest::newRow("a character outside the basic plane stays")
        << QString::fromUtf8("ok \xF0\x9F\x98\x80") << QString::fromUtf8("ok \xF0\x9F\x98\x80");
    QTest::newRow("an unpaired surrogate goes") << QString("a") + QChar(0xD83D) + "b" + QChar(0xDE00) << "ab";
    QTest::newRow("non-characters go") << QString("a") + QChar(0xFFFE) + QChar(0xFFFF) << "a";
}

void TestSmsBodies::valuesStayWellFormed()
{
    QFETCH(QString, value);
    QFETCH(QString, written);
    QCOMPARE(xmlValue(value), written);
}

QTEST_GUILESS_MAIN(TestSmsBodies)
#include "tst_smsbodies.moc"
