/*
 * Drives the account, bulk, single and expiry SMS windows through their commands and named child
 * widgets, then compares what reached the database, the message boxes and the provider. Each test
 * gets a fresh fixture and a fresh provider from init(). The windows work on the fixture's
 * transaction, so f->scalar() sees their uncommitted changes, while f->committedScalar() shows
 * what has really been committed. The sending tests add their account row themselves, as an empty
 * SMSCONNECT is a case of its own.
 */
#include "messagingfixture.h"

#include "messaging/tempsmslist.h"
#include "messaging/untsmsdogum.h"
#include "messaging/untsmshesaptanim.h"
#include "messaging/untteksms.h"
#include "messaging/unttoplusms.h"
#include "platform/app/launcher.h"
#include "platform/db/dataset.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/gridmodel.h"
#include "support/loopbackprovider.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

using namespace yt::messaging;
using yt::testsupport::LoopbackProvider;

// The SMS windows on a database of their own, posting to a provider on loopback.
class TestSmsWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<MessagingFixture> f;
    // Made anew for each test, so the requests counted in one test can't come from another.
    // connection() and posted() use it unchecked and may be called only between init() and
    // cleanup().
    std::unique_ptr<LoopbackProvider> provider;

    // Both addresses lead to the same loopback provider, so a post is recorded whichever of them
    // is used. The limits of two seconds keep an unanswered post from holding up the run.
    SmsConnection connection() const
    {
        SmsConnection c{provider->url(), provider->url(), {}};
        c.options.caBundle = LoopbackProvider::caBundle();
        c.options.connectTimeoutMs = 2000;
        c.options.totalTimeoutMs = 2000;
        return c;
    }

    // The <Number> or <Numbers> and <Mesgbody> of every post, "number: text".
    QStringList posted() const
    {
        QStringList out;
        for (const LoopbackProvider::Request& r : provider->requests()) {
            const QString body = QString::fromUtf8(r.body);
            // Cuts out the text between the opening and closing tag. The start skips the name and
            // its two brackets, 8 characters for <Number>. The text isn't unescaped, so expected
            // values hold &lt; where the operator typed <. The element must be present in the
            // body.
            const auto element = [&body](const QString& name) {
                const qsizetype start = body.indexOf("<" + name + ">") + name.size() + 2;
                return body.mid(start, body.indexOf("</" + name + ">") - start);
            };
            // The search includes the closing bracket, so <Number> and <Numbers> can't be mistaken
            // for each other.
            out << (body.contains("<Numbers>") ? element("Numbers") : element("Number")) + ": " +
                       element("Mesgbody");
        }
        return out;
    }

private slots:
    void init()
    {
        f = std::make_unique<MessagingFixture>();
        provider = std::make_unique<LoopbackProvider>();
    }
    void cleanup()
    {
        // The windows are locals of the tests, so they are gone before the fixture whose
        // transaction they were given.
        provider.reset();
        f.reset();
    }

    void accountWindowKeepsTheAccount();
    void bulkListTakesMembersWithNameAndMobile();
    void bulkSendPostsTheTickedRows();
    void bulkSendWithoutAccountOrNumber();
    void singleSmsWindowOpensWithTheHandOver();
    void singleSmsSendsAndTellsFailure();
    void expiryListPreparesTheReminder();
};

