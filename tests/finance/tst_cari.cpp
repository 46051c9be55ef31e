// The firm current accounts on a small fixture: a firm's debts, paid side and balance by its key, the firm
// card's saves and deletions, the debts page, the debt-paid list and the statement, the firm search, the
// firm list reports' filters and the firm groups.
#include "cardholders/cardholderfixture.h"
#include "cardholders/reportprobe.h"

#include "finance/firmaccounts.h"
#include "finance/firmreport.h"
#include "finance/firmsearch.h"
#include "finance/untcari.h"
#include "finance/untcarigrup.h"
#include "finance/untcarirapor.h"
#include "finance/untcarisorgu.h"
#include "platform/app/launcher.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/dataset.h"
#include "platform/report/preparedreport.h"
#include "platform/report/previewwindow.h"
#include "platform/sys/clock.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/gridmodel.h"
#include "platform/ui/numberedit.h"
#include "support/typing.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <memory>

using State = yt::db::Dataset::State;
using yt::app::Button;
using yt::finance::FirmSearch;
using yt::sys::Decimal;
namespace Firms = yt::finance::FirmAccounts;

// QTest keeps a column's cells by metatype, so the struct needs this declaration before addColumn
// and QFETCH can carry it in reportFilters. The macro has to stand at global scope, outside the yt
// namespaces.
Q_DECLARE_METATYPE(yt::finance::FirmReportFields)

