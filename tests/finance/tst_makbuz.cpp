// The receipt window and the payment list report: their queries from the fields, the receipts of each
// layout from the print sink, and the list with its total.
#include "cardholders/cardholderfixture.h"
#include "cardholders/reportprobe.h"

#include "finance/paymentreport.h"
#include "finance/untrapormakbuz.h"
#include "finance/untraporodeme.h"
#include "platform/app/launcher.h"
#include "platform/db/dataset.h"
#include "platform/report/preparedreport.h"
#include "platform/report/printservice.h"
#include "platform/report/printsink.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/definitioncombo.h"

#include <QComboBox>
#include <QTest>

#include <memory>

using yt::finance::PaymentListFields;
using yt::finance::ReceiptFields;
using yt::report::RecordingPrintSink;

// Checks the payment list and the member receipts at three levels: the SQL built from the filter
// fields, the prepared report read back memo by memo, and the "RaporAl" command of a shown window.
// QtTest runs init and cleanup around each test function and each of its data rows, so a row
// starts with its own filled database and an empty print sink. Receipts started by the command are
// read from that sink, while the list is read from prepareReport and its preview is caught by an
// open hook. The metatype lets the filter struct be a data column.
Q_DECLARE_METATYPE(PaymentListFields)

class TestMakbuz : public QObject
{
    Q_OBJECT

private slots:
    // The sink is installed through a scope, so what the receipt window prints during a test lands
    // in m_prints. The rows are filled in here because the tests build their windows on this
    // transaction straight away.
    void init()
    {
        m_f = std::make_unique<CardholderFixture>();
        fill(*m_f);
        m_prints = std::make_unique<RecordingPrintSink>();
        m_printScope = std::make_unique<yt::report::ScopedPrintSink>(*m_prints);
    }
    void cleanup()
    {
        // The scope refers to *m_prints, so it has to end here, before the next init replaces the
        // sink object.
        m_printScope.reset();
        m_f.reset();
    }

    // Each filled field narrows the payments, a range only with both ends; the programme is matched as
    // the chosen text, its wildcards taken as text; every value is bound.
    void listQuery_data()
    {
        QTest::addColumn<PaymentListFields>("fields");
        QTest::addColumn<QStringList>("conditions");
        QTest::addColumn<QVariantList>("bound");
        QTest::newRow("nothing filled") << PaymentListFields{} << QStringList{} << QVariantList{};
        QTest::newRow("member range")
            << PaymentListFields{.memberFrom = "501", .memberTo = "502"}
            << QStringList{"K.CARIKODU BETWEEN :F1 AND :F2"} << QVariantList{"501", "502"};
        QTest::newRow("payment dates")
            << PaymentListFields{.dateFrom = QDate(2024, 1, 1), .dateTo = QDate(2024, 1, 31)}
            << QStringList{"O.ODEMETARIHI BETWEEN :F1 AND :F2"}
            << QVariantList{QDate(2024, 1, 1), QDate(2024, 1, 31)};
        QTest::newRow("programme with wildcards")
            << PaymentListFields{.programme = "%_A\\"} << QStringList{"K.GRUBU LIKE :F1 ESCAPE '\\'"}
            << QVariantList{"\\%\\_A\\\\"};
        QTest::newRow("membership") << PaymentListFields{.membership = "ALTIN"}
                                    << QStringList{"K.OZEL_KODU3 = :F1"} << QVariantList{"ALTIN"};
    }
    void listQuery()
    {
        QFETCH(PaymentListFields, fields);
        QFETCH(QStringList, conditions);
        QFETCH(QVariantList, bound);
        const yt::finance::FilteredSelect q = yt::finance::paymentListQuery(fields);
        for (const QString& condition : conditions)
            QVERIFY2(q.sql.contains(QStringLiteral(" AND (") + condition + QLatin1Char(')')),
                     qPrintable(q.sql));
        // The count catches a surplus condition, which the loop above cannot see; for "nothing
        // filled" the loop does not run at all and this line is the whole check of the SQL.
        QCOMPARE(q.sql.count(QStringLiteral(" AND (")), conditions.size());
        // The order matters: the lower end of a range belongs to :F1 and the upper end to :F2.
        QCOMPARE(q.parameters.values(), bound);
    }

