/*
 * Drives the bulk e-mail window as an operator would, by filling its fields and triggering its
 * commands by name. Input boxes are answered from the fixture's script, and mails end in
 * FakeMailTool, whose recorded calls show what was sent. Members are added before open(), since
 * the window's list is expected to be filled from the table when it appears.
 */
#include "messagingfixture.h"

#include "messaging/mailcompose.h"
#include "messaging/untmailsend.h"
#include "platform/app/launcher.h"
#include "platform/ui/commandregistry.h"
#include "support/fakemailtool.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTextEdit>

using namespace yt::messaging;
using yt::testsupport::FakeMailTool;

// Test data columns travel inside QVariant, so MailEntry must be a known metatype for
// QList<MailEntry> to serve as one.
Q_DECLARE_METATYPE(yt::messaging::MailEntry)

// The bulk e-mail window: its address list, its checks and the hand-over to a fake mail tool.
class TestMailSend : public QObject
{
    Q_OBJECT

    std::unique_ptr<MessagingFixture> f;

    // The window works on the fixture's transaction, so it must be gone before cleanup() resets f;
    // the tests hold it in a local variable for that reason. The callback answers for the column
    // EMAIL alone, and that text becomes the initial sender.
    std::unique_ptr<Tfrmmailsend> open()
    {
        auto window = std::make_unique<Tfrmmailsend>(*f->tr, [](const QString& column) {
            return column == "EMAIL" ? QStringLiteral("kulup@ornek.com") : QString();
        });
        window->show();
        return window;
    }

private slots:
    // Runs before every test function and every data row, so each starts with a fresh database and
    // may reuse the same SIRA values.
    void init() { f = std::make_unique<MessagingFixture>(); }
    void cleanup() { f.reset(); }

    void checksInTheirOrder_data();
    void checksInTheirOrder();
    void recipientsText_data();
    void recipientsText();
    void mailWithAttachmentReachesTheMailTool();
    void addressListCommands();
    void noMailToolIsTold();
};

void TestMailSend::checksInTheirOrder_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<bool>("entry");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("message");
    // This row breaks all three rules at once, yet just the sender's message may appear; the next
    // rows mend one field each to reach the following check. Blanks count as empty.
    QTest::newRow("an empty sender stops first") << "  " << false << ""
                                                 << "Gönderenin Mail Adresi Girilmeli !...";
    QTest::newRow("no recipient") << "a@b.com" << false << ""
                                  << "E-Postanın Kime Gideceği Girilmeli !...";
    QTest::newRow("no subject") << "a@b.com" << true << " "
                                << "E-Postanın Konusu Girilmeli !...";
}

void TestMailSend::checksInTheirOrder()
{
    QFETCH(QString, sender);
    QFETCH(bool, entry);
    QFETCH(QString, subject);
    QFETCH(QString, message);
    FakeMailTool tool;
    auto window = open();
    window->TumUyeleriSil();
    if (entry) {
        // The answer has to be queued before UyeEkle opens its input box.
        f->boxes.type("uye@ornek.com");
        window->UyeEkle();
    }
    child<QLineEdit>(*window, "Kimden")->setText(sender);
    child<QLineEdit>(*window, "Konu")->setText(subject);
    // Drops the box shown by UyeEkle, so that texts() holds nothing but what MailGonder reports.
    f->boxes.clear();
    QVERIFY(window->commands().trigger("MailGonder"));
    QCOMPARE(f->boxes.texts(), QStringList{message});
    QCOMPARE(f->boxes.last().icon, yt::app::Icon::Error);
    QVERIFY(tool.calls().isEmpty());
}

void TestMailSend::recipientsText_data()
{
    QTest::addColumn<QList<MailEntry>>("entries");
    QTest::addColumn<QString>("recipients");
    // Entries carry their own trailing semicolon, while the joined text has separators between
    // addresses and none at the end.
    QTest::newRow("two addresses") << QList<MailEntry>{{"a@b.com;", true}, {"c@d.com;", true}}
                                   << "a@b.com;c@d.com";
    QTest::newRow("an unticked entry is left out")
        << QList<MailEntry>{{"a@b.com;", true}, {"c@d.com;", false}, {"e@f.com;", true}} << "a@b.com;e@f.com";
    QTest::newRow("nothing ticked") << QList<MailEntry>{{"a@b.com;", false}} << "";
    QTest::newRow("the empty entry left by deleting") << QList<MailEntry>{{"", false}} << "";
}

void TestMailSend::recipientsText()
{
    QFETCH(QList<MailEntry>, entries);
    QFETCH(QString, recipients);
    // The qualified name is needed: inside the class, the test slot of the same name hides the
    // free function.
    QCOMPARE(yt::messaging::recipientsText(entries), recipients);
}

