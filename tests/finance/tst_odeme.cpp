// The member payment window on a small fixture: a new payment, the amount rule and what "Kaydet" refuses,
// receipt numbers, the bank posting, deletion, instalments, the receipts it prints and the windows it
// opens.
#include "cardholders/cardholderfixture.h"

#include "finance/debtrules.h"
#include "finance/financeerror.h"
#include "finance/untborcislemi.h"
#include "finance/untodeme.h"
#include "platform/app/launcher.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/dataset.h"
#include "platform/report/preparedreport.h"
#include "platform/report/printservice.h"
#include "platform/report/printsink.h"
#include "platform/sys/clock.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/gridmodel.h"

#include <QTest>
#include <QToolButton>

#include <memory>

using State = yt::db::Dataset::State;
using yt::app::Button;
using yt::report::RecordingPrintSink;
using yt::sys::Decimal;

// Drives the member payment window as an operator would, through its dataset and commands, and
// checks the result in the database, the message boxes and the recorded prints. Before each test
// init sets up a fresh database and replaces the message boxes, the clock and the printer, so that
// nothing waits for a user and today is 20 March 2024. Tests get the window from window(), which
// opens it for member 1, and fill its new row with typePayment, while addPayment puts finished
// rows into the table and has to run before the window opens. What the window hands to the rest of
// the program is collected in m_opened and m_handedOver.
class TestOdeme : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_f = std::make_unique<CardholderFixture>();
        // m_boxes is a plain member that lives through the whole run, so messages left by the
        // previous test must go; noWindowWithoutAMember counts them.
        m_boxes.clear();
        m_scope = std::make_unique<yt::app::ScopedMessageBackend>(m_boxes);
        // The clock has to stand before a window is built, since a window for a member without
        // payments takes its dates from it on opening. The time scope refers to *m_clock, as the
        // print scope below refers to *m_prints.
        m_clock = std::make_unique<yt::sys::FixedClock>(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
        m_clockScope = std::make_unique<yt::sys::ScopedClock>(*m_clock);
        m_prints = std::make_unique<RecordingPrintSink>();
        m_printScope = std::make_unique<yt::report::ScopedPrintSink>(*m_prints);
        // This row supplies the rate a new payment starts with, and the name that signs receipts
        // when there is no login name.
        m_f->exec("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, ADI_SOYADI, FAIZORANI) "
                  "VALUES (1, 'ÖRNEK KOOPERATİF', 'KEMAL AKSOY', 3.5)");
        m_f->exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, GRUBU, OZEL_KODU3) "
                  "VALUES (1, 501, 'AYŞE', 'KAYA', 'A BLOK', 'ALTIN')");
        m_f->exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI) VALUES (2, 502, 'ALİ', 'DEMİR')");
        m_f->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (1, '1', 'AİDAT')");
        m_f->exec("INSERT INTO BANKA (SIRA, BANKANO, BANKAAD) VALUES (1, 'B1', 'ZİRAAT BANKASI')");
        m_opened.clear();
        m_handedOver.clear();
    }
    void cleanup()
    {
        // Only the scopes and the fixture are reset here. The clock and the sink stay until the
        // next init replaces them, when no scope refers to them any more.
        m_printScope.reset();
        m_clockScope.reset();
        m_scope.reset();
        m_f.reset();
    }

    // A member without payments: a new one at once, dated and paid today, due the 15th, "Nakit", "TL",
    // "Alacak", the operator's rate rounded (3.5 gives 4) and the next key of the whole table; no receipt
    // number yet.
    void newPaymentForAMemberWithoutPayments()
    {
        // The only row belongs to member 2 and has key 7. Member 1 still counts as having no
        // payments, but the new key must be 8: counting within the member alone would give 1.
        addPayment(7, 2, "1", 50, "2024-01-10");
        auto w = window();
        yt::db::Dataset& p = w->payments();
        QCOMPARE(p.state(), State::Insert);
        QCOMPARE(p.value("SIRA").toInt(), 8);
        QCOMPARE(p.value("KARTID").toInt(), 1);
        QCOMPARE(p.value("ISLEMTAR").toDate(), QDate(2024, 3, 20));
        // The 15th of the current month is taken even though the clock already stands at the 20th,
        // so a due date may lie in the past.
        QCOMPARE(p.value("VADETAR").toDate(), QDate(2024, 3, 15));
        QCOMPARE(p.value("DEKONTNO").toString(), QStringLiteral("Nakit"));
        QCOMPARE(p.value("ISLEMTUR").toString(), QStringLiteral("Nakit"));
        QCOMPARE(p.value("PARABIRIMI").toString(), QStringLiteral("TL"));
        QCOMPARE(p.value("TUR").toString(), QStringLiteral("Alacak"));
        QCOMPARE(p.value("ORAN").toDouble(), 4.0);
        QCOMPARE(p.value("ODEMETARIHI").toDate(), QDate(2024, 3, 20));
        QVERIFY(p.value("MAKBUZNO").isNull());
    }

    // The amount follows price, rate and currency; "Kaydet" stores the payment, says so and commits.
    void amountRuleAndSave()
    {
        auto w = window();
        yt::db::Dataset& p = w->payments();
        // The description arrives in ODEMEADI as soon as the code is set, without saving; the
        // payment date fills AY in the same way below.
        p.setValue("ODEMETURU", QStringLiteral("1"));
        QCOMPARE(p.value("ODEMEADI").toString(), QStringLiteral("AİDAT"));
        p.setValue("ODEMETARIHI", QDate(2024, 3, 18));
        QCOMPARE(p.value("AY").toDate(), QDate(2024, 3, 18));
        p.setValue("FIYATI", 100.0);
        // The currency is set before the rate, so for a moment the row is a dollar payment without
        // a rate. That must be allowed while typing; it is refused only when saving.
        p.setValue("PARABIRIMI", QStringLiteral("$"));
        p.setValue("KUR", 31.25);
        // 100 dollars at a rate of 31.25 make 3125. TUTAR is never set by the test, so the value
        // must come from the rule.
        QCOMPARE(p.value("TUTAR").toDouble(), 3125.0);
        QVERIFY(w->commands().trigger("Kaydet"));
        QCOMPARE(m_boxes.last().text, QStringLiteral("Ödeme Bilgileri Kayıt Edildi"));
        // The columns are joined into one string so that one scalar checks them all. In SQL a null
        // in any of them would make the whole string null and fail the comparison.
        QCOMPARE(
            m_f->committedScalar("SELECT CAST(TUTAR AS NUMERIC(18, 2)) || ' ' || PARABIRIMI || ' ' || KARTID "
                                 "|| ' ' || ODEMETARIHI FROM ODEME")
                .toString(),
            QStringLiteral("3125.00 $ 1 2024-03-18"));
        // The dot is the Turkish thousands separator: the total is three thousand one hundred and
        // twenty-five, shown without decimals.
        QCOMPARE(w->odemeToplami(), QStringLiteral("3.125"));
    }

    // A payment without a price, in another currency without a rate, or without a payment date (it would
    // never lower the member's balance) is not stored.
    void incompletePaymentIsRefused_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QVariant>("price");
        QTest::addColumn<QDate>("paid");
        QTest::addColumn<QString>("message");
        // This variant is a null of type double, meaning a price never entered, which is not the
        // same as a price of 0.
        QTest::newRow("no price") << "TL" << QVariant(QMetaType(QMetaType::Double)) << QDate(2024, 3, 1)
                                  << "Lütfen Ödemenin Fiyatını Giriniz.";
        QTest::newRow("dollar without a rate")
            << "$" << QVariant(100.0) << QDate(2024, 3, 1) << "Lütfen Döviz Kurunu Giriniz.";
        // A default QDate is invalid and stands for an emptied date field; it replaces the date of
        // today that the new row starts with.
        QTest::newRow("no payment date")
            << "TL" << QVariant(100.0) << QDate() << "Lütfen Ödeme Tarihini Giriniz.";
    }
    void incompletePaymentIsRefused()
    {
        QFETCH(QString, currency);
        QFETCH(QVariant, price);
        QFETCH(QDate, paid);
        QFETCH(QString, message);
        auto w = window();
        w->payments().setValue("PARABIRIMI", currency);
        w->payments().setValue("FIYATI", price);
        w->payments().setValue("ODEMETARIHI", paid);
        try {
            // Kaydet is called directly and not through the command, so the exception reaches this
            // test and its message can be compared.
            w->Kaydet();
            QFAIL("stored");
        } catch (const yt::finance::FinanceError& error) {
            QCOMPARE(error.message(), message);
        }
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM ODEME").toInt(), 0);
        // The row is still being inserted, so the values typed so far are kept and the operator
        // can add the missing one and save again.
        QCOMPARE(w->payments().state(), State::Insert);
    }

    // The "Makbuz No" button: one sequence over every payment and income of the table; 1 in an empty one.
    void receiptNumbers_data()
    {
        QTest::addColumn<int>("largest"); // 0: no row
        QTest::addColumn<int>("next");
        QTest::newRow("empty table") << 0 << 1;
        QTest::newRow("after an income's receipt") << 7 << 8;
    }
    void receiptNumbers()
    {
        QFETCH(int, largest);
        QFETCH(int, next);
        // KARTID 0 marks an income and not a member's payment. Its receipt number 7 must still
        // lead to 8 for member 1.
        if (largest > 0)
            m_f->exec(
                QStringLiteral("INSERT INTO ODEME (SIRA, KARTID, MAKBUZNO) VALUES (1, 0, %1)").arg(largest));
        auto w = window();
        // The income already has key 1, so the new payment gets 2 although it is the member's
        // first.
        QCOMPARE(w->payments().value("SIRA").toInt(), largest > 0 ? 2 : 1);
        // As the operator presses the cell's button.
        auto* grid = w->findChild<yt::ui::DataGrid*>("grid");
        // The steps depend on each other: the window has to be on screen, then editing the cell
        // brings up the button, and only then can it be found in the viewport and clicked.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        grid->editField("MAKBUZNO");
        auto* button = grid->view()->viewport()->findChild<QToolButton*>("cellButton");
        QVERIFY(button);
        button->click();
        // The comparison is retried while events are processed, since the number need not be in
        // the row the moment click() returns.
        QTRY_COMPARE(w->payments().value("MAKBUZNO").toInt(), next);
    }

    // "Bankaya Gönderildi": one movement for the payment however often it is pressed, also after the
    // window was closed and opened again; the payment is stored and marked with it.
    void bankPostingOnce()
    {
        {
            // The inner block destroys the first window, so the second one can know of the posting
            // only from the table.
            auto w = window();
            typePayment(*w, 250);
            w->payments().setValue("BANKNO", QStringLiteral("B1"));
            // Kaydet has not been called: the posting itself has to store the new payment first.
            w->BankayaGonder();
            QCOMPARE(m_boxes.last().text, QStringLiteral("Bankaya Yatırıldı"));
            QCOMPARE(w->payments().value("ODEDI").toInt(), 1);
            // ODEDI is already 1 here, so this press must add nothing.
            w->BankayaGonder();
        }
        auto again = window();
        QCOMPARE(again->payments().value("ODEDI").toInt(), 1);
        again->BankayaGonder();
        // Three presses in two windows leave a single movement.
        QCOMPARE(m_f->committedScalar("SELECT COUNT(*) FROM BANKAHAREKET").toInt(), 1);
        // The movement takes its date from the payment (18 March, not the 20th of the clock), its
        // text from the description of the kind and its name from ADI and SOYADI of the member.
        QCOMPARE(
            m_f->committedScalar(
                   "SELECT BANKANO || '|' || ISLEMTIPI || '|' || CAST(BORCTUTAR AS NUMERIC(9, 2)) || '|' || "
                   "ODETAR || '|' || KARTID || '|' || ACIKLAMA || '|' || ADSOYAD || '|' || PARABIRIMI FROM "
                   "BANKAHAREKET")
                .toString(),
            QStringLiteral("B1|Giriş|250.00|2024-03-18|1|AİDAT|AYŞE KAYA|TL"));
        QCOMPARE(m_f->committedScalar("SELECT ODEDI FROM ODEME").toInt(), 1);
    }

    // A bank chosen in the drop-down goes into the payment; one whose number is longer than the payment's
    // column is refused and the payment keeps its bank.
    void bankChosenFromTheList()
    {
        // 'B1234567890' has 11 characters, one more than the 10 that the payment can hold.
        m_f->exec("INSERT INTO BANKA (SIRA, BANKANO, BANKAAD) VALUES (2, 'B1234567890', 'UZUN NUMARALI')");
        auto w = window();
        typePayment(*w, 100);
        w->bankaSecildi(0);
        QCOMPARE(w->payments().value("BANKNO").toString(), QStringLiteral("B1"));
        try {
            // Index 1 is the bank with the long number. The payment already holds B1 from the
            // first choice, so the last line can tell a kept value from one that was cut off or
            // cleared.
            w->bankaSecildi(1);
            QFAIL("not refused");
        } catch (const yt::finance::FinanceError& error) {
            QVERIFY2(error.message().startsWith(QStringLiteral("Banka No en fazla 10 karakter")),
                     qPrintable(error.message()));
        }
        QCOMPARE(w->payments().value("BANKNO").toString(), QStringLiteral("B1"));
    }

    // A payment without a bank is not posted; one that cannot be stored is neither stored nor posted.
    void noPostingWithoutABankOrAStoredPayment()
    {
        auto w = window();
        typePayment(*w, 250);
        // The payment is complete except for its bank; the press returns without an exception and
        // posts nothing.
        w->BankayaGonder();
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM BANKAHAREKET").toInt(), 0);
        w->payments().setValue("BANKNO", QStringLiteral("B1"));
        // Now the bank is there but the payment date is gone, so storing is refused, and the
        // posting that depends on it must not happen either.
        w->payments().setValue("ODEMETARIHI", QDate());
        QVERIFY_THROWS_EXCEPTION(yt::finance::FinanceError, w->BankayaGonder());
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM BANKAHAREKET").toInt(), 0);
        // Zero rows also shows that the first press, without a bank, left no stored payment
        // behind.
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM ODEME").toInt(), 0);
    }

    // "Sil" deletes the chosen payment only: not the other member's row that shares its key.
    void deleteTakesTheChosenRowOnly()
    {
        // Key 1 exists for member 1 and for member 2. A delete by SIRA alone would take the rows
        // of 100 and 300; member and key together take only the first.
        addPayment(1, 1, "1", 100, "2024-01-10");
        addPayment(2, 1, "1", 200, "2024-02-10");
        addPayment(1, 2, "1", 300, "2024-01-10");
        auto w = window();
        w->payments().first();
        // The answer is queued before the command, because the question comes up while the command
        // is running.
        m_boxes.answer(Button::Yes);
        QVERIFY(w->commands().trigger("Sil"));
        // The inner select sorts by amount, so the joined list has a fixed order. 200 of member 1
        // and 300 of member 2 remain.
        QCOMPARE(m_f->committedScalar("SELECT LIST(CAST(TUTAR AS NUMERIC(18, 2)) || '/' || KARTID, ' ') FROM "
                                      "(SELECT TUTAR, KARTID FROM ODEME ORDER BY TUTAR)")
                     .toString(),
                 QStringLiteral("200.00/1 300.00/2"));
        // The total counts the member's own payments and follows the deletion at once; the 300 of
        // the other member is not in it.
        QCOMPARE(w->odemeToplami(), QStringLiteral("200"));
    }

    // "Dağıtım" books the plan as the member's payments, paid on each due date, the plan's payment type in
    // "Ödeme Tipi".
    void instalmentPayments()
    {
        auto w = window();
        // The function takes the place of the plan dialog: it fills the plan and returns true to
        // have it booked. 500 over 2 instalments gives 250 each, and a step of one month from 10
        // April leads to 10 May.
        w->setPlanSource([](yt::finance::InstalmentPlan& plan) {
            plan.count = 2;
            plan.total = Decimal(500);
            plan.firstDue = QDate(2024, 4, 10);
            plan.monthStep = 1;
            plan.kind = QStringLiteral("1");
            plan.paymentType = QStringLiteral("Senet");
            plan.currency = QStringLiteral("TL");
            return true;
        });
        QVERIFY(w->commands().trigger("Dagitim"));
        // "Senet" goes to DEKONTNO while ISLEMTUR keeps "Nakit". The keys are 1 and 2, so the
        // empty new row the window had opened with was not stored among them.
        QCOMPARE(
            m_f->committedScalar(
                   "SELECT LIST(S, ' ') FROM (SELECT SIRA || ':' || ODEMETARIHI || ':' || DEKONTNO || ':' || "
                   "ISLEMTUR || ':' || TUR || ':' || CAST(TUTAR AS NUMERIC(9, 2)) AS S FROM ODEME ORDER BY "
                   "SIRA)")
                .toString(),
            QStringLiteral("1:2024-04-10:Senet:Nakit:Alacak:250.00 2:2024-05-10:Senet:Nakit:Alacak:250.00"));
        // The window itself must show the booked rows, not just the table.
        QCOMPARE(w->payments().fetchedRows(), 2);
    }

    // The receipts printed from the window: the payment stored first, the month of its payment date and
    // the signer set once per print, whatever was printed before.
    void directReceipts_data()
    {
        // The memo column holds a name without its copy number; the test adds 1, 2 and so on for
        // each copy.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("copies");
        QTest::newRow("1 li title") << "MakbuzBas1"
                                    << "baslik"
                                    << "TAHSİLAT MAKBUZU" << 2;
        // The layouts write the same 1250.5 differently: "1.250,5" here, "1250,5" in the sentence
        // of "özel 2" and "1.250,50" where two decimals are fixed.
        QTest::newRow("1 li sentence") << "MakbuzBas1"
                                       << "cumle"
                                       << "Yukarda Yazılı 1.250,5 TL AİDAT borcuna mahsuben aldım." << 2;
        QTest::newRow("1 li member") << "MakbuzBas1"
                                     << "uyeNo"
                                     << ": 501" << 2;
        QTest::newRow("3 li title") << "MakbuzBas3Dogrudan"
                                    << "baslik"
                                    << "ÖDEME MAKBUZU" << 3;
        QTest::newRow("3 li sentence")
            << "MakbuzBas3Dogrudan"
            << "cumle"
            << "Yukarda Yazılı 1.250,5 TL AİDAT ÖRNEK KOOPERATİF' na borcuma mahsuben aldım." << 3;
        QTest::newRow("özel 2 title") << "MakbuzBas2Ozel2"
                                      << "baslik"
                                      << "AİDAT MAKBUZU" << 2;
        // The sentence carries 20.03.2024, the day of the clock, although the payment itself is
        // dated the 18th.
        QTest::newRow("özel 2 sentence")
            << "MakbuzBas2Ozel2"
            << "cumle"
            << "Sayın AYŞE KAYA' dan 20.03.2024 Tarihinde AİDAT bedeli olarak 1250,5 TL alınmıştır." << 2;
        QTest::newRow("özel amount") << "MakbuzBasOzel"
                                     << "tutar"
                                     << "1.250,50 TL" << 2;
        QTest::newRow("english 1") << "MakbuzBasIngilizce1"
                                   << "baslik"
                                   << "PAYMENT RECİPT" << 2;
        QTest::newRow("english 2")
            << "MakbuzBasIngilizce2"
            << "cumle"
            << "I HAVE RECİEVED AMOUNT FROM MR 1.250,50 TL HİS/HER MAİNTENENCE FEE FOR MONTH ON DATE" << 2;
    }
    void directReceipts()
    {
        QFETCH(QString, command);
        QFETCH(QString, memo);
        QFETCH(QString, text);
        QFETCH(int, copies);
        auto w = window();
        typePayment(*w, 1250.5);
        QVERIFY(w->commands().trigger(command));
        // The second print meets a payment that is already stored: there must still be one row,
        // and both prints must carry the same texts.
        QVERIFY(w->commands().trigger(command));
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM ODEME").toInt(), 1);
        QCOMPARE(int(m_prints->prints().size()), 2);
        for (const yt::report::PreparedReport& print : m_prints->prints()) {
            for (int copy = 1; copy <= copies; ++copy) {
                QCOMPARE(RecordingPrintSink::memoText(print, memo + QString::number(copy)), text);
                // The month comes from the payment date, 18 March.
                QCOMPARE(RecordingPrintSink::memoText(print, QStringLiteral("ay%1").arg(copy)),
                         QStringLiteral("Mart Ayı"));
            }
            // The month memo after the last copy is empty: for a layout of two copies ay3 has no
            // text, so no further copy is filled.
            QCOMPARE(RecordingPrintSink::memoText(print, QStringLiteral("ay%1").arg(copies + 1)), QString());
        }
    }

    // The signer: the login name, else the chosen operator's ADI_SOYADI; the English receipt 2 has none.
    void receiptSigner_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("signer");
        QTest::newRow("login name") << "kasiyer"
                                    << "kasiyer";
        QTest::newRow("no login") << ""
                                  << "KEMAL AKSOY";
    }
    void receiptSigner()
    {
        QFETCH(QString, login);
        QFETCH(QString, signer);
        auto w = window(login);
        typePayment(*w, 100);
        // Both receipts come from one window, so the signer set for the first is already known
        // when the second, which must not show it, is printed.
        w->MakbuzBas(Tfrmodeme::Receipt::BirLi);
        w->MakbuzBas(Tfrmodeme::Receipt::Ingilizce2);
        QCOMPARE(int(m_prints->prints().size()), 2);
        const yt::report::PreparedReport& first = m_prints->prints().front();
        QCOMPARE(RecordingPrintSink::memoText(first, "imza1"), signer);
        QCOMPARE(RecordingPrintSink::memoText(first, "imza2"), signer);
        // The name appears exactly twice on the page, once for each copy; a third hit would mean
        // that it also got into another memo.
        QCOMPARE(RecordingPrintSink::texts(first.pages.front()).count(signer), 2);
        QCOMPARE(RecordingPrintSink::texts(m_prints->prints().back().pages.front()).count(signer), 0);
    }

    // A payment of a kind that is not defined prints no receipt.
    void undefinedKindPrintsNothing()
    {
        auto w = window();
        typePayment(*w, 100);
        // The code is changed after typePayment, as "99" has no row in TURTANIM.
        w->payments().setValue("ODEMETURU", QStringLiteral("99"));
        QVERIFY(w->commands().trigger("MakbuzBas1"));
        // Storing comes before printing, so the payment is in the table with its undefined code
        // even though no receipt follows.
        QCOMPARE(m_f->scalar("SELECT ODEMETURU FROM ODEME").toString(), QStringLiteral("99"));
        QCOMPARE(int(m_prints->prints().size()), 0);
    }

    // The receipts of other windows hand over the layout and the payment's member and open the window by
    // its name; each is enabled exactly when the program offers its window.
    void receiptWindows_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("raporTipi"); // -1: not handed over
        QTest::newRow("2 li") << "MakbuzBas2"
                              << "Tfrmrapormakbuz" << 2;
        // The number handed over is the layout of the receipt window and not the number of copies:
        // layout 1 prints three copies and layout 2 prints two.
        QTest::newRow("3 li") << "MakbuzBas3"
                              << "Tfrmrapormakbuz" << 1;
        QTest::newRow("collective") << "TopluMakbuz"
                                    << "Tfrmrapormakbuz" << 3;
        QTest::newRow("2 li özel") << "MakbuzBas2Ozel"
                                   << "Tfrmrapormakbuz" << 4;
        QTest::newRow("accrual receipt") << "TahakkukMakbuzu"
                                         << "Tfrmtahakkukmakbuzu" << -1;
    }
    void receiptWindows()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(int, raporTipi);
        // Both members have a payment, so the "/1" expected at the end shows that the member
        // handed over is the one of this window.
        addPayment(1, 1, "1", 100, "2024-01-10");
        addPayment(2, 2, "1", 100, "2024-01-10");
        {
            // The local variable named window hides the method, hence this->. An empty list offers
            // no window, so the command has to be disabled.
            auto none = this->window(QString(), QStringList{});
            QVERIFY(!none->commands().isEnabled(command));
        }
        // Only the window of this row is offered, and that alone must enable the command.
        auto w = this->window(QString(), QStringList{window});
        QVERIFY(w->commands().isEnabled(command));
        QVERIFY(w->commands().isMenu("MakbuzBas"));
        QVERIFY(w->commands().menuItems("MakbuzBas").contains(command));
        QVERIFY(w->commands().trigger(command));
        QCOMPARE(m_opened, QStringList{window});
        // The text is layout and member key, such as "2/1". The accrual receipt hands over no
        // layout and gives "-1/1".
        QCOMPARE(m_handedOver, QStringList{QStringLiteral("%1/1").arg(raporTipi)});
    }

    // "Borçlar" opens the member's debt window.
    void debtsOfTheMember()
    {
        auto w = window();
        // 0 stays if no window opens or if another kind of window does, since the cast then gives
        // null; both cases fail the last comparison.
        int member = 0;
        yt::app::ScopedOpenHook hook([&](QDialog& opened) {
            if (auto* debts = qobject_cast<Tfrmborcislemi*>(&opened))
                member = debts->member();
            opened.close();
        });
        QVERIFY(w->commands().trigger("Borclar"));
        QCOMPARE(member, 1);
    }

    // The key of the active member arrives as text, so it can be empty, not a number, or a number
    // without a KART row; init creates only 1 and 2.
    void noWindowWithoutAMember_data()
    {
        QTest::addColumn<QString>("aktifKartSira");
        QTest::newRow("unset") << "";
        QTest::newRow("not a number") << "x1";
        QTest::newRow("unknown") << "42";
    }
    void noWindowWithoutAMember()
    {
        QFETCH(QString, aktifKartSira);
        // The factory answers each of these with a null pointer and one message, so a caller has
        // to test the pointer before using the window.
        QCOMPARE(Tfrmodeme::create(*m_f->tr, aktifKartSira, context(QString(), {})), nullptr);
        QCOMPARE(m_boxes.shown().size(), 1);
    }