    // The list: the member payments of defined kinds, each once, by member number and date, and their
    // total; the programme filter matches the member's programme as the chosen text.
    void paymentList_data()
    {
        QTest::addColumn<QString>("programme");
        QTest::addColumn<QStringList>("members");
        QTest::addColumn<QString>("total");
        // 0.1 + 0.2 + 1250.7 = 1251.00, so the rows of 999 and 70 in fill stay out, and kind '1',
        // which is defined twice, does not double its payments.
        QTest::newRow("all") << "" << QStringList{"501", "501", "502"} << "1.251,00";
        QTest::newRow("one programme") << "YÜZME" << QStringList{"502"} << "1.250,70";
        // As a wildcard "%" would match the programmes of both members and list everything; as
        // text it matches neither.
        QTest::newRow("a wildcard is text") << "%" << QStringList{} << "";
    }
    void paymentList()
    {
        QFETCH(QString, programme);
        QFETCH(QStringList, members);
        QFETCH(QString, total);
        Tfrmraporodeme w(*m_f->tr, 1, QStringLiteral("1"));
        w.show();
        w.findChild<yt::ui::DefinitionCombo*>("program")->setValue(programme);
        const yt::report::PreparedReport report = w.prepareReport();
        QCOMPARE(printedBy(report, "dUyeNo"), members);
        // An empty list has no pages, so there is no title or total to compare and the total
        // column of that row goes unused.
        if (members.isEmpty()) {
            QCOMPARE(report.pageCount(), 0);
            return;
        }
        QCOMPARE(printedBy(report, "baslik1"), QStringList{"ÜYE ÖDEME LİSTESİ"});
        QCOMPARE(printedBy(report, "unvan"), QStringList{"ÖRNEK KOOPERATİF"});
        QCOMPARE(printedBy(report, "sToplam"), QStringList{total});
    }

    void paymentListKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("previewed");
        QTest::newRow("1") << 1 << true;
        QTest::newRow("2") << 2 << true;
        QTest::newRow("3 has no list") << 3 << false;
    }
    void paymentListKinds()
    {
        QFETCH(int, kind);
        QFETCH(bool, previewed);
        Tfrmraporodeme w(*m_f->tr, kind, QStringLiteral("1"));
        w.show();
        bool shown = false;
        // The hook notes that a window came up and closes it at once, so no user is needed. For
        // kind 3 it must not run, yet the report window still has to end as accepted.
        yt::app::ScopedOpenHook hook([&](QDialog& window) {
            shown = true;
            window.close();
        });
        QVERIFY(w.commands().trigger("RaporAl"));
        QCOMPARE(shown, previewed);
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    // The receipt window opens on the handed-over member in both "Üye No" pickers, which show member
    // numbers and stand for keys; "Rapor Al" prints the member's receipts at once and closes.
    void receiptsOfTheMember_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QStringList>("printed");
        // The January payment has the higher key (2), so January before February shows an order by
        // date and not by key. Reading memo number 3 shows that the third copy is filled too.
        QTest::newRow("1: three copies each")
            << 1 << "odemeTarihi3" << QStringList{": 10.01.2024", ": 10.02.2024"};
        // The sentence writes the amount without padding, "0,1", while the lines of the collective
        // receipt below give two decimals, "0,10".
        QTest::newRow("1: sentence")
            << 1 << "cumle1"
            << QStringList{"Yukarda Yazılı 0,1 TL AİDAT ÖRNEK KOOPERATİF' na borcuma mahsuben aldım.",
                           "Yukarda Yazılı 0,2 TL AİDAT ÖRNEK KOOPERATİF' na borcuma mahsuben aldım."};
        QTest::newRow("2: two copies each") << 2 << "daireno2" << QStringList{": 501", ": 501"};
        QTest::newRow("2: no third copy") << 2 << "daireno3" << QStringList{};
        QTest::newRow("3: one collective receipt") << 3 << "toplam" << QStringList{"0,30"};
        QTest::newRow("3: its lines") << 3 << "dTutar" << QStringList{"0,10", "0,20"};
        QTest::newRow("4: titled with the kind")
            << 4 << "baslik1" << QStringList{"AİDAT MAKBUZU", "AİDAT MAKBUZU"};
    }
    void receiptsOfTheMember()
    {
        QFETCH(int, layout);
        QFETCH(QString, memo);
        QFETCH(QStringList, printed);
        Tfrmrapormakbuz w(*m_f->tr, layout, 1, QStringLiteral("1"), QStringLiteral("kasiyer"));
        w.show();
        for (const char* name : {"no1", "no2"}) {
            auto* box = w.findChild<QComboBox*>(name);
            // The KART row has CARIKODU 501 and SIRA 1: the text shows the first and the item data
            // carries the second. Comparing both catches a mix-up of number and key.
            QCOMPARE(box->currentText(), QStringLiteral("501"));
            QCOMPARE(box->currentData().toInt(), 1);
        }
        QVERIFY(w.commands().trigger("RaporAl"));
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // Both payments go out as one print job, so printedBy gathers the texts of several
        // receipts from this single report.
        QCOMPARE(int(m_prints->prints().size()), 1);
        const yt::report::PreparedReport& report = m_prints->prints().front();
        QCOMPARE(printedBy(report, memo), printed);
        QCOMPARE(printedBy(report, "imza1").first(), QStringLiteral("kasiyer"));
    }

    // With both pickers emptied every member's payments print, by member number; an empty selection
    // prints nothing.
    void receiptsOfEveryMember()
    {
        Tfrmrapormakbuz w(*m_f->tr, 3, 1, QStringLiteral("1"), QString());
        w.show();
        // Index 0 is the empty entry; choosing it removes the member the window was opened with.
        for (const char* name : {"no1", "no2"})
            w.findChild<QComboBox*>(name)->setCurrentIndex(0);
        const yt::report::PreparedReport all = w.prepareReport();
        // Layout 3 gives one receipt for each member: 0.1 + 0.2 = 0.30 for 501, then 1250.70 for
        // 502.
        QCOMPARE(printedBy(all, "toplam"), (QStringList{"0,30", "1.250,70"}));
        // The login name passed above is empty, so the ADI_SOYADI of the KOOPERATIF row signs
        // instead.
        QCOMPARE(printedBy(all, "imza1"), (QStringList{"KEMAL AKSOY", "KEMAL AKSOY"}));
        // No payment in fill names a bank, so the range from B9 to B9 selects nothing. Both ends
        // must be set, as a range with one end does not filter.
        w.findChild<yt::ui::DefinitionCombo*>("banka1")->setValue(QStringLiteral("B9"));
        w.findChild<yt::ui::DefinitionCombo*>("banka2")->setValue(QStringLiteral("B9"));
        QVERIFY(w.commands().trigger("RaporAl"));
        QCOMPARE(int(m_prints->prints().size()), 0);
    }

