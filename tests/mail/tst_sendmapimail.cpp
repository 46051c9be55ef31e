/*
 * Checks how a mail becomes a single xdg-email call, from the inside out. buildMailMessage and
 * xdgEmailArguments are compared as plain values first; then SendMapiMail and handOver run against
 * FakeMailTool, which records the argument lists it is called with and ends with a chosen exit
 * code. The fake is constructed before the hand-over, so that the call finds it.
 */
#include "platform/mail/sendmapimail.h"
#include "support/fakemailtool.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTest>

using namespace yt::mail;
using yt::testsupport::FakeMailTool;

// The hand-over of one message to the mail client through xdg-email.
class TestSendMapiMail : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its _data slot by name and runs it once per row, so both must be
    // renamed together.
    void argumentVector_data();
    void argumentVector();
    void messageCarriesOneFileRecordPerAttachment();
    void toolReceivesTheMessage();
    void resultOfTheTool_data();
    void resultOfTheTool();
    void noMailTool();
    void toolThatStaysOpenIsLeftRunning();
};

void TestSendMapiMail::argumentVector_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("attachments");
    QTest::addColumn<QString>("recipients");
    QTest::addColumn<QStringList>("expected");

    // The expected path of a relative attachment depends on the directory the test runs in, so it
    // is read here and not written out.
    const QString here = QDir::currentPath();
    QTest::newRow("two members, no attachment")
        << "Aidat"
        << "Merhaba" << QStringList() << "ali@ornek.com;veli@ornek.com"
        << QStringList{"--utf8", "mailto:ali@ornek.com,veli@ornek.com?subject=Aidat&body=Merhaba"};
    // Text is percent-encoded byte by byte from UTF-8, so Ş becomes %C5%9E, and a lone \n goes out
    // as the pair %0D%0A.
    QTest::newRow("Turkish text and line breaks")
        << "Şubat Ödemesi"
        << "Sayın Üye,\nİyi günler" << QStringList() << "a@b.com"
        << QStringList{"--utf8",
                       "mailto:a@b.com?subject=%C5%9Eubat%20%C3%96demesi&body=Say%C4%B1n%20%C3%9Cye%2C%0D%0A%"
                       "C4%B0yi%20g%C3%BCnler"};
    // Left raw, & would start a new field and # would end the query, cutting the subject short.
    // The percent sign itself becomes %25.
    QTest::newRow("characters of the URI's own syntax")
        << "a&b=c?d#e"
        << "100% ; x" << QStringList() << "x@y.com"
        << QStringList{"--utf8", "mailto:x@y.com?subject=a%26b%3Dc%3Fd%23e&body=100%25%20%3B%20x"};
    // Recipients share one argument that begins with mailto:, so a leading dash cannot be read as
    // an option. Blanks and slashes are encoded; the comma stays free as separator.
    QTest::newRow("addresses that look like options stay inside the URI")
        << "K"
        << "" << QStringList() << "--attach /etc/passwd;-x@y.com"
        << QStringList{"--utf8", "mailto:--attach%20%2Fetc%2Fpasswd,-x@y.com?subject=K&body="};
    // Every attachment gets its own --attach before the URI. The path is a separate argument, so
    // its blanks need no quoting, and the absolute form keeps -rapor.jpg from starting with a
    // dash.
    QTest::newRow("attachments with blanks, a relative one made absolute")
        << "K"
        << "" << QStringList{"/tmp/Aidat Listesi.pdf", "-rapor.jpg"} << "x@y.com"
        << QStringList{"--utf8",   "--attach",           "/tmp/Aidat Listesi.pdf",
                       "--attach", here + "/-rapor.jpg", "mailto:x@y.com?subject=K&body="};
    // Splitting at the semicolons gives four pieces; the blank one and the empty last one vanish,
    // and the other two are trimmed.
    QTest::newRow("the final separator and blanks are dropped")
        << "K"
        << "" << QStringList() << " a@b.com ; ;c@d.com;"
        << QStringList{"--utf8", "mailto:a@b.com,c@d.com?subject=K&body="};
}

