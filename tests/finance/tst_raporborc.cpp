// The debt list report: its query from the fields, and the texts both kinds print on a small fixture.
#include "cardholders/cardholderfixture.h"
#include "cardholders/reportprobe.h"

#include "finance/debtreport.h"
#include "finance/untraporborc.h"
#include "platform/app/launcher.h"
#include "platform/report/preparedreport.h"
#include "platform/report/previewwindow.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/definitioncombo.h"

#include <QComboBox>
#include <QTest>

#include <memory>

using yt::finance::DebtReportFields;

// Checks the debt list report, first the query built from its filter fields, then the texts of
// both report kinds, and last what "RaporAl" shows and how the window ends. Nothing is shared
// between the tests: each one that needs data creates its own fixture and calls fill before it
// builds the window. Reports are read from prepareReport by memo name without opening a preview,
// and only reportAndClose goes through the command, where a hook catches the window that opens.
// The metatype lets the filter struct be a data column.
Q_DECLARE_METATYPE(DebtReportFields)

class TestRaporBorc : public QObject
{
    Q_OBJECT

private slots:
    // Each filled field narrows the rows, a range only with both ends, every value bound.
    void query_data()
    {
        QTest::addColumn<DebtReportFields>("fields");
        QTest::addColumn<QStringList>("conditions");
        QTest::addColumn<int>("bound");
        QTest::newRow("nothing filled") << DebtReportFields{} << QStringList{} << 0;
        QTest::newRow("member range") << DebtReportFields{.memberFrom = "501", .memberTo = "502"}
                                      << QStringList{"K.CARIKODU BETWEEN :F1 AND :F2"} << 2;
        QTest::newRow("one end only") << DebtReportFields{.memberFrom = "501"} << QStringList{} << 0;
        // An end of nothing but spaces counts as empty, so the range has one end and drops out.
        QTest::newRow("blank end") << DebtReportFields{.nameFrom = "A", .nameTo = "  "} << QStringList{} << 0;
        // The parameter numbers run on across the conditions: the dates take F1 and F2 and the
        // programmes F3 and F4, so a number depends on which fields before it are filled.
        QTest::newRow("dates and programme")
            << DebtReportFields{.dateFrom = QDate(2024, 1, 1),
                                .dateTo = QDate(2024, 1, 31),
                                .programmeFrom = "A",
                                .programmeTo = "B"}
            << QStringList{"B.ISLEMTAR BETWEEN :F1 AND :F2", "K.GRUBU BETWEEN :F3 AND :F4"} << 4;
        QTest::newRow("membership") << DebtReportFields{.membership = "ALTIN"}
                                    << QStringList{"K.OZEL_KODU3 = :F1"} << 1;
        // The quote and the comment signs must travel as a bound value; in the SQL the range looks
        // like any other, with :F1 and :F2.
        QTest::newRow("text that looks like SQL")
            << DebtReportFields{.surnameFrom = "A' OR 1=1 --", .surnameTo = "Z"}
            << QStringList{"K.SOYADI BETWEEN :F1 AND :F2"} << 2;
    }
    void query()
    {
        QFETCH(DebtReportFields, fields);
        QFETCH(QStringList, conditions);
        QFETCH(int, bound);
        const yt::finance::DebtReportQuery q = yt::finance::debtReportQuery(fields, 1);
        for (const QString& condition : conditions)
            QVERIFY2(q.sql.contains(QStringLiteral(" AND (") + condition + QLatin1Char(')')),
                     qPrintable(q.sql));
        // A condition too many shows only here, as the loop above looks just for the expected
        // ones.
        QCOMPARE(q.sql.count(QStringLiteral(" AND (")), conditions.size());
        // A range binds two values and the membership one, so two ranges give 4.
        QCOMPARE(q.parameters.size(), bound);
        QVERIFY(!q.sql.contains(QLatin1String("OR 1=1")));
    }

    // Kind 1: the members' debts of defined kinds, each once, in the preselected order (member number,
    // programme, date), with the total.
    void memberDebtList()
    {
        CardholderFixture f;
        fill(f);
        OperatorRow koop(*f.tr);
        Tfrmraporborc w(*f.tr, 1);
        w.show();
        // The order is not set by this test: index 2 is what the window starts with, and the rows
        // below rely on it.
        QCOMPARE(w.findChild<QComboBox*>("siralama")->currentIndex(), 2);
        const yt::report::PreparedReport report = w.prepareReport();
        QCOMPARE(printedBy(report, "baslik1"), QStringList{"ÜYE BORC LİSTESİ"});
        QCOMPARE(printedBy(report, "unvan"), QStringList{"ÖRNEK KOOPERATİF"});
        QCOMPARE(printedBy(report, "dUyeNo"), (QStringList{"501", "501", "502"}));
        // 5 January stands last because the member number comes before the date. The dates are
        // those of ISLEMTAR; the first row has its due date only in March.
        QCOMPARE(printedBy(report, "dTarih"), (QStringList{"10.01.2024", "10.02.2024", "05.01.2024"}));
        QCOMPARE(printedBy(report, "dTur"), (QStringList{"AİDAT", "AİDAT", "GECİKME FAİZİ"}));
        QCOMPARE(printedBy(report, "dTutar"), (QStringList{"0,10", "0,20", "1.250,70"}));
        // 0.10 + 0.20 + 1250.70 = 1251.00; the 500 of the undefined kind '99' and the 75 without a
        // member are not in it.
        QCOMPARE(printedBy(report, "sToplam"), QStringList{"1.251,00"});
        QCOMPARE(printedBy(report, "pfSayfa"), QStringList{"Sayfa : 1"});
    }