private:
    // Stands in for the program around the window. The callbacks write to the lists of this test
    // object, which outlives the windows; "1" is the BLGLKODU inserted by init.
    OdemeContext context(const QString& login, const QStringList& offered)
    {
        OdemeContext c;
        c.aktifKoopKodu = QStringLiteral("1");
        c.kullaniciKodu = login;
        c.handOver = [this](std::optional<int> raporTipi, int kartId) {
            m_handedOver << QStringLiteral("%1/%2").arg(raporTipi.value_or(-1)).arg(kartId);
        };
        // The list is captured by value, because the callback stays with the window after the
        // reference passed in is gone.
        c.hasWindow = [offered](const QString& window) { return offered.contains(window); };
        c.openWindow = [this](const QString& window) { m_opened << window; };
        return c;
    }
    // The window is already shown when it is returned, for member 1 and by default without a login
    // name and without offered windows. Rows the window should load must be inserted before this
    // call.
    std::unique_ptr<Tfrmodeme> window(const QString& login = QString(), const QStringList& offered = {})
    {
        auto w = std::make_unique<Tfrmodeme>(*m_f->tr, 1, context(login, offered));
        w->show();
        return w;
    }
    // A payment of kind "1" paid on 18 March, as typed into the new row.
    static void typePayment(Tfrmodeme& w, double amount)
    {
        yt::db::Dataset& p = w.payments();
        p.setValue("ODEMETURU", QStringLiteral("1"));
        p.setValue("ODEMETARIHI", QDate(2024, 3, 18));
        p.setValue("FIYATI", amount);
    }
    // %4 and %5 stand twice in the statement, and arg fills both places: price and amount are
    // equal, as are the payment date and the booking date. Keys are passed in by the caller, so a
    // test can give two members the same one.
    void addPayment(int sira, int member, const char* kind, double amount, const char* date)
    {
        m_f->exec(
            QStringLiteral("INSERT INTO ODEME (SIRA, KARTID, ODEMETURU, TUTAR, FIYATI, PARABIRIMI, "
                           "ODEMETARIHI, ISLEMTAR, TUR, DEKONTNO) VALUES (%1, %2, '%3', %4, %4, 'TL', '%5', "
                           "'%5', 'Alacak', 'Nakit')")
                .arg(sira)
                .arg(member)
                .arg(QLatin1String(kind))
                .arg(amount)
                .arg(QLatin1String(date)));
    }

    // Each scope is declared after the object it refers to, so on destruction the scopes end
    // first.
    std::unique_ptr<CardholderFixture> m_f;
    yt::app::ScriptedMessageBackend m_boxes;
    std::unique_ptr<yt::app::ScopedMessageBackend> m_scope;
    std::unique_ptr<yt::sys::FixedClock> m_clock;
    std::unique_ptr<yt::sys::ScopedClock> m_clockScope;
    std::unique_ptr<RecordingPrintSink> m_prints;
    std::unique_ptr<yt::report::ScopedPrintSink> m_printScope;
    QStringList m_opened;
    QStringList m_handedOver;
};

QTEST_MAIN(TestOdeme)
#include "tst_odeme.moc"