void TestSmsWindows::accountWindowKeepsTheAccount()
{
    Tfrmsmshesaptanim window(*f->tr);
    window.show();
    // An empty table: the window starts a new account at once.
    QCOMPARE(window.accounts().state(), yt::db::Dataset::State::Insert);
    QCOMPARE(window.accounts().value("SIRA").toInt(), 1);
    auto* password = child<QLineEdit>(window, "SIFRE");
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    typeText(child<QLineEdit>(window, "KULLANICI"), "ali");
    // & and < are markup in XML; the query below proves that the password is stored just as typed,
    // with no escaping.
    typeText(password, "gizli&<");
    typeText(child<QLineEdit>(window, "CLIENT"), "B01");
    auto* kind = child<QComboBox>(window, "ORGIN");
    QCOMPARE(kind->itemText(0), QStringLiteral("CMFCELL"));
    kind->setCurrentIndex(0);
    QVERIFY(window.commands().trigger("Kaydet"));
    // Reading through committedScalar() proves that Kaydet commits, not only posts, the row.
    QCOMPARE(f->committedScalar(
                  "select KULLANICI || '|' || SIFRE || '|' || CLIENT || '|' || ORGIN from SMSCONNECT")
                 .toString(),
             QStringLiteral("ali|gizli&<|B01|CMFCELL"));
    // The grid never shows the password.
    const auto* grid = child<yt::ui::DataGrid>(window, "grid");
    for (const yt::ui::GridColumn& column : grid->gridModel()->columns())
        QVERIFY(column.field != "SIFRE");

    // The new row is numbered one above the stored one, 1 + 1 = 2. It is cancelled again so that
    // Sil acts on the saved account and not on a pending insert.
    QVERIFY(window.commands().trigger("Yeni"));
    QCOMPARE(window.accounts().value("SIRA").toInt(), 2);
    window.accounts().cancel();
    // The answer has to be set before the command, because the question is asked and answered
    // while trigger() runs.
    f->boxes.answer(yt::app::Button::Yes);
    QVERIFY(window.commands().trigger("Sil"));
    QCOMPARE(f->boxes.last().text, QStringLiteral("Bu Kayıt Silinecektir.\nDevam Etmek İsiyor musunuz ?"));
    QCOMPARE(f->scalar("select count(*) from SMSCONNECT").toInt(), 0);
    QCOMPARE(f->committedScalar("select count(*) from SMSCONNECT").toInt(), 1); // no commit of its own
}

void TestSmsWindows::bulkListTakesMembersWithNameAndMobile()
{
    // A committed leftover from an earlier list. It must be gone after fill(), which shows that
    // the table is emptied first and not added to.
    f->exec("insert into TEMPSMS (SIRA, AD) values (9, 'eski')");
    f->tr->commitRetaining();
    f->addMember({.sira = 1, .uyeno = "101", .adi = "Ali", .soyadi = "Kaya", .ceptel = "5321", .grubu = "A"});
    f->addMember({.sira = 2, .uyeno = "102", .adi = "", .soyadi = "Adsız", .ceptel = "5322"});
    f->addMember({.sira = 3, .uyeno = "103", .adi = "Soyadsız", .soyadi = "", .ceptel = "5323"});
    f->addMember({.sira = 4, .uyeno = "104", .adi = "Boş", .soyadi = "Numara", .ceptel = "   "});
    f->addMember({.sira = 5, .uyeno = "105", .adi = "Numarasız", .soyadi = "Üye"});
    // The first name is 40 characters long and the number holds spaces; both must reach the list
    // uncut and unchanged.
    f->addMember({.sira = 6,
                  .uyeno = "106",
                  .adi = "Kırkkarakterlikbiradkırkkarakterlikbirad",
                  .soyadi = "Öztürk",
                  .ceptel = "0 532 111 22 33",
                  .grubu = "Gençler"});

    // Two of six members qualify: 102 has no first name, 103 no surname, 104 a number of blanks
    // only and 105 no number. The list numbers its rows itself, so member 6 becomes row 2, and
    // each new row starts ticked.
    QCOMPARE(TempSmsList(*f->tr).fill(), 2);
    QCOMPARE(
        f->rows("select SIRA, UYENO, AD, SOYAD, CEPTEL, GRUBU, SMS from TEMPSMS order by SIRA"),
        QStringList({"1|101|Ali|Kaya|5321|A|True",
                     "2|106|Kırkkarakterlikbiradkırkkarakterlikbirad|Öztürk|0 532 111 22 33|Gençler|True"}));
    // The emptying is committed at once; the new rows last with the next commit.
    QCOMPARE(f->committedScalar("select count(*) from TEMPSMS").toInt(), 0);
    // A second TempSmsList finds the same rows, as the list lives in the table and not in the
    // object.
    QCOMPARE(TempSmsList(*f->tr).tickedNumbers(), QStringList({"5321", "0 532 111 22 33"}));
}