void TestMailSend::mailWithAttachmentReachesTheMailTool()
{
    f->addMember({.sira = 1, .adi = "Ali", .soyadi = "Kaya", .email = "ali@ornek.com"});
    f->addMember({.sira = 2, .adi = "Adressiz", .soyadi = "Üye"});
    // With both columns filled, EMAIL must win over E_MAIL. Its leading dash also follows an
    // option-like address through the window to the tool.
    f->addMember(
        {.sira = 3, .adi = "Ayşe", .soyadi = "Öz", .email = "-ayse@ornek.com", .eMail = "baska@ornek.com"});
    FakeMailTool tool;
    auto window = open();
    QCOMPARE(child<QLineEdit>(*window, "Kimden")->text(), QStringLiteral("kulup@ornek.com"));
    // Three members give two entries, because the one without an address is skipped.
    QCOMPARE(window->entries().size(), 2);
    QCOMPARE(child<QLabel>(*window, "Toplam")->text(), QStringLiteral("Toplam : ( 2 )"));

    QVERIFY(!window->commands().isEnabled("DosyaSil"));
    const QString attachment = f->root.filePath("Aidat Listesi Haziran.pdf");
    // "Dosya Ekle" through its dialog, as the operator chooses a file.
    yt::app::ScopedOpenHook hook([&](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        // A failing QVERIFY here returns from the lambda only; the test function itself goes on.
        QVERIFY(files);
        files->setDirectory(f->root.path());
        files->selectFile(attachment);
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(files, "accept");
    });
    // Opening for writing creates the empty file, so there is something to choose when DosyaEkle
    // opens the dialog. The temporary QFile closes it at the end of the statement.
    QFile(attachment).open(QIODevice::WriteOnly);
    QVERIFY(window->commands().trigger("DosyaEkle"));
    QCOMPARE(window->attachments(), QStringList{attachment});
    QVERIFY(window->commands().isEnabled("DosyaSil"));

    typeText(child<QLineEdit>(*window, "Konu"), "Haziran aidatı & duyuru");
    typeText(child<QTextEdit>(*window, "Govde"), "Sayın üyemiz,");
    QVERIFY(window->commands().trigger("MailGonder"));
    // A successful hand-over is silent: no box at all.
    QVERIFY(f->boxes.shown().isEmpty());
    const QList<QStringList> calls = tool.calls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(
        calls.first(),
        QStringList({"--utf8", "--attach", attachment,
                     "mailto:ali@ornek.com,-ayse@ornek.com?subject=Haziran%20aidat%C4%B1%20%26%20duyuru&body="
                     "Say%C4%B1n%20%C3%BCyemiz%2C"}));
}

void TestMailSend::addressListCommands()
{
    f->addMember({.sira = 1, .adi = "Ali", .soyadi = "Kaya", .email = "ali@ornek.com"});
    auto window = open();
    f->boxes.type("yeni@ornek.com");
    window->UyeEkle();
    QCOMPARE(f->boxes.last().title, QStringLiteral("Elektronik Posta Ekleme"));
    QCOMPARE(f->boxes.last().text, QStringLiteral("Eklemek İstediğiniz Posta Adresini Giriniz:"));
    // A cancelled input adds nothing, so the count stays at two: the member and the typed address.
    f->boxes.cancelInput();
    window->UyeEkle();
    QCOMPARE(window->entries().size(), 2);
    QCOMPARE(window->entries().at(1).text, QStringLiteral("yeni@ornek.com;"));

    auto* list = child<QListWidget>(*window, "Kime");
    list->setCurrentRow(1);
    QVERIFY(window->commands().trigger("PostaSil"));
    // Deleting row 1 moves the selection to row 0, which lets the next PostaSil work without
    // selecting again.
    QCOMPARE(list->currentRow(), 0);
    QVERIFY(window->commands().trigger("PostaSil"));
    // The last entry deleted leaves one empty entry behind.
    QCOMPARE(window->entries().size(), 1);
    QCOMPARE(window->entries().first().text, QString());
    QCOMPARE(child<QLabel>(*window, "Toplam")->text(), QStringLiteral("Toplam : ( 1 )"));
    QVERIFY(window->commands().trigger("TumUyeleriSil"));
    // Clearing everything leaves no placeholder, unlike deleting the last entry by itself.
    QCOMPARE(window->entries().size(), 0);
    QVERIFY(window->commands().trigger("TumUyeleriEkle"));
    // The list is read again from the members, so the address typed earlier does not come back.
    QCOMPARE(window->entries().size(), 1);
}

void TestMailSend::noMailToolIsTold()
{
    f->addMember({.sira = 1, .adi = "Ali", .soyadi = "Kaya", .email = "ali@ornek.com"});
    // Must stay in scope until MailGonder has run, as the tool is looked up during the hand-over.
    yt::testsupport::ScopedPath path(FakeMailTool::pathWithoutMailTool());
    auto window = open();
    child<QLineEdit>(*window, "Konu")->setText("Konu");
    QVERIFY(window->commands().trigger("MailGonder"));
    // Sender, recipient and subject are all present, so the one box shown comes from the hand-over
    // and not from an earlier check.
    QCOMPARE(f->boxes.texts(), QStringList{mailResultText(1)});
    QVERIFY(mailResultText(1).contains("xdg-email"));
}

// Widgets need a QApplication, which this macro creates before running the tests.
QTEST_MAIN(TestMailSend)
#include "tst_mailsend.moc"