    // The programme filter is the member's programme; member debts leave BORC.GRUP empty.
    void programmeFilter()
    {
        CardholderFixture f;
        fill(f);
        OperatorRow koop(*f.tr);
        Tfrmraporborc w(*f.tr, 1);
        w.show();
        // Both ends get the same value, since a range with one end would not filter at all.
        for (const char* name : {"program1", "program2"})
            w.findChild<yt::ui::DefinitionCombo*>(name)->setValue(QStringLiteral("YÜZME"));
        QCOMPARE(printedBy(w.prepareReport(), "dUyeNo"), QStringList{"502"});
    }

    // Kind 2: member by member with each member's total and the total of all.
    void memberByMember()
    {
        CardholderFixture f;
        fill(f);
        OperatorRow koop(*f.tr);
        Tfrmraporborc w(*f.tr, 2);
        w.show();
        // Index 0 would put the debt of 502, due on 15 January, before those of 501 if it sorted
        // the whole list. The expected order of the groups, 501 then 502, shows that the member
        // still comes first.
        w.findChild<QComboBox*>("siralama")->setCurrentIndex(0); // by due date inside each member
        const yt::report::PreparedReport report = w.prepareReport();
        QCOMPARE(printedBy(report, "gUye").size(), 2);
        QVERIFY(printedBy(report, "gUye").at(0).startsWith(QStringLiteral("Üye No : 501")));
        // Each group adds up its own rows, 0.10 + 0.20 and 1250.70, and together they give the
        // total in the next line.
        QCOMPARE(printedBy(report, "gToplam"), (QStringList{"0,30", "1.250,70"}));
        QCOMPARE(printedBy(report, "sToplam"), QStringList{"1.251,00"});
    }

    // "Rapor Al" shows the report and closes the window; an empty selection or a kind without a report
    // shows nothing and closes all the same.
    void reportAndClose_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("previewed");
        QTest::newRow("kind 1") << 1 << "" << true;
        // No member has the number 900. The test enters it at both ends, otherwise the range would
        // be ignored and the full list would appear.
        QTest::newRow("empty selection") << 1 << "900" << false;
        QTest::newRow("kind 3") << 3 << "" << false;
    }
    void reportAndClose()
    {
        QFETCH(int, kind);
        QFETCH(QString, from);
        QFETCH(bool, previewed);
        CardholderFixture f;
        fill(f);
        OperatorRow koop(*f.tr);
        Tfrmraporborc w(*f.tr, kind);
        w.show();
        if (!from.isEmpty())
            for (const char* name : {"no1", "no2"})
                w.findChild<yt::ui::DefinitionCombo*>(name)->setValue(from);
        bool shown = false;
        yt::app::ScopedOpenHook hook([&](QDialog& window) {
            // Only a preview window counts as shown; any other window opened by the command would
            // leave the flag false. It is closed here so that the test needs no user.
            shown = qobject_cast<yt::report::PreviewWindow*>(&window) != nullptr;
            window.close();
        });
        QVERIFY(w.commands().trigger("RaporAl"));
        QCOMPARE(shown, previewed);
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

private:
    static void fill(CardholderFixture& f)
    {
        f.exec("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI) VALUES (1, 'ÖRNEK KOOPERATİF')");
        f.exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, GRUBU) VALUES (1, 501, 'AYŞE', 'KAYA', "
               "'FİTNESS')");
        f.exec(
            "INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, GRUBU) VALUES (2, 502, 'ALİ', 'DEMİR', 'YÜZME')");
        f.exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (1, '1', 'AİDAT')");
        f.exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (2, '1', 'AİDAT')"); // the code repeats
        f.exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (3, '25', 'GECİKME FAİZİ')");
        // The two dates of member 1 run against each other: the debt of 0.2 is booked later but
        // due earlier than the one of 0.1, so sorting by the wrong date changes the list. The last
        // row repeats key 1 under KARTID 0, so SIRA alone does not identify a debt.
        const char* const debts[] = {
            "(1, 1, '1', 0.2, '2024-02-10', '2024-02-15')", "(2, 1, '1', 0.1, '2024-01-10', '2024-03-15')",
            "(3, 2, '25', 1250.7, '2024-01-05', '2024-01-15')",
            "(4, 2, '99', 500, '2024-01-06', '2024-01-15')",
            "(1, 0, '1', 75, '2024-01-07', '2024-01-15')"}; // a general expense, no member
        for (const char* row : debts)
            f.exec(QStringLiteral(
                       "INSERT INTO BORC (SIRA, KARTID, ODEMETURU, TUTAR, ISLEMTAR, VADETAR) VALUES ") +
                   QLatin1String(row));
    }
};

QTEST_MAIN(TestRaporBorc)
#include "tst_raporborc.moc"