class TestCari : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this before every test function and again before every data row, so no row sees
    // the inserts or deletions of another. The figures expected further down come from the rows
    // written here; adding a firm, debt or expense shifts many of them.
    void init()
    {
        m_f = std::make_unique<CardholderFixture>();
        // The message backend is a plain member that outlives the single test, so boxes recorded
        // by an earlier one have to be dropped before last() or shown() is read.
        m_boxes.clear();
        m_scope = std::make_unique<yt::app::ScopedMessageBackend>(m_boxes);
        // A fixed date makes the default date of a new record predictable: newDebt expects 20
        // March 2024 in ISLEMTAR.
        m_clock = std::make_unique<yt::sys::FixedClock>(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
        m_clockScope = std::make_unique<yt::sys::ScopedClock>(*m_clock);
        // The address comes back in reportKinds, which expects "Ana Cad. 1" in the memo "adres" of
        // the printed kinds.
        m_f->exec(
            "INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, ADRESI) VALUES (1, 'ÇINAR SİTESİ', 'Ana Cad. 1')");
        // The two payment kinds feed the choice in newDebt, which picks by position: index 0 is
        // KIRTASİYE GİDERİ, index 1 is TEMİZLİK GİDERİ.
        m_f->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA, TIPI) VALUES (1, '20', 'KIRTASİYE GİDERİ', "
                  "'Gider')");
        m_f->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA, TIPI) VALUES (2, '21', 'TEMİZLİK GİDERİ', "
                  "'Gider')");
        // The keys 3, 4 and 7 leave gaps on purpose of the tests: the next key has to be 8, the
        // largest plus one, and neither the count plus one (4) nor the first gap (5).
        addFirm(3, "120", "ACME", "Ali", "Kaya", "İZMİR", "KONAK", "TEDARİKÇİ");
        addFirm(4, "125", "ACME", "Can", "Ak", "ANKARA", "ÇANKAYA", "TEDARİKÇİ"); // the same title
        addFirm(7, "300", "BETA LTD", "Ece", "Su", "İZMİR", "BORNOVA", "HİZMET");
        // ACME (3): invoices 1000 + 0.10 + 0.20; expenses booked to it 400 paid, 100 not paid.
        addDebt(3, "ACME", "2024-01-05", "F-1", 1000);
        // 0.10 and 0.20 have no exact binary form; added as doubles they give 0.30000000000000004.
        // Together with the 1000 they show whether the sum is kept in decimals. Both rows also
        // share date and invoice, which identicalDebtsKeepEachOther builds on.
        addDebt(3, "ACME", "2024-02-01", "F-2", 0.10);
        addDebt(3, "ACME", "2024-02-01", "F-2", 0.20);
        addExpense(1, "3", "ACME", "2024-01-20", 400, "Ödendi");
        addExpense(2, "3", "ACME", "2024-02-20", 100, "Ödenmedi");
        // The other ACME (4) has a payment of its own; BETA LTD (7) has a debt and a payment; a member's
        // debt of 50 carries the firm key by chance and is no expense.
        addExpense(3, "4", "ACME", "2024-01-25", 30, "Ödendi");
        addDebt(7, "BETA LTD", "2024-03-01", "B-9", 250);
        addExpense(4, "7", "BETA LTD", "2024-03-10", 250.5, "Ödendi");
        // KARTID is 5 here, while addExpense writes 0. Were this row taken for an expense of firm
        // 3, its paid sum would read 450 instead of 400.
        m_f->exec("INSERT INTO BORC (SIRA, KARTID, CARINO, GRUP, TUTAR, ODEME) VALUES (9, 5, '3', 'ACME', "
                  "50, 'Ödendi')");
        // Commits the fixture rows and keeps the transaction usable, so the windows under test
        // start from stored data and the later checks of committed rows have a fixed base.
        m_f->tr->commitRetaining();
    }
    // QTest runs this after a failed test too. The clock and message scopes end before the fixture
    // goes; m_clock itself stays until init replaces it, by which time no scope refers to it.
    void cleanup()
    {
        m_clockScope.reset();
        m_scope.reset();
        m_f.reset();
    }

    // Debts, paid sum and balance, each by the firm's key: the paid side counts only expenses marked paid,
    // a firm sharing a title keeps its own payments, and the sums are exact.
    void totals_data()
    {
        QTest::addColumn<double>("firm");
        QTest::addColumn<QString>("debts");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("balance");
        // Debts 1000 + 0.10 + 0.20 = 1000.3; of the expenses 400 and 100 just the 400 is marked
        // "Ödendi"; 1000.3 - 400 = 600.3.
        QTest::newRow("debts and a paid expense") << 3.0 << "1000.3"
                                                  << "400"
                                                  << "600.3";
        // Firm 4 has no debts, so the balance is 0 - 30 = -30. Matching payments by the title ACME
        // would mix in the 400 of firm 3.
        QTest::newRow("same title, own payment") << 4.0 << "0"
                                                 << "30"
                                                 << "-30";
        // An overpaid firm keeps its sign: 250 - 250.5 = -0.5, not cut off at zero.
        QTest::newRow("paid more than owed") << 7.0 << "250"
                                             << "250.5"
                                             << "-0.5";
        // With no rows to add up, the sums must come out as 0 and not as an empty value.
        QTest::newRow("no firm of the key") << 99.0 << "0"
                                            << "0"
                                            << "0";
    }
    void totals()
    {
        QFETCH(double, firm);
        QFETCH(QString, debts);
        QFETCH(QString, paid);
        QFETCH(QString, balance);
        const Firms::Totals t = Firms::totalsOf(*m_f->tr, firm);
        // The sums are compared as text, so a stray binary digit far behind the point fails the
        // test where a tolerant comparison of doubles would let it pass.
        QCOMPARE(t.debts.toString(), debts);
        QCOMPARE(t.paid.toString(), paid);
        QCOMPARE(t.balance().toString(), balance);
    }

    // A renamed firm keeps its payments in the balance and on its page.
    void renamedFirmKeepsItsPayments()
    {
        // Only the firm's own row is renamed; its expenses in BORC still carry "ACME" in GRUP. A
        // lookup by title would find nothing from here on, a lookup by CARINO still finds the
        // payment.
        m_f->exec("UPDATE CARI SET UNVANI = 'ACME LTD' WHERE BLRSKODU = 3");
        QCOMPARE(Firms::totalsOf(*m_f->tr, 3).paid.toString(), QStringLiteral("400"));
        Tfrmcari w(*m_f->tr);
        w.show();
        // Moving to the firm is enough to refill its payments and the total boxes; no command is
        // triggered in between.
        QVERIFY(w.firms().locate("BLRSKODU", 3.0));
        // One row: the expense of 100 is marked "Ödenmedi" and stays off the payments page.
        QCOMPARE(w.payments().fetchedRows(), 1);
        QCOMPARE(w.payments().value("TUTAR").toDouble(), 400.0);
        // The boxes show amounts the Turkish way, with a dot for thousands, a comma for decimals
        // and two places, unlike the plain text of Decimal in totals.
        QCOMPARE(w.shownTotal("edtToplamBorc"), QStringLiteral("1.000,30"));
        QCOMPARE(w.shownTotal("edtToplamOdenen"), QStringLiteral("400,00"));
        QCOMPARE(w.shownTotal("edtKalan"), QStringLiteral("600,30"));
    }

    // The card: the first firm in code order on show; a new firm keyed the largest key + 1; "Kaydet"
    // refuses a firm without code or title and stores a complete one, committed.
    void newFirmAndSave_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("stored");
        QTest::newRow("complete") << "400"
                                  << "GAMA A.Ş." << true;
        QTest::newRow("no code") << ""
                                 << "GAMA A.Ş." << false;
        // The title is two blanks, not an empty text: blanks alone must count as missing.
        QTest::newRow("no title") << "400"
                                  << "  " << false;
    }
    void newFirmAndSave()
    {
        QFETCH(QString, code);
        QFETCH(QString, title);
        QFETCH(bool, stored);
        Tfrmcari w(*m_f->tr);
        w.show();
        QCOMPARE(w.firms().value("CARIKODU").toString(), QStringLiteral("120"));
        QVERIFY(w.commands().trigger("YeniKayit"));
        QCOMPARE(w.firms().state(), State::Insert);
        // The key is given as soon as the insert starts, before anything is typed: the largest key
        // is 7, so 7 + 1 = 8.
        QCOMPARE(w.firms().value("BLRSKODU").toDouble(), 8.0);
        // The boxes must leave the figures of firm 120, shown a moment ago, and start the new firm
        // at zero.
        QCOMPARE(w.shownTotal("edtKalan"), QStringLiteral("0,00"));
        type(w.findChild<QLineEdit*>("edtFirmaKodu"), code);
        type(w.findChild<QLineEdit*>("edtFirmaAdi"), title);
        QVERIFY(w.commands().trigger("Kaydet"));
        // A refused firm must leave no row behind, so the count for key 8 is 0 for both incomplete
        // rows and 1 for the complete one.
        QCOMPARE(m_f->committedScalar("SELECT COUNT(*) FROM CARI WHERE BLRSKODU = 8").toInt(),
                 stored ? 1 : 0);
        if (!stored)
            QCOMPARE(m_boxes.last().text,
                     QStringLiteral("Lütfen Cari Kodunu ve Ünvanı Alanını Boş Geçmeyiniz!"));
    }

    // "Sil": a firm with debts or expenses stays, with the reason; one without goes after the question.
    void deleteFirm()
    {
        // The sole firm here without debts or expenses; its key 8 marks it in the list of keys at
        // the end.
        addFirm(8, "500", "BOŞ FİRMA", "", "", "", "", "");
        m_f->tr->commitRetaining();
        Tfrmcari w(*m_f->tr);
        w.show();
        // Firm 3 has debts and expenses, firm 4 has just an expense, so the expense alone must be
        // enough to block the deletion.
        for (double key : {3.0, 4.0}) {
            QVERIFY(w.firms().locate("BLRSKODU", key));
            // Cleared in each round so that the count of boxes below belongs to this firm alone.
            m_boxes.clear();
            QVERIFY(w.commands().trigger("Sil"));
            QVERIFY2(
                m_boxes.last().text.startsWith(QStringLiteral("Bu firmanın borç veya ödeme hareketleri var")),
                qPrintable(m_boxes.last().text));
            QCOMPARE(m_boxes.shown().size(), 1); // no question was asked
        }
        QVERIFY(w.firms().locate("BLRSKODU", 8.0));
        // First the question is answered with No and the four firms stay; the same command with
        // Yes then removes firm 8. The current firm must not move between the two.
        m_boxes.answer(Button::No);
        QVERIFY(w.commands().trigger("Sil"));
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM CARI").toInt(), 4);
        m_boxes.answer(Button::Yes);
        QVERIFY(w.commands().trigger("Sil"));
        QCOMPARE(m_f->committedScalar("SELECT LIST(CAST(BLRSKODU AS INTEGER), ',') FROM CARI").toString(),
                 QStringLiteral("3,4,7"));
    }

    // The debts page: a new debt carries the firm and the defaults, the payment-kind name is chosen from the
    // list, "Kaydet" stores it (committed) and says so, and the boxes follow.
    void newDebt()
    {
        Tfrmcari w(*m_f->tr);
        w.show();
        QVERIFY(w.firms().locate("BLRSKODU", 7.0));
        QCOMPARE(w.debts().fetchedRows(), 1);
        QVERIFY(w.commands().trigger("BorcYeni"));
        yt::db::Dataset& debts = w.debts();
        QCOMPARE(debts.state(), State::Insert);
        // The firm's key goes into both BILKOD and CARINO, and title, name and surname are copied
        // from the card, so the debt row can be read without the firm's row.
        QCOMPARE(QStringList({debts.value("BILKOD").toString(), debts.value("CARINO").toString(),
                              debts.value("UNVANI").toString(), debts.value("AD").toString(),
                              debts.value("SOYAD").toString(), debts.value("TUTARTUR").toString(),
                              debts.value("ISLEMTURU").toString()}),
                 (QStringList{"7", "7", "BETA LTD", "Ece", "Su", "TL", "Nakit"}));
        QCOMPARE(debts.value("ISLEMTAR").toDate(), QDate(2024, 3, 20));
        // The position counts from 0 in the list ordered by name, so 1 is the second entry.
        w.OdemeAdiSecildi(1); // the kinds by name: KIRTASİYE, TEMİZLİK
        QCOMPARE(debts.value("OZELKOD").toString(), QStringLiteral("TEMİZLİK GİDERİ"));
        debts.setValue("EVRAKNO", QStringLiteral("B-10"));
        debts.setValue("TUTAR", 99.9);
        QVERIFY(w.commands().trigger("BorcKaydet"));
        QCOMPARE(m_boxes.last().text, QStringLiteral("Firma Borç Bilgileri Kayıt Edildi"));
        // The box is a notice, not a question: Yes is its sole button.
        QCOMPARE(m_boxes.last().buttons, QList<Button>{Button::Yes});
        QCOMPARE(m_f->committedScalar("SELECT COUNT(*) FROM CARIKART WHERE CARINO = '7'").toInt(), 2);
        // 250 from the fixture plus the new 99.90 gives 349.90; less the 250.50 paid, 99.40
        // remains. The boxes must be recomputed by the save itself.
        QCOMPARE(w.shownTotal("edtToplamBorc"), QStringLiteral("349,90"));
        QCOMPARE(w.shownTotal("edtKalan"), QStringLiteral("99,40"));
    }

    // Of two identical debts, "Sil" deletes the chosen one and keeps the other; "No" keeps both.
    void identicalDebtsKeepEachOther()
    {
        Tfrmcari w(*m_f->tr);
        w.show();
        QVERIFY(w.firms().locate("BLRSKODU", 3.0));
        // This picks the second F-2 debt. Once its amount is 0.10 it equals the first in every
        // column addDebt fills, so a deletion that finds its row by comparing those values would
        // take both.
        QVERIFY(w.debts().locate("TUTAR", 0.20));
        w.debts().edit();
        w.debts().setValue("TUTAR", 0.10); // now identical to the debt before it
        QVERIFY(w.commands().trigger("BorcKaydet"));
        m_boxes.answer(Button::No);
        QVERIFY(w.commands().trigger("BorcSil"));
        // Answering No leaves the three debts of the firm in place, the edited one included.
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM CARIKART WHERE CARINO = '3'").toInt(), 3);
        m_boxes.answer(Button::Yes);
        QVERIFY(w.commands().trigger("BorcSil"));
        // One 0.10 and the 1000.00 remain. The inner query sorts before LIST joins the amounts,
        // and the cast fixes two decimals, so the text to compare is stable.
        QCOMPARE(
            m_f->committedScalar("SELECT LIST(CAST(TUTAR AS NUMERIC(18, 2)), ' ') FROM (SELECT TUTAR FROM "
                                 "CARIKART WHERE CARINO = '3' ORDER BY TUTAR)")
                .toString(),
            QStringLiteral("0.10 1000.00"));
        QCOMPARE(w.shownTotal("edtToplamBorc"), QStringLiteral("1.000,10"));
    }

    // A debt for a firm being typed stores the firm first, or stops when the firm is not complete.
    void debtOfAnUnsavedFirm()
    {
        Tfrmcari w(*m_f->tr);
        w.show();
        QVERIFY(w.commands().trigger("YeniKayit"));
        // The firm is still in insert state with neither code nor title, so the save that has to
        // come first is refused and the debts stay in Browse: no half-started debt is left behind.
        QVERIFY(w.commands().trigger("BorcYeni"));
        QCOMPARE(m_boxes.last().text, QStringLiteral("Lütfen Cari Kodunu ve Ünvanı Alanını Boş Geçmeyiniz!"));
        QCOMPARE(w.debts().state(), State::Browse);
        type(w.findChild<QLineEdit*>("edtFirmaKodu"), QStringLiteral("800"));
        type(w.findChild<QLineEdit*>("edtFirmaAdi"), QStringLiteral("DELTA"));
        // The same command now succeeds without "Kaydet": it stores the firm under key 8 and then
        // opens the debt with that key in CARINO. The committed title read below proves that the
        // firm was stored and not just posted to the form.
        QVERIFY(w.commands().trigger("BorcYeni"));
        QCOMPARE(w.debts().state(), State::Insert);
        QCOMPARE(w.debts().value("CARINO").toString(), QStringLiteral("8"));
        QCOMPARE(m_f->committedScalar("SELECT UNVANI FROM CARI WHERE BLRSKODU = 8").toString(),
                 QStringLiteral("DELTA"));
    }

    // "Firma Borç Ödenen Listesi": CARIDURUM holds one row per firm with its figures (a firm without any
    // shows zeros), and the list prints them with their totals.
    void statusList()
    {
        addFirm(8, "500", "BOŞ FİRMA", "", "", "", "", "");
        // A leftover row for a key that no firm has. It is absent from the result below, so
        // preparing the list must replace the contents of CARIDURUM and not just add to them.
        m_f->exec("INSERT INTO CARIDURUM (SIRA, UNVANI, BORC) VALUES (99, 'ESKİ SATIR', 5)");
        m_f->tr->commitRetaining();
        OperatorRow koop(*m_f->tr);
        Tfrmcari w(*m_f->tr);
        w.show();
        const yt::report::PreparedReport report = w.prepareStatusList();
        // One text per firm as key:debts/paid/balance, for example 3:1000.30/400.00/600.30.
        // Sorting in the inner query keeps the order by key.
        QCOMPARE(m_f->committedScalar(
                        "SELECT LIST(S, ' ') FROM (SELECT SIRA || ':' || CAST(BORC AS NUMERIC(18, 2)) "
                        "|| '/' || CAST(ODENEN AS NUMERIC(18, 2)) || '/' || CAST(KALAN AS "
                        "NUMERIC(18, 2)) AS S FROM CARIDURUM ORDER BY SIRA)")
                     .toString(),
                 QStringLiteral(
                     "3:1000.30/400.00/600.30 4:0.00/30.00/-30.00 7:250.00/250.50/-0.50 8:0.00/0.00/0.00"));
        QCOMPARE(printedBy(report, "baslik1"), QStringList{"FİRMA BORÇ ÖDENEN LİSTESİ"});
        QCOMPARE(printedBy(report, "dFirmaKodu"), (QStringList{"120", "125", "300", "500"}));
        // The same balances as in the table, now in the printed format, and in the order of the
        // firm codes above.
        QCOMPARE(printedBy(report, "dKalan"), (QStringList{"600,30", "-30,00", "-0,50", "0,00"}));
        // The totals check each other: 1000.30 + 0 + 250 = 1250.30 owed, 400 + 30 + 250.50 =
        // 680.50 paid, and 1250.30 - 680.50 = 569.80, which is also the sum of the printed
        // balances.
        QCOMPARE(printedBy(report, "sBorc"), QStringList{"1.250,30"});
        QCOMPARE(printedBy(report, "sOdenen"), QStringList{"680,50"});
        QCOMPARE(printedBy(report, "sKalan"), QStringList{"569,80"});
    }

    // "Firma Cari Hesap Ekstresi" through its command, as the preview shows it: the firm, its totals, its
    // debts by date with their sum and its paid expenses with theirs.
    void statement()
    {
        OperatorRow koop(*m_f->tr);
        Tfrmcari w(*m_f->tr);
        w.show();
        QVERIFY(w.firms().locate("BLRSKODU", 3.0));
        // Declared outside the block so that the report outlives the preview window it is taken
        // from. If no preview opens, it stays empty and the checks below fail.
        yt::report::PreparedReport shown;
        {
            // The hook is handed the windows the command opens. It copies the report out of the
            // preview and closes the window at once, so the command returns without anyone at the
            // screen.
            yt::app::ScopedOpenHook takePreview([&](QDialog& window) {
                if (auto* preview = qobject_cast<yt::report::PreviewWindow*>(&window))
                    shown = preview->report();
                // Rejected whatever its type, so an unexpected window ends in a failed check and
                // not in a test that waits for input.
                window.reject();
            });
            QVERIFY(w.commands().trigger("FirmaCariHesapEkstresi"));
        }
        // An error or warning box would have been recorded by the backend; none may appear on the
        // way to the preview.
        QVERIFY(m_boxes.shown().isEmpty());
        QCOMPARE(printedBy(shown, "baslik1"), QStringList{"FİRMA CARİ HESAP EKSTRESİ"});
        QCOMPARE(printedBy(shown, "vUnvani"), QStringList{"ACME"});
        QCOMPARE(printedBy(shown, "vYetkili"), QStringList{"Ali Kaya"});
        QCOMPARE(printedBy(shown, "vIlceIl"), QStringList{"KONAK / İZMİR"});
        QCOMPARE(printedBy(shown, "vToplamBorc"), QStringList{"1.000,30"});
        QCOMPARE(printedBy(shown, "vToplamOdenen"), QStringList{"400,00"});
        QCOMPARE(printedBy(shown, "vKalan"), QStringList{"600,30"});
        QCOMPARE(printedBy(shown, "bBaslik"), QStringList{"FİRMA BORÇLARI"});
        // Both debts of 1 February are printed: rows with the same date and invoice are not
        // merged.
        QCOMPARE(printedBy(shown, "bdTarih"), (QStringList{"05.01.2024", "01.02.2024", "01.02.2024"}));
        QCOMPARE(printedBy(shown, "bToplam"), QStringList{"1.000,30"});
        QCOMPARE(printedBy(shown, "oBaslik"), QStringList{"FİRMA ÖDEMELERİ"});
        // The unpaid 100 is missing here, which keeps the sum of this part equal to the paid total
        // at the head of the statement.
        QCOMPARE(printedBy(shown, "odTutar"), QStringList{"400,00"});
        QCOMPARE(printedBy(shown, "oToplam"), QStringList{"400,00"});
    }

    // The typed search of the firm search window.
    void search_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed"); // "<" stands for Backspace
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("finds");
        QTest::newRow("code begins") << "CARIKODU"
                                     << "12"
                                     << "12"
                                     << "125" << true;
        // The typed text stays "012", but the search goes by its number 12, which begins 125.
        QTest::newRow("code read as a number") << "CARIKODU"
                                               << "012"
                                               << "012"
                                               << "125" << true;
        // Letters have no number and count as 0, so "05" is found because it begins with 0; the
        // next row shows 120 missed for the same reason.
        QTest::newRow("letters search for 0") << "CARIKODU"
                                              << "ab"
                                              << "ab"
                                              << "05" << true;
        QTest::newRow("letters miss codes") << "CARIKODU"
                                            << "ab"
                                            << "ab"
                                            << "120" << false;
        QTest::newRow("title, letter case aside") << "UNVANI"
                                                  << "acme"
                                                  << "acme"
                                                  << "ACME" << true;
        // The Turkish pairs are i/İ and ı/I. Plain case folding turns i into I, and "işçi" would
        // then miss "İŞÇİ GIDA".
        QTest::newRow("title, Turkish i") << "UNVANI"
                                          << "işçi"
                                          << "işçi"
                                          << "İŞÇİ GIDA" << true;
        // The value does begin with the typed text, yet nothing is found: in the title column a
        // star at the end holds the search back. The surname row below has the same shape and does
        // find.
        QTest::newRow("title waits on a star") << "UNVANI"
                                               << "ac*"
                                               << "ac*"
                                               << "AC*ME" << false;
        QTest::newRow("surname takes the star") << "SOYADI"
                                                << "ak*"
                                                << "ak*"
                                                << "AK*SOY" << true;
        // The blank is dropped while typing, so it is missing from the text as well and not just
        // ignored in the comparison.
        QTest::newRow("leading blank ignored") << "ADI"
                                               << " ce"
                                               << "ce"
                                               << "CEM" << true;
        // Backspace removes the x, and the star that would then stand last goes with it: "ca*x"
        // becomes "ca", not "ca*".
        QTest::newRow("backspace takes a trailing star") << "ADI"
                                                         << "ca*x<"
                                                         << "ca"
                                                         << "CAN" << true;
        // The character is refused on input and the text stays "c", so the search goes on with
        // what was accepted.
        QTest::newRow("not in the code page") << "ADI"
                                              << "c中"
                                              << "c"
                                              << "CAN" << true;
        // ILI has no search of its own; the typed 3 is compared with the firm code and finds 300.
        QTest::newRow("other column is the code") << "ILI"
                                                  << "3"
                                                  << "3"
                                                  << "300" << true;
    }
    void search()
    {
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, value);
        QFETCH(bool, finds);
        FirmSearch s;
        s.setColumn(column);
        // The characters go in one at a time, as from the keyboard, since the rules for blanks,
        // stars and foreign characters act on the single key. The casts to void give both branches
        // of the conditional one type.
        for (const QChar c : typed)
            c == QLatin1Char('<') ? void(s.backspace()) : void(s.type(c));
        QCOMPARE(s.text(), text);
        // A text that is not ready to search counts as finding nothing, and finds() is then not
        // asked at all.
        QCOMPARE(s.searches() && s.finds(value), finds);
    }

    // The window: keys typed in the grid move to the first firm found; a column click orders by it and
    // clears the text; Enter chooses the current firm, Esc nothing.
    void searchWindow()
    {
        {
            // The block ends the first window before the second opens, so the Esc case starts
            // without the order, text and choice left here.
            Tfrmcarisorgu w(*m_f->tr);
            w.show();
            QCOMPARE(w.firms().value("CARIKODU").toString(), QStringLiteral("120"));
            QWidget* grid = w.grid()->view();
            typeText(grid, QStringLiteral("3"));
            QCOMPARE(w.firms().value("CARIKODU").toString(), QStringLiteral("300"));
            QTest::keyClick(grid, Qt::Key_Backspace);
            QVERIFY(w.shownText().isEmpty());
            QHeaderView* header = w.grid()->view()->horizontalHeader();
            const int title = w.grid()->gridModel()->fields().column(QStringLiteral("UNVANI"));
            // Qt gives the column's left edge within the header's viewport; 5 pixels further and
            // at half height the click lands inside the title section and not on the border used
            // for resizing.
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(title) + 5, header->height() / 2));
            QCOMPARE(w.search().column(), FirmSearch::Column::Title);
            // Typing "be" right after the click also shows that no text is left over from the code
            // search.
            typeText(grid, QStringLiteral("be"));
            QCOMPARE(w.firms().value("UNVANI").toString(), QStringLiteral("BETA LTD"));
            QTest::keyClick(grid, Qt::Key_Return);
            QCOMPARE(w.chosen(), 7.0);
            QCOMPARE(w.result(), int(QDialog::Accepted));
        }
        Tfrmcarisorgu w(*m_f->tr);
        w.show();
        QTest::keyClick(w.grid()->view(), Qt::Key_Escape);
        // 0 stands for "no firm chosen"; firmSearchFromTheCard relies on the same value.
        QCOMPARE(w.chosen(), 0.0);
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }

    // "Firma Arama" makes the chosen firm current; a search closed without a choice leaves the card as it is.
    void firmSearchFromTheCard()
    {
        Tfrmcari w(*m_f->tr);
        w.show();
        {
            // The search window runs inside the command, so the keys have to be sent from the hook
            // while it is open. "30" leads to code 300, which is the firm with key 7.
            yt::app::ScopedOpenHook choose([](QDialog& window) {
                auto* search = qobject_cast<Tfrmcarisorgu*>(&window);
                QVERIFY(search);
                typeText(search->grid()->view(), QStringLiteral("30"));
                QTest::keyClick(search->grid()->view(), Qt::Key_Return);
            });
            QVERIFY(w.commands().trigger("FirmaArama"));
        }
        QCOMPARE(w.firms().value("BLRSKODU").toDouble(), 7.0);
        QCOMPARE(w.shownTotal("edtToplamBorc"), QStringLiteral("250,00"));
        // From here on a function stands in for the search window. Its 0 means no choice, so the
        // card has to stay on firm 7 and must not look for a firm with key 0.
        w.setSearch([](double) { return 0.0; });
        QVERIFY(w.commands().trigger("FirmaArama"));
        QCOMPARE(w.firms().value("BLRSKODU").toDouble(), 7.0);
    }

    // The firm list reports' filters: each filled field narrows the firms, a range only with both ends,
    // every value bound; the title is matched as it was chosen.
    void reportFilters_data()
    {
        using F = yt::finance::FirmReportFields;
        QTest::addColumn<F>("fields");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("nothing filled") << F{} << QStringList{"120", "125", "300"};
        // Both ends belong to the range: keys 4 and 7 are codes 125 and 300.
        QTest::newRow("key range") << F{.keyFrom = 4.0, .keyTo = 7.0} << QStringList{"125", "300"};
        QTest::newRow("code range") << F{.codeFrom = "121", .codeTo = "300"} << QStringList{"125", "300"};
        // With the upper end empty the range is left out altogether. Taken as "from 121" it would
        // drop firm 120.
        QTest::newRow("one end only") << F{.codeFrom = "121"} << QStringList{"120", "125", "300"};
        QTest::newRow("title") << F{.title = "ACME"} << QStringList{"120", "125"};
        // Used as a LIKE pattern, "AC%" would match both ACME firms; as plain text it matches
        // none.
        QTest::newRow("title wildcard is text") << F{.title = "AC%"} << QStringList{};
        QTest::newRow("province") << F{.provinceFrom = "İZMİR", .provinceTo = "İZMİR"}
                                  << QStringList{"120", "300"};
        // BORNOVA lies between A and C. ÇANKAYA does not, since Ç is a letter of its own that
        // sorts after C, and KONAK is further down still.
        QTest::newRow("district range") << F{.districtFrom = "A", .districtTo = "C"} << QStringList{"300"};
        QTest::newRow("group") << F{.group = "HİZMET"} << QStringList{"300"};
        // The value reaches the query as a bound parameter and is compared with the group as text.
        // Pasted into the statement, its OR would be true for each firm.
        QTest::newRow("text that looks like SQL") << F{.group = "' OR 1=1 --"} << QStringList{};
    }
    void reportFilters()
    {
        QFETCH(yt::finance::FirmReportFields, fields);
        QFETCH(QStringList, codes);
        Tfrmcarirapor w(*m_f->tr, 2);
        yt::finance::openSelect(w.qsorgu(), yt::finance::firmReport(fields, 2));
        QStringList found;
        // first() and next() report whether there is a row, so an empty result ends the loop
        // before a value is read. The codes are collected in query order, and the comparison below
        // checks that order too.
        for (bool more = w.qsorgu().first(); more && !w.qsorgu().eof(); more = w.qsorgu().next())
            found << w.qsorgu().value("CARIKODU").toString();
        QCOMPARE(found, codes);
    }

    // Each kind prints its report over the firms chosen; a kind without a report prints nothing.
    void reportKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("detail card") << 1 << "dUnvani" << QStringList{"ACME", "ACME", "BETA LTD"};
        QTest::newRow("list") << 2 << "dGrubu" << QStringList{"TEDARİKÇİ", "TEDARİKÇİ", "HİZMET"};
        // Two headings for three firms: a group is printed once, and HİZMET comes before TEDARİKÇİ
        // although its firm has the highest code.
        QTest::newRow("by group") << 3 << "gGrup"
                                  << QStringList{"Cari Grubu : HİZMET", "Cari Grubu : TEDARİKÇİ"};
        QTest::newRow("by province") << 4 << "gGrup" << QStringList{"İli : ANKARA", "İli : İZMİR"};
        // A kind outside 1 to 4 gives a report without the memo, hence the empty list; the checks
        // on the address are skipped for it.
        QTest::newRow("no such kind") << 5 << "dUnvani" << QStringList{};
    }
    void reportKinds()
    {
        QFETCH(int, kind);
        QFETCH(QString, memo);
        QFETCH(QStringList, printed);
        OperatorRow koop(*m_f->tr);
        Tfrmcarirapor w(*m_f->tr, kind);
        w.show();
        const yt::report::PreparedReport report = w.prepareReport();
        QCOMPARE(printedBy(report, memo), printed);
        // The detail card takes one page per firm, so three firms give three pages.
        if (kind == 1)
            QCOMPARE(report.pageCount(), 3);
        // Numbering starts again in each group: 1 for the one firm in HİZMET, then 1 and 2 for the
        // two in TEDARİKÇİ.
        if (kind == 3)
            QCOMPARE(printedBy(report, "dSNo"), (QStringList{"1", "1", "2"}));
        if (kind <= 4)
            QCOMPARE(printedBy(report, "adres"), QStringList{"Ana Cad. 1"});
    }

    // The report window as its main-window command opens it: the chosen group narrows the list.
    void reportWindow()
    {
        OperatorRow koop(*m_f->tr);
        Tfrmcarirapor w(*m_f->tr, 2);
        w.show();
        auto* group = w.findChild<yt::ui::DefinitionCombo*>("cariGrubu");
        // HİZMET occurs in CARI but not in the combo's list. setValue must still take it, so firms
        // with a group that was never defined can be filtered.
        QVERIFY(group->findText(QStringLiteral("HİZMET")) < 0); // the groups come from CARIGRUP
        group->setValue(QStringLiteral("HİZMET"));
        yt::report::PreparedReport shown;
        {
            yt::app::ScopedOpenHook takePreview([&](QDialog& window) {
                if (auto* preview = qobject_cast<yt::report::PreviewWindow*>(&window))
                    shown = preview->report();
                window.reject();
            });
            QVERIFY(w.commands().trigger("Sorgula"));
        }
        QCOMPARE(printedBy(shown, "dCariKodu"), QStringList{"300"});
        // The hook rejected the preview, not this window: the report window closes as accepted
        // once its report has been shown.
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    // The groups: typed in Turkish upper case, keyed the largest key + 1, every showing a new group.
    void groups()
    {
        Tfrmcarigrup w(*m_f->tr);
        w.show();
        QCOMPARE(w.table().state(), State::Insert);
        // The table of groups is still empty, so the largest key counts as 0 and the first group
        // gets 1.
        QCOMPARE(w.table().value("BLCGKODU").toInt(), 1);
        type(w.findChild<QLineEdit*>("name"), QStringLiteral("hizmet ıslah"));
        // The upper case follows the Turkish pairs, i to İ and ı to I; plain conversion would turn
        // both into I.
        QCOMPARE(w.findChild<QLineEdit*>("name")->text(), QStringLiteral("HİZMET ISLAH"));
        type(w.findChild<QLineEdit*>("description"), QStringLiteral("bakım işleri"));
        QVERIFY(w.commands().trigger("Kaydet"));
        QCOMPARE(
            m_f->scalar("SELECT GRUP_ADI || '/' || ACIKLAMA FROM CARIGRUP WHERE BLCGKODU = 1").toString(),
            QStringLiteral("HİZMET ISLAH/BAKIM İŞLERİ"));
        // A second window is opened to see the next key: with group 1 stored, it starts a new
        // group with 1 + 1 = 2.
        Tfrmcarigrup again(*m_f->tr);
        again.show();
        QCOMPARE(again.table().value("BLCGKODU").toInt(), 2);
    }

    // The commands on no bar of the card open the list reports of their kind and the groups.
    void reportCommandsOfTheCard()
    {
        Tfrmcari w(*m_f->tr);
        w.show();
        QStringList opened;
        yt::app::ScopedOpenHook record([&](QDialog& window) {
            // The class name identifies the window. The four list commands share one report window
            // class, and the groups have their own.
            opened << QString::fromLatin1(window.metaObject()->className());
            window.reject();
        });
        // The id is passed to QVERIFY2 so that a failure names the command that did not run.
        for (const char* id :
             {"CariDetayKarti", "CariListesi", "CariGrubunaGoreListe", "IleGoreCariListesi", "CariGrupTanim"})
            QVERIFY2(w.commands().trigger(QString::fromLatin1(id)), id);
        QCOMPARE(opened, (QStringList{"Tfrmcarirapor", "Tfrmcarirapor", "Tfrmcarirapor", "Tfrmcarirapor",
                                      "Tfrmcarigrup"}));
    }

private:
    // Enters text as a user would, key by key, so that handlers and case conversion of the box
    // take part. An empty text leaves the box cleared, which the rows without code use.
    static void type(QLineEdit* box, const QString& text)
    {
        box->clear();
        box->setFocus();
        typeText(box, text);
        // QLineEdit sends this signal by itself on Return or on losing the focus, and typing
        // causes neither. Without it, whatever waits for the end of the edit would not run before
        // the next command.
        emit box->editingFinished();
    }
    // The texts are put between quotes in the statement as they are, so a single quote in a title
    // would break it. Empty arguments are stored as empty texts, not as NULL.
    void addFirm(int key, const char* code, const char* title, const char* name, const char* surname,
                 const char* province, const char* district, const char* group)
    {
        m_f->exec(
            QStringLiteral("INSERT INTO CARI (BLRSKODU, CARIKODU, UNVANI, ADI, SOYADI, ILI, ILCESI, GRUBU) "
                           "VALUES (%1, '%2', '%3', '%4', '%5', '%6', '%7', '%8')")
                .arg(key)
                .arg(QString::fromUtf8(code), QString::fromUtf8(title), QString::fromUtf8(name),
                     QString::fromUtf8(surname), QString::fromUtf8(province), QString::fromUtf8(district),
                     QString::fromUtf8(group)));
    }
    // %1 occurs twice: the key goes into BILKOD as a number and into CARINO as text. The amount is
    // formatted with Qt's default of six significant digits, so 1234.567 would be stored as
    // 1234.57; keep fixture amounts short.
    void addDebt(int firm, const char* title, const char* date, const char* invoice, double amount)
    {
        m_f->exec(
            QStringLiteral("INSERT INTO CARIKART (BILKOD, CARINO, UNVANI, ISLEMTAR, OZELKOD, EVRAKNO, "
                           "ISLEMTURU, TUTAR, TUTARTUR) VALUES (%1, '%1', '%2', '%3', 'KIRTASİYE GİDERİ', "
                           "'%4', 'Nakit', %5, 'TL')")
                .arg(firm)
                .arg(QString::fromUtf8(title), QString::fromUtf8(date), QString::fromUtf8(invoice))
                .arg(amount));
    }
    // Marks the row as a firm's expense by KARTID 0, with the firm's key in CARINO and its title
    // in GRUP. The number also serves as EVRAKNO. The amount has the same limit of six digits as
    // in addDebt.
    void addExpense(int sira, const char* firm, const char* title, const char* date, double amount,
                    const char* paid)
    {
        m_f->exec(QStringLiteral("INSERT INTO BORC (SIRA, KARTID, CARINO, GRUP, ISLEMTAR, ODEMEAD, EVRAKNO, "
                                 "ISLEMTUR, ODEMETIPI, TUTAR, ODEME) VALUES (%1, 0, '%2', '%3', '%4', "
                                 "'KIRTASİYE GİDERİ', %1, 'Nakit', 'Nakit', %5, '%6')")
                      .arg(sira)
                      .arg(QString::fromUtf8(firm), QString::fromUtf8(title), QString::fromUtf8(date))
                      .arg(amount)
                      .arg(QString::fromUtf8(paid)));
    }

    // Members are destroyed in reverse order, so even without cleanup the two scopes go before the
    // clock and the message backend they refer to.
    std::unique_ptr<CardholderFixture> m_f;
    yt::app::ScriptedMessageBackend m_boxes;
    std::unique_ptr<yt::app::ScopedMessageBackend> m_scope;
    std::unique_ptr<yt::sys::FixedClock> m_clock;
    std::unique_ptr<yt::sys::ScopedClock> m_clockScope;
};

// Creates the Qt application that the widgets need and runs the private slots in order. The
// generated moc file is included below because the Q_OBJECT class lives in this source and not in
// a header.
QTEST_MAIN(TestCari)
#include "tst_cari.moc"
