// The accrual window on a small fixture: the statement rebuilt when it opens, the runs and "Temizle"
// through its commands, the statement, warning letter and payment plan, their e-mails through a fake mail
// tool, and the amount the SMS window is opened with.
#include "cardholders/cardholderfixture.h"
#include "cardholders/reportprobe.h"

#include "finance/unttahakkuk.h"
#include "platform/app/launcher.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/dataset.h"
#include "platform/report/preparedreport.h"
#include "platform/report/previewwindow.h"
#include "platform/sys/clock.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/nullabledateedit.h"
#include "support/fakemailtool.h"
#include "support/typing.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include <memory>

using yt::app::Button;

class TestTahakkuk : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_f = std::make_unique<CardholderFixture>();
        m_boxes = std::make_unique<yt::app::ScriptedMessageBackend>();
        m_scope = std::make_unique<yt::app::ScopedMessageBackend>(*m_boxes);
        // The window takes today's date from this clock. With a moving date the number of interest
        // lines, and with it nearly every figure below, would change from month to month.
        m_clock = std::make_unique<yt::sys::FixedClock>(QDateTime(QDate(2023, 3, 15), QTime(10, 0)));
        // The scope puts the fixed clock in place and refers to it, so the clock has to be created
        // first.
        m_clockScope = std::make_unique<yt::sys::ScopedClock>(*m_clock);
        m_f->exec("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, ADI_SOYADI, TEL, EMAIL, FAIZTIPI, FAIZORANI, "
                  "OPSIYONGUN) VALUES (1, 'ÇINAR KOOPERATİFİ', 'KEMAL AKSOY', '0312 555 12 34', "
                  "'yonetim@cinar.org', 'Aylık', 2, 10)");
        m_f->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (1, '1', 'AİDAT')");
        m_f->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (2, '25', 'GECİKME FAİZİ')");
        m_f->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (3, '10', 'NAKİT TAHSİLAT')");
        // Title, bank, account and e-mail are filled for member 1 because the statement prints the
        // first three and the mails are addressed with the last.
        m_f->exec(
            "INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, UNVANI, GRUBU, EVCEP, E_MAIL, BANKA, HESAPNO) "
            "VALUES (1, 1001, 'AYŞE', 'KAYA', 'DR.', 'FİTNESS', '0532 000 11 22', 'ayse@ornek.com', "
            "'ZİRAAT', 'TR12')");
        m_f->exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI) VALUES (2, 1002, 'ALİ', 'DEMİR')");
        // Member 1: a debt in January charged at 10.02 and 10.03, a part payment within the grace days.
        addDebt(1, 1, "2023-01-05", 1000);
        // 1000 - 400 leaves 600; 2 percent of it is 12, and 2 percent of 612 is 12.24.
        addPayment(1, 1, "2023-02-08", 400);
        // Member 2 is there to show that work on member 1 leaves other rows alone. Its 50 of debt
        // grows to a total of 52.
        addDebt(2, 2, "2023-01-05", 50);
        // Commits the base rows and keeps the transaction open for the window and the later
        // statements.
        m_f->tr->commitRetaining();
        m_dm = std::make_unique<OperatorRow>(*m_f->tr);
    }
    void cleanup()
    {
        // The operator row goes before the fixture whose transaction it was built on, and the
        // clock and message scopes are lifted before the next init() replaces the objects they
        // refer to.
        m_dm.reset();
        m_clockScope.reset();
        m_scope.reset();
        m_f.reset();
    }

    // Opening the window rebuilds the member's statement up to today; the grid shows the line amounts
    // under "Kalan" and the member's total in its footer; another member's rows are not touched.
    void openingRebuildsTheStatement()
    {
        // Opening the window for member 2 first creates that member's lines, so there is something
        // the second window could wrongly touch.
        Tfrmtahakkuk other(*m_f->tr, 2, context());
        other.show();
        // The keys are compared and not just the number of rows: lines deleted and written again
        // with new keys would show up too.
        const QVariant otherKeys = m_f->scalar("SELECT LIST(SIRAKOD) FROM TAHAKKUK WHERE KARTID = 2");
        Tfrmtahakkuk w(*m_f->tr, 1, context());
        w.show();
        QCOMPARE(w.findChild<yt::ui::NullableDateEdit*>("tah")->date(), QDate(2023, 3, 15));
        QCOMPARE(w.findChild<QLineEdit*>("ADI")->text(), QStringLiteral("AYŞE"));
        auto* grid = w.findChild<yt::ui::DataGrid*>("grid");
        QStringList kalan;
        for (int row = 0; row < grid->sourceModel()->rowCount(); ++row)
            kalan << grid->value(row, "ISLEMTUR").toString() + u' ' + grid->value(row, "TUTAR").toString();
        // The lines stand in date order: 05.01, 08.02, 10.02 and 10.03.
        QCOMPARE(kalan, (QStringList{"Borç 1000", "Ödenen 400", "Gecikme Faizi 12", "Gecikme Faizi 12.24"}));
        // The footer shows the member's total and not the plain sum of the column, which would add
        // the payment to the debts.
        QCOMPARE(grid->footerText("TUTAR"), QStringLiteral("624,00"));
        QCOMPARE(grid->footerText("FAIZ"), QStringLiteral("24,00 "));
        QCOMPARE(grid->footerText("ODEMETIPI"), QStringLiteral("Toplam"));
        QCOMPARE(w.toplam(), 624.0);
        QCOMPARE(m_f->scalar("SELECT LIST(SIRAKOD) FROM TAHAKKUK WHERE KARTID = 2"), otherKeys);
        // One totals row for each of the two members opened, read as committed data.
        QCOMPARE(m_f->committedScalar("SELECT COUNT(*) FROM DURUM").toInt(), 2);
        // A member with debts is opened without a message; compare memberWithoutDebtsIsTold().
        QVERIFY(m_boxes->shown().isEmpty());
    }

    // The runs take the typed date; a typed text that is no date, or none, stops them with a message and
    // leaves the statement as it was.
    void runsTakeTheTypedDate()
    {
        Tfrmtahakkuk w(*m_f->tr, 1, context());
        w.show();
        auto* tah = w.findChild<yt::ui::NullableDateEdit*>("tah");
        // The field already holds today's date, so it is emptied before the keys are sent.
        tah->lineEdit()->clear();
        typeText(tah->lineEdit(), QStringLiteral("10.02.2023"));
        QVERIFY(w.commands().trigger("TekTahakkuk"));
        // The day of the run is included: the interest of 10.02 is charged and that of 10.03 is
        // not, so 1000 - 400 + 12 = 612 on three lines.
        QCOMPARE(w.toplam(), 612.0);
        QCOMPARE(m_f->committedScalar("SELECT COUNT(*) FROM TAHAKKUK WHERE KARTID = 1").toInt(), 3);

        tah->lineEdit()->clear();
        // February has no 31st, so the text has the form of a date without being one.
        typeText(tah->lineEdit(), QStringLiteral("31.02.2023"));
        QVERIFY(w.commands().trigger("TekTahakkuk"));
        // A count of one also shows that the successful run before it gave no message.
        QCOMPARE(m_boxes->shown().size(), 1);
        QVERIFY2(m_boxes->last().text.contains("Tahakkuk Tarihi"), qPrintable(m_boxes->last().text));
        // The empty field is tried with the other command, so both runs are seen to check the
        // date.
        tah->lineEdit()->clear();
        QVERIFY(w.commands().trigger("TopluTahakkuk"));
        QCOMPARE(m_boxes->last().text, QStringLiteral("Lütfen Geçerli Bir Tahakkuk Tarihi Giriniz."));
        // The refused runs left the three lines of the 10.02 run in place, and the total below
        // stayed with them.
        QCOMPARE(m_f->committedScalar("SELECT COUNT(*) FROM TAHAKKUK WHERE KARTID = 1").toInt(), 3);
        QCOMPARE(w.toplam(), 612.0);

        // Every card holder's run from the window.
        m_f->exec("INSERT INTO KART (SIRA, CARIKODU, ADI) VALUES (3, 1003, 'YENİ')");
        // Set as a value this time; the typed way in was covered above.
        tah->setDate(QDate(2023, 3, 15));
        QVERIFY(w.commands().trigger("TopluTahakkuk"));
        // Member 2's window was not opened in this test, so its 52.00 comes from the common run,
        // and member 3 gets a totals row of 0.00 without having a line. The cast fixes two
        // decimals and the ordered subselect the sequence, so the text can be compared whole.
        QCOMPARE(
            m_f->committedScalar("SELECT LIST(KARTID || ':' || CAST(TOPLAM AS NUMERIC(18, 2)), ' ') FROM "
                                 "(SELECT KARTID, TOPLAM FROM DURUM ORDER BY KARTID)")
                .toString(),
            QStringLiteral("1:624.00 2:52.00 3:0.00"));
    }

    // "Temizle" asks first and takes only this member's lines and totals row.
    void clearAsksAndTakesTheMembersRowsOnly()
    {
        // Gives member 2 lines and a totals row that must survive the clearing.
        Tfrmtahakkuk other(*m_f->tr, 2, context());
        other.show();
        Tfrmtahakkuk w(*m_f->tr, 1, context());
        w.show();
        // The answer is laid down before the command, because the question is asked and answered
        // while the command runs.
        m_boxes->answer(Button::No);
        QVERIFY(w.commands().trigger("Temizle"));
        QCOMPARE(m_f->committedScalar("SELECT COUNT(*) FROM TAHAKKUK WHERE KARTID = 1").toInt(), 4);
        m_boxes->answer(Button::Yes);
        QVERIFY(w.commands().trigger("Temizle"));
        QCOMPARE(m_f->committedScalar("SELECT COUNT(*) FROM TAHAKKUK WHERE KARTID = 1").toInt(), 0);
        // Member 2 keeps the debt and its two interest lines.
        QCOMPARE(m_f->committedScalar("SELECT COUNT(*) FROM TAHAKKUK WHERE KARTID = 2").toInt(), 3);
        QCOMPARE(m_f->committedScalar("SELECT LIST(KARTID) FROM DURUM").toString(), QStringLiteral("2"));
        // The window follows the database: total and lines are empty without reopening it.
        QCOMPARE(w.toplam(), 0.0);
        QCOMPARE(w.lines().fetchedRows(), 0);
    }

    // A card holder without debts gets a statement of its payments and is told it has no debt.
    void memberWithoutDebtsIsTold()
    {
        m_f->exec("INSERT INTO KART (SIRA, CARIKODU, ADI) VALUES (3, 1003, 'YENİ')");
        // The key differs from the one used in init(); the same number also becomes the receipt
        // number.
        addPayment(5, 3, "2023-03-01", 100);
        Tfrmtahakkuk w(*m_f->tr, 3, context());
        w.show();
        QCOMPARE(m_boxes->texts(),
                 QStringList{"Üyenin 15.03.2023 tarihine kadar borç kaydı bulunmamaktadır."});
        // A payment without a debt is a credit, so the total is negative.
        QCOMPARE(w.toplam(), -100.0);
    }

    // The statement: the lines in statement order with their running balance, the totals and the account.
    void statement()
    {
        Tfrmtahakkuk w(*m_f->tr, 1, context());
        w.show();
        // Prepared directly, so the texts can be read without a preview; the command is tried at
        // the end.
        const yt::report::PreparedReport report = w.prepareStatement();
        QCOMPARE(report.pageCount(), 1);
        QCOMPARE(printedBy(report, "dIslem"),
                 (QStringList{"Borç", "Ödenen", "Gecikme Faizi", "Gecikme Faizi"}));
        // The balance after each line: 1000, less 400, then up by the interest to 612 and 624. The
        // last interest line is 12.24, yet the expected balance ends at 624,00.
        QCOMPARE(printedBy(report, "dKalan"), (QStringList{"1.000,00 ", "600,00 ", "612,00 ", "624,00 "}));
        QCOMPARE(printedBy(report, "uAd"), QStringList{"AYŞE KAYA / DR."});
        // The four sums are joined into one list so that a failure shows them side by side: debts,
        // paid, interest and remainder, 1000 - 400 + 24 = 624.
        QCOMPARE((printedBy(report, "fBorc") + printedBy(report, "fOdenen") + printedBy(report, "fFaiz") +
                  printedBy(report, "fKalan")),
                 (QStringList{"1.000,00", "400,00", "24,00", "624,00"}));
        QCOMPARE(printedBy(report, "sBanka"), QStringList{"ZİRAAT / TR12"});
        QCOMPARE(printedBy(report, "unvan"), QStringList{"ÇINAR KOOPERATİFİ"});
        QCOMPARE(printedBy(report, "sYonetim"), QStringList{"KEMAL AKSOY"});
        QCOMPARE(cutTexts(report), QStringList{});
        // The command shows it in the preview.
        QString shown;
        // Notes the title of the preview and closes the dialog at once, so the command returns.
        yt::app::ScopedOpenHook hook([&](QDialog& dialog) {
            if (auto* preview = qobject_cast<yt::report::PreviewWindow*>(&dialog))
                shown = preview->report().title;
            dialog.reject();
        });
        QVERIFY(w.commands().trigger("CariHesapEkstresi"));
        QCOMPARE(shown, QStringLiteral("Cari Hesap Ekstresi"));
    }

    // The warning letter: the debt, penalty and total of the member's totals row, the lines, and the balance
    // of the last line.
    void warningLetter()
    {
        Tfrmtahakkuk w(*m_f->tr, 1, context());
        w.show();
        const yt::report::PreparedReport report = w.prepareLetter();
        QCOMPARE(report.pageCount(), 1);
        QCOMPARE(printedBy(report, "baslik1"), QStringList{"İHTAR İKAZ YAZISI"});
        // The debt in the letter is what remains after payments, 1000 - 400 = 600, with the
        // interest of 24 set apart as the penalty.
        QCOMPARE((printedBy(report, "dAidat") + printedBy(report, "dCeza") + printedBy(report, "dToplam")),
                 (QStringList{"600 TL", "24 TL", "624 TL"}));
        QCOMPARE(printedBy(report, "dMuhatap"), QStringList{"AYŞE KAYA"});
        QCOMPARE(printedBy(report, "dKonu"), QStringList{"Ödemelerin geciktirilmesi."});
        QCOMPARE(printedBy(report, "dToplamBorc"), QStringList{"624,00 "});
        QCOMPARE(printedBy(report, "dIslem").size(), 4);
        QCOMPARE(cutTexts(report), QStringList{});
    }

    // The payment plan lists every debt and payment, and sums what it lists.
    void paymentPlan()
    {
        // Dated after the fixed today, and added before the window opens.
        addDebt(7, 1, "2023-06-05", 1000); // an instalment to come
        Tfrmtahakkuk w(*m_f->tr, 1, context());
        w.show();
        const yt::report::PreparedReport report = w.preparePlan();
        QCOMPARE(report.pageCount(), 1);
        QCOMPARE(printedBy(report, "dbTutar"), (QStringList{"1.000,00", "1.000,00"}));
        QCOMPARE(printedBy(report, "doTutar"), QStringList{"400,00"});
        QCOMPARE(printedBy(report, "doAd"), QStringList{"NAKİT TAHSİLAT"});
        // The coming instalment counts in full: 2000 - 400 + 24 = 1624.
        QCOMPARE((printedBy(report, "fBorc") + printedBy(report, "fOdenen") + printedBy(report, "fFaiz") +
                  printedBy(report, "fKalan")),
                 (QStringList{"2.000,00", "400,00", "24,00", "1.624,00"}));
    }

    // Each e-mail: its subject and text, the member's address, and the report's pictures from a folder of
    // its own (never a file of an earlier message); nothing goes out without lines.
    void mails_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("file");
        QTest::newRow("statement") << "CariHesapMail"
                                   << "Cari Hesap Ekstresi"
                                   << "ÇINAR KOOPERATİFİ Cari Hesap Ekstreniz Ektedir. Bilginize"
                                   << "CariHesap_1.jpg";
        // The blank at the end of the subject belongs to the expected text, since mails() looks
        // for the subject directly followed by "&".
        QTest::newRow("letter") << "IhtarIkazMail"
                                << "İhtar İkaz Yazısı "
                                << "ÇINAR KOOPERATİFİ İhtar İkaz Yazınız Ektedir. Bilginize"
                                << "IHTARIKAZ_1.jpg";
        QTest::newRow("plan") << "OdemePlaniMail"
                              << "Ödeme Planı Listeniz"
                              << "ÇINAR KOOPERATİFİ Ödeme Planı Listeniz Ektedir. Bilginize"
                              << "odeme_1.jpg";
    }
    void mails()
    {
        QFETCH(QString, command);
        QFETCH(QString, subject);
        QFETCH(QString, body);
        QFETCH(QString, file);
        // Created before the command is triggered, so the calls are recorded here and no real mail
        // program is started.
        yt::testsupport::FakeMailTool tool;
        Tfrmtahakkuk w(*m_f->tr, 1, context());
        w.show();
        QVERIFY(w.commands().trigger(command));
        // Sent twice on purpose: the second message must bring a folder of its own.
        QVERIFY(w.commands().trigger(command));
        const QList<QStringList> calls = tool.calls();
        QCOMPARE(calls.size(), 2);
        const QStringList args = calls.first();
        QCOMPARE(args.at(1), QStringLiteral("--attach"));
        const QFileInfo picture(args.at(2));
        QCOMPARE(picture.fileName(), file);
        QVERIFY(picture.exists());
        // The folder holds a member's account data, so neither the group nor other users may read
        // it.
        QCOMPARE(QFileInfo(picture.path()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                 QFile::Permissions());
        QVERIFY(QFileInfo(calls.at(1).at(2)).path() != picture.path());
        // Decoded first, so that the Turkish letters can be compared as plain text.
        const QString uri = QUrl::fromPercentEncoding(args.last().toUtf8());
        QVERIFY2(uri.startsWith("mailto:ayse@ornek.com?"), qPrintable(uri));
        QVERIFY2(uri.contains("subject=" + subject + "&"), qPrintable(uri));
        QVERIFY2(uri.contains(body), qPrintable(uri));
        QVERIFY(m_boxes->shown().isEmpty());

        m_boxes->answer(Button::Yes);
        // Takes the member's accrual lines away, so the next command finds a statement without
        // rows.
        QVERIFY(w.commands().trigger("Temizle"));
        QVERIFY(w.commands().trigger(command));
        // After clearing, the statement and the letter must add no third call and give the
        // message; for the plan no result is compared here.
        if (command != QLatin1String("OdemePlaniMail")) {
            QCOMPARE(tool.calls().size(), 2);
            QCOMPARE(m_boxes->last().text, QStringLiteral("E-posta ile gönderilecek kayıt bulunamadı."));
        }
    }

    // "Sms Gönder" quotes the member's total; a credit or nothing to pay opens it with an empty text.
    void smsAmount_data()
    {
        QTest::addColumn<double>("payment");
        QTest::addColumn<double>("smsBorc");
        QTest::newRow("debt") << 400.0 << 624.0;
        // This payment and the next exceed the debt of 1000, and both expect 0.0 to be handed
        // over, not a negative amount.
        QTest::newRow("credit of exactly 2") << 1026.0 << 0.0;
        QTest::newRow("paid off") << 1024.0 << 0.0;
    }
    void smsAmount()
    {
        QFETCH(double, payment);
        QFETCH(double, smsBorc);
        // Changed before the window is shown, because showing it rebuilds the statement from the
        // payments.
        m_f->exec(QStringLiteral("UPDATE ODEME SET TUTAR = %1 WHERE KARTID = 1").arg(payment));
        QList<double> opened;
        TahakkukContext c = context();
        // Takes the place of the SMS window. The amounts are collected in a list, so a missing or
        // a second call would fail the comparison as well.
        c.openSms = [&](double borc) { opened << borc; };
        Tfrmtahakkuk w(*m_f->tr, 1, c);
        w.show();
        QVERIFY(w.commands().trigger("SmsGonder"));
        QCOMPARE(opened, QList<double>{smsBorc});
    }

private:
    // The second part stays empty; smsAmount() fills in openSms for itself.
    TahakkukContext context() const { return {QStringLiteral("1"), {}}; }
    // Place markers are filled from the lowest number up, so the arg() calls must keep the order
    // of the numbers. %4 occurs twice and sets TUTAR and FIYATI to the same amount. A double is
    // written with six significant digits, enough for amounts such as 1000 but not for 1234567.
    void addDebt(int sira, int member, const char* date, double amount)
    {
        m_f->exec(
            QStringLiteral("INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, TUTAR, FIYATI, PARABIRIMI, ODEMETURU, "
                           "ORAN) VALUES (%1, %2, '%3', %4, %4, 'TL', '1', 2)")
                .arg(sira)
                .arg(member)
                .arg(QLatin1String(date))
                .arg(amount));
    }
    // %1 serves as key and receipt number and %3 as payment and due date, so the two dates of a
    // payment made here are equal.
    void addPayment(int sira, int member, const char* date, double amount)
    {
        m_f->exec(QStringLiteral("INSERT INTO ODEME (SIRA, KARTID, ODEMETARIHI, VADETAR, TUTAR, PARABIRIMI, "
                                 "ODEMETURU, DEKONTNO, MAKBUZNO) VALUES (%1, %2, '%3', '%3', %4, 'TL', '10', "
                                 "'Nakit', %1)")
                      .arg(sira)
                      .arg(member)
                      .arg(QLatin1String(date))
                      .arg(amount));
    }

    std::unique_ptr<CardholderFixture> m_f;
    std::unique_ptr<OperatorRow> m_dm;
    std::unique_ptr<yt::app::ScriptedMessageBackend> m_boxes;
    std::unique_ptr<yt::app::ScopedMessageBackend> m_scope;
    std::unique_ptr<yt::sys::FixedClock> m_clock;
    std::unique_ptr<yt::sys::ScopedClock> m_clockScope;
};

QTEST_MAIN(TestTahakkuk)
#include "tst_tahakkuk.moc"