void TestSmsWindows::bulkSendPostsTheTickedRows()
{
    f->addAccount(1, "ali", "s3", "B01", "Mobil Dev");
    f->addMember({.sira = 1, .uyeno = "101", .adi = "Ali", .soyadi = "Kaya", .ceptel = "5321"});
    // The blanks around this number are dropped on sending: the post below carries 5322.
    f->addMember({.sira = 2, .uyeno = "102", .adi = "Ayşe", .soyadi = "Öz", .ceptel = " 5322 "});
    f->addMember({.sira = 3, .uyeno = "103", .adi = "Can", .soyadi = "Er", .ceptel = "5323"});
    // Stands in for the program's settings. Only UNVANI has a value, and the window shows it as
    // the sender in Kimden.
    Tfrmtoplusms window(*f->tr, connection(), [](const QString& column) {
        return column == "UNVANI" ? QStringLiteral("Demo Kulübü") : QString();
    });
    window.show();
    QCOMPARE(child<QLineEdit>(window, "Kimden")->text(), QStringLiteral("Demo Kulübü"));
    QCOMPARE(window.list().fetchedRows(), 3);

    // The operator unticks the first row in the grid.
    auto* grid = child<yt::ui::DataGrid>(window, "grid");
    QAbstractItemModel* model = grid->view()->model();
    // The column is looked up by its field name, so the test doesn't depend on the order of the
    // grid's columns.
    const int tick = grid->gridModel()->fields().column("SMS");
    // Setting the check state through the model has the effect of a click on the box. The change
    // must be in TEMPSMS at once, because the query that follows reads the table and not the grid.
    QVERIFY(model->setData(model->index(0, tick), Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(f->scalar("select SMS from TEMPSMS where SIRA = 1").toString(), QStringLiteral("False"));

    // The outer blanks are to be trimmed and the angle brackets escaped, so that the text can't
    // break the XML it is posted in.
    typeText(child<QPlainTextEdit>(window, "Metin"), "  Aidat son gün <bugün>  ");
    QVERIFY(window.commands().trigger("TopluSmsGonder"));
    QCOMPARE(posted(),
             QStringList({"5322: Aidat son gün &lt;bugün&gt;", "5323: Aidat son gün &lt;bugün&gt;"}));
    for (const LoopbackProvider::Request& r : provider->requests())
        QCOMPARE(r.path, QByteArray("/httppost/requestxml.aspx"));
    // There is one completion box for the whole run, not one for each number.
    QCOMPARE(f->boxes.texts(), QStringList{kSmsCompleted});

    QVERIFY(window.commands().trigger("SmsMetniSil"));
    QVERIFY(child<QPlainTextEdit>(window, "Metin")->toPlainText().isEmpty());
    QVERIFY(window.commands().trigger("TumUyeleriSil"));
    QCOMPARE(f->scalar("select count(*) from TEMPSMS").toInt(), 0);
}

void TestSmsWindows::bulkSendWithoutAccountOrNumber()
{
    f->addMember({.sira = 1, .uyeno = "101", .adi = "Ali", .soyadi = "Kaya", .ceptel = "5321"});
    Tfrmtoplusms window(*f->tr, connection(), {});
    // With no account stored, the command ends in an error box before anything is posted.
    QVERIFY(window.commands().trigger("TopluSmsGonder"));
    QCOMPARE(f->boxes.texts(), QStringList{kNoSmsAccount});
    QCOMPARE(f->boxes.last().icon, yt::app::Icon::Error);

    // The account is added while the window is open. The second trigger gets past the account
    // check, so the command reads the accounts at each sending and not once at opening.
    f->addAccount(1, "ali", "s3", "B01", "CMFCELL");
    // Unticks everything directly in the table, leaving no number to send to; that is told by a
    // text of its own.
    f->exec("update TEMPSMS set SMS = 'False'");
    f->boxes.clear();
    QVERIFY(window.commands().trigger("TopluSmsGonder"));
    QCOMPARE(f->boxes.texts(), QStringList{kNoSmsNumber});
    // The provider isn't cleared in between, so this covers both attempts.
    QVERIFY(provider->requests().isEmpty());
}

void TestSmsWindows::singleSmsWindowOpensWithTheHandOver()
{
    {
        // A positive last value is a debt: the text is made from the name, the amount and the
        // fixture's day, and the empty prepared text plays no part. The inner block destroys this
        // window before the next one is built.
        Tfrmteksms window(*f->tr, connection(), {"5321112233", "Ali", "Kaya", "", 1234.5}, "1");
        QCOMPARE(child<QLineEdit>(window, "Gonderen")->text(), QStringLiteral("Demo Kulübü"));
        QCOMPARE(window.numbers(), QStringList{"5321112233"});
        QCOMPARE(
            child<QPlainTextEdit>(window, "Metin")->toPlainText(),
            QStringLiteral("Sayın Ali Kaya 10.06.2024 tarihi itibariyle 1.234,5 TL  borcunuz bulunmaktadır. "
                           "Bilginize"));
    }
    // A member without a mobile number puts no blank number into the list.
    Tfrmteksms window(*f->tr, connection(), {"  ", "Ali", "", "", -1}, "1");
    QVERIFY(window.numbers().isEmpty());
    auto* typed = child<QLineEdit>(window, "TelefonNumarasi");
    // The blank inside the number is kept as typed. Ekle() empties the box after taking the
    // number, which is why the second call finds nothing to add.
    typeText(typed, "542 1112233");
    window.Ekle();
    window.Ekle(); // an empty box adds nothing
    typeText(typed, "5553334455");
    window.Ekle();
    QCOMPARE(window.numbers(), QStringList({"542 1112233", "5553334455"}));
    QVERIFY(typed->text().isEmpty());

    // The window must be on screen here, or the check at the end that it is hidden would hold
    // without Cikar() doing anything.
    window.show();
    auto* list = child<QListWidget>(window, "Numaralar");
    // Cikar() takes out the selected entry, here the first, and then the window goes from the
    // screen.
    list->item(0)->setSelected(true);
    window.Cikar();
    QCOMPARE(window.numbers(), QStringList{"5553334455"});
    QVERIFY(!window.isVisible());
}

void TestSmsWindows::singleSmsSendsAndTellsFailure()
{
    f->addAccount(1, "ali", "s3", "B01", "CMFCELL");
    // The mode -2 takes the prepared text as it stands, and the number handed over is the first in
    // the list, ahead of the two typed below.
    Tfrmteksms window(*f->tr, connection(), {"5321", "Ali", "", "Toplantı <19:00>", -2}, "1");
    for (const char* number : {"5322", "5323"}) {
        typeText(child<QLineEdit>(window, "TelefonNumarasi"), number);
        window.Ekle();
    }
    QVERIFY(window.commands().trigger("SmsGonder"));
    QCOMPARE(posted(), QStringList({"5321: Toplantı &lt;19:00&gt;", "5322: Toplantı &lt;19:00&gt;",
                                    "5323: Toplantı &lt;19:00&gt;"}));
    QCOMPARE(f->boxes.texts(), QStringList{kSmsCompleted});
    // The provider's answer is shown raw, markup included.
    QCOMPARE(child<QPlainTextEdit>(window, "Sonuc")->toPlainText(), QStringLiteral("<Sonuc>OK</Sonuc>"));

    // A provider that answers an error: the failure is told, not the completion.
    provider->clear();
    provider->setReply({.status = 500, .body = "<Hata/>"});
    f->boxes.clear();
    QVERIFY(window.commands().trigger("SmsGonder"));
    // The numbers stay in the window after a sending, so all three are posted again. A failed post
    // doesn't stop the ones after it, and the failures are summed up in a single box.
    QCOMPARE(provider->requests().size(), 3);
    QCOMPARE(f->boxes.shown().size(), 1);
    QCOMPARE(f->boxes.last().icon, yt::app::Icon::Error);
    QVERIFY(f->boxes.last().text.startsWith("Mesaj Atma İşlemi tamamlanamadı: 3 numaradan 3 tanesine"));

    // Without an account nothing is posted and nothing is shown.
    f->exec("delete from SMSCONNECT");
    provider->clear();
    f->boxes.clear();
    QVERIFY(window.commands().trigger("SmsGonder"));
    QVERIFY(provider->requests().isEmpty());
    QVERIFY(f->boxes.shown().isEmpty());
}

void TestSmsWindows::expiryListPreparesTheReminder()
{
    f->addAccount(1, "ali", "s3", "B01", "CMFCELL");
    // The end dates are reckoned from the fixture's day, so the remaining days are the same on
    // each run.
    const QDate today = f->clock.today();
    f->addMember({.sira = 1, .adi = "Ali", .soyadi = "Kaya", .ceptel = "5321", .bittar = today.addDays(10)});
    // Two years further on but on the same day and month as the first member's date, so this one
    // also counts as 10 days.
    f->addMember({.sira = 2,
                  .adi = "Ayşe",
                  .soyadi = "Öz",
                  .ceptel = "5322",
                  .bittar = today.addYears(2).addDays(10)});
    f->addMember(
        {.sira = 3, .adi = "Can", .soyadi = "Er", .ceptel = "5323", .bittar = today, .evcep = "212"});
    // An end date of yesterday keeps this member out of the list, and the next one is left out for
    // having no date at all.
    f->addMember(
        {.sira = 4, .adi = "Geçmiş", .soyadi = "Üye", .ceptel = "5324", .bittar = today.addDays(-1)});
    f->addMember({.sira = 5, .adi = "Tarihsiz", .soyadi = "Üye", .ceptel = "5325"});

    QStringList handedOver;
    SmsDogumHandOver handOver;
    handOver.setting = [](const QString& column) {
        return column == "UNVANI" ? QString("Demo Kulübü") : QString();
    };
    // Plays the part of the program: it notes what was handed over, then sends it through a real
    // single-SMS window. That window lives only as long as this call. The references to handedOver
    // and f are valid because the expiry window is used within this test only.
    handOver.tekSms = [&](const QString& metin, const QString& ad, const QString& tel) {
        handedOver << metin << ad << tel;
        // As the program opens it: the text in SmsMetin with the mode -2.
        Tfrmteksms single(*f->tr, connection(), {tel, ad, "", metin, -2}, "1");
        single.SmsGonder();
    };
    Tfrmsmsdogum window(*f->tr, handOver);
    window.show();
    auto* grid = child<yt::ui::DataGrid>(window, "grid");
    const int days = grid->gridModel()->fields().column("KALANGUN");
    const int phone = grid->gridModel()->fields().column("EVCEP");
    QStringList shown;
    for (int row = 0; row < window.members().fetchedRows(); ++row)
        shown << grid->view()->model()->index(row, days).data().toString();
    // The rows are ordered by the days left, not by member number: Can with 0 days comes first.
    // The cells show the finished label instead of the bare number.
    QCOMPARE(shown, QStringList({"Üyelik Bitiş Tarihine 0 Gün Kaldı", "Üyelik Bitiş Tarihine 10 Gün Kaldı",
                                 "Üyelik Bitiş Tarihine 10 Gün Kaldı"}));
    QCOMPARE(grid->view()->model()->index(0, phone).data().toString(), QStringLiteral("212"));

    // Moves from Can to Ali. The label, the prepared text and the mobile number must all follow
    // the current row.
    QVERIFY(window.commands().trigger("SonrakiKayit"));
    QCOMPARE(child<QLabel>(window, "Durum")->text(), QStringLiteral("Üyelik Bitiş Tarihine 10 Gün Kaldı"));
    auto* text = child<QPlainTextEdit>(window, "Metin");
    QCOMPARE(text->toPlainText(),
             QStringLiteral("Sayın Ali Kaya üyelik bitiş tarihinize 10 gün kaldı. Bilginize. Demo Kulübü"));
    QCOMPARE(child<QLineEdit>(window, "CEPTEL")->text(), QStringLiteral("5321"));

    // Without this the typed words would go in wherever the cursor stands, and not at the end of
    // the prepared text.
    text->moveCursor(QTextCursor::End);
    typeText(text, " Yenileyiniz.");
    QVERIFY(window.commands().trigger("SmsiGonder"));
    const QString edited =
        "Sayın Ali Kaya üyelik bitiş tarihinize 10 gün kaldı. Bilginize. Demo Kulübü Yenileyiniz.";
    // What is handed over is the text as edited in the box, with the first name and the mobile
    // number; the surname isn't passed on.
    QCOMPARE(handedOver, QStringList({edited, "Ali", "5321"}));
    QCOMPARE(posted(), QStringList{"5321: " + edited});
    QCOMPARE(f->boxes.texts(), QStringList{kSmsCompleted});
}

QTEST_MAIN(TestSmsWindows)
#include "tst_smswindows.moc"