private:
    static void fill(CardholderFixture& f)
    {
        f.exec("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, ADI_SOYADI) VALUES (1, 'ÖRNEK KOOPERATİF', "
               "'KEMAL AKSOY')");
        f.exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, GRUBU) VALUES (1, 501, 'AYŞE', 'KAYA', "
               "'FİTNESS')");
        f.exec(
            "INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, GRUBU) VALUES (2, 502, 'ALİ', 'DEMİR', 'YÜZME')");
        // Two definitions share TURAD '1'. A plain join on the code would bring each such payment
        // twice; the expected texts have it once, with the description of the first definition.
        f.exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (1, '1', 'AİDAT')");
        f.exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (2, '1', 'AİDAT (ESKİ)')");
        f.exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (3, '25', 'GECİKME FAİZİ')");
        // The February payment comes before the January one, so a list left in key order would
        // fail the date checks.
        const char* rows[] = {
            "1, 1, '1', 0.2, '2024-02-10'",     "2, 1, '1', 0.1, '2024-01-10'",
            "3, 2, '25', 1250.7, '2024-01-05'",
            "4, 1, '99', 999, '2024-01-05'", // no such kind
            "5, 0, '1', 70, '2024-01-05'",   // a general income
        };
        for (const char* row : rows)
            f.exec(QStringLiteral("INSERT INTO ODEME (SIRA, KARTID, ODEMETURU, TUTAR, ODEMETARIHI, "
                                  "PARABIRIMI) VALUES (%1, 'TL')")
                       .arg(QLatin1String(row)));
    }

    // Members are destroyed in reverse order, so the print scope goes before the sink it refers
    // to, even if cleanup has not run.
    std::unique_ptr<CardholderFixture> m_f;
    std::unique_ptr<RecordingPrintSink> m_prints;
    std::unique_ptr<yt::report::ScopedPrintSink> m_printScope;
};

QTEST_MAIN(TestMakbuz)
#include "tst_makbuz.moc"
