// The accrual receipt and the accrual report selection on the lines of one run: what they select, print
// and sum.
#include "cardholders/cardholderfixture.h"
#include "cardholders/reportprobe.h"

#include "finance/accrualstore.h"
#include "finance/untraportahakkuk.h"
#include "finance/unttahakkukmakbuzu.h"
#include "platform/app/launcher.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/report/preparedreport.h"
#include "platform/report/previewwindow.h"
#include "platform/report/printservice.h"
#include "platform/report/printsink.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/nullabledateedit.h"

#include <QTest>

#include <memory>

// Builds a small cooperative of three members, runs one accrual to 15.03.2023 and compares the
// texts of the printed and prepared reports with the figures that run gives. The run leaves
// balances of 624 for member 1, 52 for member 2 and -80 for member 3, and the data tables below
// are built on them, so a change to the rows in init() moves expectations in several tests. The
// receipt tests read the print job from a recording sink, selection() reads the prepared report
// without a preview, and reportAndClose() watches the preview through a dialog hook.
class TestRaporTahakkuk : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and again for each data row, so no row sees what
    // an earlier one changed.
    void init()
    {
        m_f = std::make_unique<CardholderFixture>();
        m_boxes = std::make_unique<yt::app::ScriptedMessageBackend>();
        // The scope is built on the scripted backend, so the backend has to exist first and
        // outlive it.
        m_scope = std::make_unique<yt::app::ScopedMessageBackend>(*m_boxes);
        // These settings give the expected interest: 2 percent a month with 10 grace days. Member
        // 1's unpaid 600 brings 12,00, and the 612 that follows brings 12,24.
        m_f->exec("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, ADI_SOYADI, FAIZTIPI, FAIZORANI, OPSIYONGUN) "
                  "VALUES (1, 'ÇINAR KOOPERATİFİ', 'KEMAL AKSOY', 'Aylık', 2, 10)");
        // BORC and ODEME name their kind in ODEMETURU by the TURAD text, not by SIRA: the debts
        // below use '1' and the payments '10'.
        m_f->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (1, '1', 'AİDAT')");
        m_f->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (2, '25', 'GECİKME FAİZİ')");
        m_f->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (3, '10', 'NAKİT TAHSİLAT')");
        m_f->exec(
            "INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, GRUBU, OZEL_KODU3) VALUES (1, 1001, 'AYŞE', "
            "'KAYA', 'FİTNESS', 'ALTIN')");
        m_f->exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI) VALUES (2, 1002, 'ALİ', 'DEMİR')");
        m_f->exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI) VALUES (3, 1003, 'VELİ', 'ŞEN')");
        m_f->exec("INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, TUTAR, PARABIRIMI, ODEMETURU, ORAN) VALUES "
                  "(1, 1, '2023-01-05', 1000, 'TL', '1', 2)");
        m_f->exec("INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, TUTAR, PARABIRIMI, ODEMETURU, ORAN) VALUES "
                  "(2, 2, '2023-01-05', 50, 'TL', '1', 2)");
        // Paid on 08.02, before the first interest line of 10.02, so that interest is taken on 600
        // and not on the full 1000.
        m_f->exec(
            "INSERT INTO ODEME (SIRA, KARTID, ODEMETARIHI, VADETAR, TUTAR, PARABIRIMI, ODEMETURU, MAKBUZNO) "
            "VALUES (1, 1, '2023-02-08', '2023-02-08', 400, 'TL', '10', 17)");
        // Member 3 has a payment and no debt, which gives the reports a balance below zero.
        m_f->exec(
            "INSERT INTO ODEME (SIRA, KARTID, ODEMETARIHI, VADETAR, TUTAR, PARABIRIMI, ODEMETURU, MAKBUZNO) "
            "VALUES (2, 3, '2023-02-01', '2023-02-01', 80, 'TL', '10', 18)");
        // The run reads the rows inserted above, so it has to come after them; the reports in the
        // tests work on its result.
        yt::finance::AccrualStore(*m_f->tr, QStringLiteral("1")).runAll(QDate(2023, 3, 15));
        m_dm = std::make_unique<OperatorRow>(*m_f->tr);
    }
    void cleanup()
    {
        // Taken down against the order of construction: the operator row was built on the
        // fixture's transaction and so goes before the fixture.
        m_dm.reset();
        m_scope.reset();
        m_f.reset();
    }

    // The receipt: the member's payment and interest lines (of the range when both dates are given) by
    // kind name, in two copies, with the sum of each currency and the signer; printed at once.
    void receipt_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("sentence");
        // The amounts follow the kind name, so interest (Gecikme Faizi) stands before the payment
        // (Ödenen). The sentence sums the lines: 12,00 + 12,24 + 400,00 = 424,24.
        QTest::newRow("all lines") << QDate() << QDate() << QStringList{"12,00", "12,24", "400,00"}
                                   << "Yukarda Yazılı 424,24 TL,  borcuma mahsuben ödedim.";
        QTest::newRow("one date only: all lines")
            << QDate(2023, 2, 1) << QDate() << QStringList{"12,00", "12,24", "400,00"}
            << "Yukarda Yazılı 424,24 TL,  borcuma mahsuben ödedim.";
        // The second interest line is dated 10.03 and falls out of the range, which leaves 12,00 +
        // 400,00 = 412,00.
        QTest::newRow("February") << QDate(2023, 2, 1) << QDate(2023, 2, 28) << QStringList{"12,00", "400,00"}
                                  << "Yukarda Yazılı 412,00 TL,  borcuma mahsuben ödedim.";
    }
    void receipt()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, amounts);
        QFETCH(QString, sentence);
        yt::report::RecordingPrintSink sink;
        // While this scope lives, print jobs go to the sink, where the test can read them.
        yt::report::ScopedPrintSink scoped(sink);
        Tfrmtahakkukmakbuzu w(*m_f->tr, 1, QStringLiteral("kasiyer"));
        w.show();
        // A null date from the data row leaves the field empty, which is how the rows without a
        // full range are set up.
        w.findChild<yt::ui::NullableDateEdit*>("tarih1")->setDate(from);
        w.findChild<yt::ui::NullableDateEdit*>("tarih2")->setDate(to);
        QVERIFY(w.commands().trigger("RaporAl"));
        // QCOMPARE leaves the function when it fails, so front() below is not reached with an
        // empty list.
        QCOMPARE(sink.prints().size(), size_t(1));
        const yt::report::PreparedReport& receipt = sink.prints().front();
        QCOMPARE(receipt.pageCount(), 1);
        QCOMPARE(printedBy(receipt, "sTutar1"), amounts);
        QCOMPARE(printedBy(receipt, "sTutar2"), amounts);
        // The extra parentheses keep the preprocessor from splitting the braced list at its comma
        // into further macro arguments.
        QCOMPARE(printedBy(receipt, "cumle1") + printedBy(receipt, "cumle2"),
                 (QStringList{sentence, sentence}));
        QCOMPARE(printedBy(receipt, "imza2"), QStringList{"kasiyer"});
        QCOMPARE(printedBy(receipt, "dProgram1"), QStringList{"FİTNESS"});
        QVERIFY(!w.isVisible());
    }

    // A member without payment or interest lines gets no receipt.
    void noReceiptWithoutLines()
    {
        yt::report::RecordingPrintSink sink;
        yt::report::ScopedPrintSink scoped(sink);
        Tfrmtahakkukmakbuzu w(*m_f->tr, 2, QString());
        w.show();
        // Member 2 does have interest lines, on 10.02 and 10.03. The range lies between them, so
        // it is the dates that leave nothing to print.
        w.findChild<yt::ui::NullableDateEdit*>("tarih1")->setDate(QDate(2023, 3, 1));
        w.findChild<yt::ui::NullableDateEdit*>("tarih2")->setDate(QDate(2023, 3, 5));
        QVERIFY(w.commands().trigger("RaporAl"));
        QVERIFY(sink.prints().empty());
    }

    // Each kind of the report selection, narrowed by the member range (a range with one end is no filter).
    void selection_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("memberFrom");
        QTest::addColumn<QString>("memberTo");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QStringList>("printed");
        // 50 of debt and two interest lines make 52,00 for member 2; member 3's credit is listed
        // as a negative balance.
        QTest::newRow("1 totals of each member") << 1 << ""
                                                 << ""
                                                 << "gKalan" << QStringList{"624,00", "52,00", "-80,00"};
        QTest::newRow("1 a range of members") << 1 << "1002"
                                              << "1003"
                                              << "gKalan" << QStringList{"52,00", "-80,00"};
        QTest::newRow("1 one end only") << 1 << "1002"
                                        << ""
                                        << "gKalan" << QStringList{"624,00", "52,00", "-80,00"};
        // Kind 4 lists member 1's single lines: the debt, the payment and the two interest
        // charges.
        QTest::newRow("4 lines without totals")
            << 4 << "1001"
            << "1001"
            << "dIslem" << QStringList{"Borç", "Ödenen", "Gecikme Faizi", "Gecikme Faizi"};
        QTest::newRow("2 every member") << 2 << ""
                                        << ""
                                        << "dKalan" << QStringList{"624,00", "52,00", "-80,00"};
        // The credit is counted in the sum: 624 + 52 - 80 = 596.
        QTest::newRow("2 sums") << 2 << ""
                                << ""
                                << "sKalan" << QStringList{"596,00"};
        // The same balances as kind 2, without member 3, whose balance is below zero.
        QTest::newRow("3 those that owe") << 3 << ""
                                          << ""
                                          << "dKalan" << QStringList{"624,00", "52,00"};
    }
    void selection()
    {
        QFETCH(int, kind);
        QFETCH(QString, memberFrom);
        QFETCH(QString, memberTo);
        QFETCH(QString, memo);
        QFETCH(QStringList, printed);
        Tfrmraportahakkuk w(*m_f->tr, kind);
        w.show();
        w.findChild<yt::ui::DefinitionCombo*>("uyeNo1")->setValue(memberFrom);
        w.findChild<yt::ui::DefinitionCombo*>("uyeNo2")->setValue(memberTo);
        const yt::report::PreparedReport report = w.prepareReport();
        QCOMPARE(printedBy(report, memo), printed);
        // No text may be cut off by the space its field has on the page.
        QCOMPARE(cutTexts(report), QStringList{});
    }

    // "Rapor Al" shows the list and closes the window; a kind the window does not have shows none.
    void reportAndClose()
    {
        QStringList shown;
        yt::app::ScopedOpenHook hook([&](QDialog& dialog) {
            if (auto* preview = qobject_cast<yt::report::PreviewWindow*>(&dialog))
                shown << preview->report().title;
            // Rejecting the dialog ends it at once, so the test does not wait for a user.
            dialog.reject();
        });
        // Kind 1 is one the window has and 7 is not. Both windows must close, yet one title is
        // expected in the end.
        for (int kind : {1, 7}) {
            Tfrmraportahakkuk w(*m_f->tr, kind);
            w.show();
            QVERIFY(w.commands().trigger("RaporAl"));
            QVERIFY(!w.isVisible());
        }
        QCOMPARE(shown, QStringList{"BORÇ ALACAK TAHAKKUK LİSTESİ"});
    }

private:
    // Members are destroyed from the last to the first, so the message scope goes before its
    // backend and the operator row before the fixture, even if cleanup() did not run.
    std::unique_ptr<CardholderFixture> m_f;
    std::unique_ptr<OperatorRow> m_dm;
    std::unique_ptr<yt::app::ScriptedMessageBackend> m_boxes;
    std::unique_ptr<yt::app::ScopedMessageBackend> m_scope;
};

QTEST_MAIN(TestRaporTahakkuk)
#include "tst_raportahakkuk.moc"