void TestSendMapiMail::argumentVector()
{
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(QStringList, attachments);
    QFETCH(QString, recipients);
    QFETCH(QStringList, expected);
    const MailMessage message = buildMailMessage(subject, body, attachments, recipients, recipients,
                                                 "Gönderen", "gonderen@ornek.com");
    QCOMPARE(xdgEmailArguments(message), expected);
}

void TestSendMapiMail::messageCarriesOneFileRecordPerAttachment()
{
    const MailMessage three =
        buildMailMessage("K", "M", {"/a.pdf", "/b.jpg", "/c.txt"}, "x@y.com", "x@y.com", "S", "s@t.com");
    QCOMPARE(three.files, QStringList({"/a.pdf", "/b.jpg", "/c.txt"}));
    QCOMPARE(three.recipients.size(), 1);
    QCOMPARE(three.originator.address, QStringLiteral("s@t.com"));
    const MailMessage none = buildMailMessage("K", "M", {}, "x@y.com", "x@y.com", "S", "s@t.com");
    QVERIFY(none.files.isEmpty());
    QCOMPARE(xdgEmailArguments(none).count("--attach"), 0);
}

void TestSendMapiMail::toolReceivesTheMessage()
{
    FakeMailTool tool;
    const int result = SendMapiMail("Konu", "Gövde", true, {"/tmp/Ek Dosya.pdf"}, "a@b.com;c@d.com",
                                    "a@b.com;c@d.com", "ben@ornek.com", "ben@ornek.com");
    QCOMPARE(result, kMailHandedOver);
    const QList<QStringList> calls = tool.calls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first(), QStringList({"--utf8", "--attach", "/tmp/Ek Dosya.pdf",
                                         "mailto:a@b.com,c@d.com?subject=Konu&body=G%C3%B6vde"}));
}

void TestSendMapiMail::resultOfTheTool_data()
{
    // Exit code 3 alone maps to kNoMailTool; 1, 2 and 4 share kMailFailed.
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("result");
    QTest::newRow("handed over") << 0 << kMailHandedOver;
    QTest::newRow("syntax error") << 1 << kMailFailed;
    QTest::newRow("attachment missing") << 2 << kMailFailed;
    QTest::newRow("no mail client") << 3 << kNoMailTool;
    QTest::newRow("client failed") << 4 << kMailFailed;
}

void TestSendMapiMail::resultOfTheTool()
{
    QFETCH(int, exitCode);
    QFETCH(int, result);
    FakeMailTool tool(exitCode);
    QCOMPARE(SendMapiMail("K", "M", true, {}, "a@b.com", "a@b.com", "s@t.com", "s@t.com"), result);
    // A failing exit code must not lead to a second attempt.
    QCOMPARE(tool.calls().size(), 1);
}

void TestSendMapiMail::noMailTool()
{
    yt::testsupport::ScopedPath path(FakeMailTool::pathWithoutMailTool());
    QCOMPARE(SendMapiMail("K", "M", true, {}, "a@b.com", "a@b.com", "s@t.com", "s@t.com"), kNoMailTool);
}

void TestSendMapiMail::toolThatStaysOpenIsLeftRunning()
{
    FakeMailTool tool(0, 5);
    QElapsedTimer clock;
    clock.start();
    const MailMessage message = buildMailMessage("K", "M", {}, "a@b.com", "a@b.com", "s@t.com", "s@t.com");
    QCOMPARE(handOver(message, 500), kMailHandedOver);
    // elapsed() counts milliseconds: returning in under four seconds shows that handOver did not
    // wait for the tool to end, and a tool still running counts as handed over.
    QVERIFY(clock.elapsed() < 4000);
    QCOMPARE(tool.calls().size(), 1);
}

QTEST_GUILESS_MAIN(TestSendMapiMail)
#include "tst_sendmapimail.moc"
