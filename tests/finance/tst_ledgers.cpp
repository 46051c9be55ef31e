// The business ledger, the cash book and the member wide sheet: their sums on a small fixture of statement
// lines and general rows, a table per variant, and what their windows print.
#include "cardholders/cardholderfixture.h"
#include "cardholders/reportprobe.h"

#include "finance/businessledger.h"
#include "finance/cashbook.h"
#include "finance/financeerror.h"
#include "finance/untcarsaf.h"
#include "finance/unthesapdefteri.h"
#include "finance/untisletmedefteri.h"
#include "finance/widesheet.h"
#include "platform/app/launcher.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/report/preparedreport.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/nullabledateedit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <memory>

using yt::finance::CashBook;
using yt::finance::CashBookFilter;
using yt::finance::LedgerPeriod;
using yt::finance::WideSheetFilter;
using yt::finance::WideSheetKind;

// Both filters and the sheet kind travel through QTest::addColumn and QFETCH, which store values
// in a QVariant and so need a declared meta type. The macro has to stand at global scope, outside
// the namespace below.
Q_DECLARE_METATYPE(CashBookFilter)
Q_DECLARE_METATYPE(WideSheetFilter)
Q_DECLARE_METATYPE(WideSheetKind)

namespace
{

// These two dates bound the first quarter. Both ends count as inside the period; the fixture's
// April payment falls outside it and its March one inside.
const QDate kJan1(2024, 1, 1);
const QDate kMar31(2024, 3, 31);

// Sums are compared as text, so a wrong digit anywhere shows up in the failure message. The
// expected strings carry no padding: 500 + 0.1 + 0.2 reads "500.3", and ten reads "10".
QString money(const yt::sys::Decimal& value)
{
    return value.toString();
}

} // namespace

// Each test runs on the same small database, which init() fills through line() for member
// statements (TAHAKKUK) and general() for expenses and income (BORC, ODEME). The table-driven
// slots check the computed sums directly; the window slots put the same rows through the forms and
// read the printed fields back. Changing one fixture row therefore shifts expected values in
// several tables at once.
class TestLedgers : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this before every test function and before every data row, so a test that
    // rewrites the statements, as the business ledger's does, cannot disturb the next one.
    void init()
    {
        m_f = std::make_unique<CardholderFixture>();
        // The later tests find this row again in print: UNVANI as the "unvan" of the cash book and
        // ADI_SOYADI as the "dYonetim" of the detailed ledger.
        m_f->exec(
            "INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, ADI_SOYADI, FAIZTIPI, FAIZORANI, OPSIYONGUN) VALUES "
            "(1, 'ÖRNEK KOOPERATİF', 'AHMET BAŞKAN', 'Aylık', 2, 10)");
        // The kinds defined here decide what counts. Member lines use codes 1 and 25, general rows
        // 20 and 10; code 77, used by one expense below, is left out on purpose of the
        // undefined-kind case.
        m_f->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (1, '1', 'AİDAT')");
        m_f->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (2, '25', 'GECİKME FAİZİ')");
        m_f->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (3, '20', 'KIRTASİYE')");
        // A code held twice counts each general row once all the same.
        m_f->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (4, '20', 'KIRTASİYE (eski)')");
        m_f->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (5, '10', 'BAĞIŞ')");
        // SIRA is the key that statement lines refer to as KARTID, while CARIKODU is the number
        // that gets printed: a line of member 1 appears as 1001. GRUBU feeds the group filter and
        // the programme headings, OZEL_KODU3 the membership type, ISLEM the status filter.
        m_f->exec("INSERT INTO KART (SIRA, CARIKODU, UNVANI, ADI, SOYADI, GRUBU, OZEL_KODU3, ISLEM) VALUES "
                  "(1, 1001, 'MÜH.', 'ALİ', 'KAYA', 'A BLOK', 'ALTIN', 'NORMAL')");
        m_f->exec("INSERT INTO KART (SIRA, CARIKODU, UNVANI, ADI, SOYADI, GRUBU, OZEL_KODU3, ISLEM) VALUES "
                  "(2, 1002, 'DR.', 'AYŞE', 'DEMİR', 'B BLOK', 'GÜMÜŞ', 'AYRILDI')");
        // The statements as the last accrual left them. Member 1: January's dues, paid in two parts, late
        // interest charged 20 and paid 10; a payment after the period. Member 2: February's dues paid.
        line(1, 1, "2024-01-05", "Borç", "1", "AİDAT", "Ocak", "300", nullptr, nullptr, "300");
        // Two payments of 0.1 and 0.2 make the sums sensitive to binary rounding: added as doubles
        // they give 0.30000000000000004, and the expected 500.3 or 229.7 would no longer match
        // exactly.
        line(2, 1, "2024-02-10", "Ödenen", "1", "AİDAT", "Şubat", nullptr, "0.1", nullptr, "0.1");
        line(3, 1, "2024-02-12", "Ödenen", "1", "AİDAT", "Şubat", nullptr, "0.2", nullptr, "0.2");
        // Late interest charged stands in FAIZ, while late interest paid is an ODENEN amount under
        // code 25, as in the next line. The ledger and the cash book count only the paid 10; the
        // wide sheet shows both, 0 - 10 + 20 = 10.
        line(4, 1, "2024-02-10", "Gecikme Faizi", "25", "GECİKME FAİZİ", "Ocak", nullptr, nullptr, "20",
             "20");
        line(5, 1, "2024-03-15", "Ödenen", "25", "GECİKME FAİZİ", "Mart", nullptr, "10", nullptr, "10");
        // Lies after 31 March, so it separates the quarter from the year: dues are 500.3 without
        // it and 570.3 with it.
        line(6, 1, "2024-04-05", "Ödenen", "1", "AİDAT", "Nisan", nullptr, "70", nullptr, "70");
        line(7, 2, "2024-02-01", "Borç", "1", "AİDAT", "Şubat", "500", nullptr, nullptr, "500");
        // The only line with a payment type. The cash book's "Çek" case rests on it, since all
        // other lines and the general rows hold NULL there.
        line(8, 2, "2024-02-10", "Ödenen", "1", "AİDAT", "Şubat", nullptr, "500", nullptr, "500", "Çek");
        // A line of no card holder.
        line(9, 99, "2024-02-10", "Ödenen", "1", "AİDAT", "Şubat", nullptr, "1000", nullptr, "1000");
        // General expenses and income: one of an undefined kind, one out of the period, one without a date.
        general("BORC", 1, "2024-02-05", "20", "200", "Kağıt", "KIRTASİYECİ LTD");
        general("BORC", 2, "2024-02-06", "77", "50", "Tanımsız", nullptr);
        general("BORC", 3, "2023-12-30", "20", "30", "Geçen yıl", nullptr);
        general("ODEME", 1, "2024-03-20", "10", "100", "Bağış", nullptr);
        // Without a date this row cannot match a period, so the ledger leaves its 40 out even for
        // the whole year. The cash book without a date condition does count it, giving an income
        // of 140 instead of 100.
        general("ODEME", 2, nullptr, "10", "40", "Tarihsiz", nullptr);
        // Commits the fixture rows while keeping the transaction open, as the tests go on reading
        // and writing through the same m_f->tr.
        m_f->tr->commitRetaining();
    }
    // Runs after each test or data row, also after a failed one, and releases the fixture before
    // init() builds the next.
    void cleanup() { m_f.reset(); }

    // The four sums and what remains: payments of the late-interest kind count as interest, not as dues;
    // lines and rows outside the period, of no member or of an undefined kind do not count.
    void ledgerSums_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("sums"); // dues interest expenses income | remaining
        // Dues are 0.1 + 0.2 + 500 = 500.3. What remains is dues + interest + income - expenses:
        // 500.3 + 10 + 100 - 200 = 410.3.
        QTest::newRow("first quarter") << kJan1 << kMar31 << "500.3 10 200 100 | 410.3";
        // February 2024 has 29 days. The interest payment of 15 March and the income of 20 March
        // drop out, leaving 500.3 - 200 = 300.3.
        QTest::newRow("february") << QDate(2024, 2, 1) << QDate(2024, 2, 29) << "500.3 0 200 0 | 300.3";
        QTest::newRow("the year") << kJan1 << QDate(2024, 12, 31) << "570.3 10 200 100 | 480.3";
        // Only the expense of 30 December 2023 falls in here, so the remainder goes below zero: 0
        // - 30 = -30.
        QTest::newRow("december before") << QDate(2023, 12, 1) << QDate(2023, 12, 31) << "0 0 30 0 | -30";
        // A start after the end selects nothing; the two dates are not swapped.
        QTest::newRow("reversed") << kMar31 << kJan1 << "0 0 0 0 | 0";
    }
    void ledgerSums()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, sums);
        // The totals are taken from the statements as they stand. The fixture's members have no
        // BORC or ODEME rows of their own, so a rebuild at this point would empty their statements
        // and turn the dues into 0.
        const yt::finance::LedgerTotals t = yt::finance::BusinessLedger::totals(*m_f->tr, {from, to});
        QCOMPARE(QStringLiteral("%1 %2 %3 %4 | %5")
                     .arg(money(t.dues), money(t.interest), money(t.expenses), money(t.income),
                          money(t.remaining())),
                 sums);
    }

    // The detailed ledger lists the payment lines, the general expenses and income of the period; the
    // balance book has the layout of the business ledger with the period in its title. Neither rebuilds the
    // statements.
    void detailedLedgerAndBalanceBook()
    {
        // The block closes the first window before the second one opens on the same transaction,
        // so each print starts from a window of its own.
        OperatorRow koop(*m_f->tr);
        {
            Tfrmisletmedefteri w(*m_f->tr, QStringLiteral("1"));
            w.show();
            w.setPeriod({kJan1, kMar31});
            const yt::report::PreparedReport detailed = w.prepare(Tfrmisletmedefteri::Print::Detailed);
            QCOMPARE(printedBy(detailed, "baslik1"), QStringList{"İ Ş L E T M E   D E F T E R İ"});
            // The payments come out by date across members: 1001 and 1002 on 10 February, 1001 on
            // 12 February, 1001 on 15 March. The debts, the interest charged and the line of card
            // 99 are absent. The amounts in the next check follow the same order.
            QCOMPARE(printedBy(detailed, "daNo"), (QStringList{"1001", "1002", "1001", "1001"}));
            QCOMPARE(printedBy(detailed, "daOdenen"), (QStringList{"0,10", "500,00", "0,20", "10,00"}));
            // One entry although code 20 is defined twice; a plain join to the definitions would
            // print this expense a second time.
            QCOMPARE(printedBy(detailed, "dgiTur"), QStringList{"KIRTASİYE"});
            QCOMPARE(printedBy(detailed, "dgeAciklama"), QStringList{"Bağış"});
            QCOMPARE(printedBy(detailed, "fKalan"), QStringList{"410,30"});
            QCOMPARE(printedBy(detailed, "dYonetim"), QStringList{"AHMET BAŞKAN"});
            // The fixture writes nine statement lines. Finding nine afterwards shows that this
            // print left them alone, where the business ledger would have replaced them.
            QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM TAHAKKUK").toInt(), 9);
        }
        Tfrmisletmedefteri w(*m_f->tr, QStringLiteral("1"));
        w.show();
        w.setPeriod({kJan1, kMar31});
        const yt::report::PreparedReport balance = w.prepare(Tfrmisletmedefteri::Print::Balance);
        QCOMPARE(balance.title, QStringLiteral("BİLANÇO"));
        QCOMPARE(printedBy(balance, "baslik1"), QStringList{"BİLANÇO"});
        QCOMPARE(printedBy(balance, "donem"), QStringList{"01.01.2024 - 31.03.2024"});
        QCOMPARE(printedBy(balance, "dgIzahat"), QStringList{"KIRTASİYE - Kağıt"});
        QCOMPARE(printedBy(balance, "dgFirma"), QStringList{"KIRTASİYECİ LTD"});
        QCOMPARE(printedBy(balance, "fGider"), QStringList{"200,00"});
        QCOMPARE(printedBy(balance, "fAidat"), QStringList{"500,30"});
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM TAHAKKUK").toInt(), 9);
    }

    // The business ledger rebuilds every member's statement up to the period's end through the accrual
    // first: an earlier end gives shorter statements, and payments after it count nowhere. The members'
    // payments are its income list.
    void businessLedgerRebuildsStatements()
    {
        OperatorRow koop(*m_f->tr);
        // These rows carry KARTID 1 and so belong to a member, whereas general() writes to the
        // same two tables with KARTID 0. Their SIRA starts at 10 to stay clear of the general
        // rows' numbers.
        m_f->exec("INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, TUTAR, ODEMETURU, PARABIRIMI, ORAN) VALUES "
                  "(10, 1, '2024-01-05', 300, '1', 'TL', 2)");
        m_f->exec(
            "INSERT INTO ODEME (SIRA, KARTID, ODEMETARIHI, VADETAR, TUTAR, ODEMETURU, PARABIRIMI, MAKBUZNO, "
            "ACIKLAMA) VALUES (10, 1, '2024-02-08', '2024-02-08', 250, '1', 'TL', 7, 'Ocak aidatı')");
        // Code 25 makes this payment interest rather than dues. Dated 20 March, it is also the row
        // that tells the quarter's print from February's.
        m_f->exec(
            "INSERT INTO ODEME (SIRA, KARTID, ODEMETARIHI, VADETAR, TUTAR, ODEMETURU, PARABIRIMI, MAKBUZNO) "
            "VALUES (11, 1, '2024-03-20', '2024-03-20', 1, '25', 'TL', 8)");
        m_f->tr->commitRetaining();
        // Opens a fresh window for each end date and prints through the form, so that the rebuild
        // runs as part of the print. The window is gone again when the report is returned.
        const auto ledger = [&](QDate to) {
            Tfrmisletmedefteri w(*m_f->tr, QStringLiteral("1"));
            w.show();
            w.setPeriod({kJan1, to});
            return w.prepare(Tfrmisletmedefteri::Print::Ledger);
        };
        const yt::report::PreparedReport quarter = ledger(kMar31);
        // The text is the kind's name, a dash and the payment's description; a payment without a
        // description leaves the dash with nothing behind it.
        QCOMPARE(printedBy(quarter, "doIzahat"), (QStringList{"AİDAT - Ocak aidatı", "GECİKME FAİZİ - "}));
        QCOMPARE(printedBy(quarter, "doNo"), (QStringList{"7", "8"}));
        QCOMPARE(printedBy(quarter, "doAdSoyad"), (QStringList{"ALİ KAYA", "ALİ KAYA"}));
        QCOMPARE(printedBy(quarter, "fAidat"), QStringList{"250,00"});
        QCOMPARE(printedBy(quarter, "fFaiz"), QStringList{"1,00"});
        // 250 dues + 1 interest + 100 income - 200 expenses = 151. The fixture's 500.3 plays no
        // part any more, because its lines were replaced by the accrual.
        QCOMPARE(printedBy(quarter, "fKalan"), QStringList{"151,00"});
        // The fixture stamps its lines with 30 April, so a latest accrual date of 31 March means
        // that none of them survived.
        QCOMPARE(m_f->committedScalar("SELECT MAX(TAHAKKUKTARIH) FROM TAHAKKUK").toDate(), kMar31);
        // Member 2 has statement lines in the fixture but no debt or payment to derive them from,
        // so the rebuild leaves the member with none.
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM TAHAKKUK WHERE KARTID = 2").toInt(), 0);

        // The second run shortens what the first one wrote: the payment of 20 March disappears
        // from the statements and the interest falls from 1 to 0.
        const yt::report::PreparedReport february = ledger(QDate(2024, 2, 29));
        QCOMPARE(printedBy(february, "fFaiz"), QStringList{"0,00"});
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM TAHAKKUK WHERE ISLEMTARIHI > '2024-02-29'").toInt(), 0);
    }

    // A date that is no date stops every print before the statements are touched.
    void periodRefusedBeforeTheRebuild()
    {
        OperatorRow koop(*m_f->tr);
        // The scripted backend takes the message box in place of the screen, which would otherwise
        // wait for a click, and keeps its text for the check below.
        yt::app::ScriptedMessageBackend boxes;
        yt::app::ScopedMessageBackend scoped(boxes);
        Tfrmisletmedefteri w(*m_f->tr, QStringLiteral("1"));
        w.show();
        // An emptied date edit holds no valid date. Triggering the command instead of calling
        // prepare() sends the refusal through the form's own message.
        w.findChild<yt::ui::NullableDateEdit*>(QStringLiteral("tarih1"))->clear();
        QVERIFY(w.commands().trigger(QStringLiteral("IsletmeDefteriYazdir")));
        QVERIFY2(boxes.last().text.contains(QStringLiteral("tarih")), qPrintable(boxes.last().text));
        // All nine lines are still there. Had the rebuild run before the period was checked, the
        // members' lines would be gone, as they have no source rows.
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM TAHAKKUK").toInt(), 9);
        QVERIFY(w.isVisible());
    }

    // The cash book per kind: dues and the late interest paid, counted once; the group narrows the dues
    // only; the payment type every part; a single date applies no date condition.
    void cashBook_data()
    {
        QTest::addColumn<CashBookFilter>("filter");
        QTest::addColumn<QString>("dues");    // code name paid+interest=amount ...
        QTest::addColumn<QString>("general"); // expenses | incomes
        QTest::addColumn<QString>("totals");  // paid interest expenses income remaining
        // The dues carry one entry per kind. Code 25 puts its 10 in the interest column, so that
        // paid and interest can be totalled apart: 570.3 and 10.
        const QString allDues = "1 AİDAT 570.3+0=570.3; 25 GECİKME FAİZİ 0+10=10";
        // Without dates the expense of 2023 counts, 200 + 30 = 230, and so does the undated
        // income, 100 + 40 = 140. The remainder is 570.3 + 10 + 140 - 230 = 490.3.
        QTest::newRow("everything") << CashBookFilter{} << allDues << "20 230 | 10 140"
                                    << "570.3 10 230 140 490.3";
        QTest::newRow("first quarter")
            << CashBookFilter{kJan1, kMar31, {}, {}} << "1 AİDAT 500.3+0=500.3; 25 GECİKME FAİZİ 0+10=10"
            << "20 200 | 10 100"
            << "500.3 10 200 100 410.3";
        QTest::newRow("one date only") << CashBookFilter{kJan1, {}, {}, {}} << allDues << "20 230 | 10 140"
                                       << "570.3 10 230 140 490.3";
        // Only member 1002 is in B BLOK, so the dues shrink to 500, while expenses and income keep
        // their full 230 and 140: 500 + 140 - 230 = 410.
        QTest::newRow("group") << CashBookFilter{{}, {}, "B BLOK", {}} << "1 AİDAT 500+0=500"
                               << "20 230 | 10 140"
                               << "500 0 230 140 410";
        // The general rows have no payment type, so both of their parts are empty and only the
        // member line paid by "Çek" is left.
        QTest::newRow("payment type") << CashBookFilter{{}, {}, {}, "Çek"} << "1 AİDAT 500+0=500"
                                      << " | "
                                      << "500 0 0 0 500";
    }
    void cashBook()
    {
        QFETCH(CashBookFilter, filter);
        QFETCH(QString, dues);
        QFETCH(QString, general);
        QFETCH(QString, totals);
        const CashBook book = CashBook::read(*m_f->tr, filter);
        QStringList d;
        for (const yt::finance::CashBookLine& l : book.dues)
            d << QStringLiteral("%1 %2 %3+%4=%5")
                     .arg(l.code, l.name, money(l.paid), money(l.interest), money(l.amount()));
        QCOMPARE(d.join(QStringLiteral("; ")), dues);
        // Expenses and incomes are shown by code and paid sum only. An empty list yields an empty
        // string, hence the " | " expected for the payment type case.
        const auto part = [](const QList<yt::finance::CashBookLine>& lines) {
            QStringList parts;
            for (const yt::finance::CashBookLine& l : lines)
                parts << l.code + u' ' + money(l.paid);
            return parts.join(QStringLiteral(", "));
        };
        QCOMPARE(part(book.expenses) + QStringLiteral(" | ") + part(book.incomes), general);
        QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(money(book.duesPaid()), money(book.duesInterest()), money(book.expenseTotal()),
                          money(book.incomeTotal()), money(book.remaining())),
                 totals);
    }

    // "Kasa Defteri Oluştur" prints the three parts and the totals, then closes the window.
    void cashBookWindow()
    {
        OperatorRow koop(*m_f->tr);
        Tfrmhesapdefteri w(*m_f->tr);
        w.show();
        w.findChild<yt::ui::NullableDateEdit*>(QStringLiteral("tarih1"))->setDate(kJan1);
        w.findChild<yt::ui::NullableDateEdit*>(QStringLiteral("tarih2"))->setDate(kMar31);
        QCOMPARE(w.findChild<QComboBox*>(QStringLiteral("odemeTipi"))->count(), 7);
        // Prepares the report without opening a preview, so the fields can be checked first. The
        // hook is installed only afterwards, for the command that does open one.
        const yt::report::PreparedReport report = w.prepareReport();
        QCOMPARE(printedBy(report, "unvan"), QStringList{"ÖRNEK KOOPERATİF"});
        QCOMPARE(printedBy(report, "daAd"), (QStringList{"AİDAT", "GECİKME FAİZİ"}));
        QCOMPARE(printedBy(report, "daTutar"), (QStringList{"500,30", "10,00"}));
        // The total of the dues part includes the late interest: 500.30 + 10.00 = 510.30.
        QCOMPARE(printedBy(report, "aToplamTutar"), QStringList{"510,30"});
        QCOMPARE(printedBy(report, "dgiAd"), QStringList{"KIRTASİYE"});
        QCOMPARE(printedBy(report, "dgeTutar"), QStringList{"100,00"});
        QCOMPARE(printedBy(report, "fKalan"), QStringList{"410,30"});
        int previews = 0;
        // The hook receives the preview dialog as it opens and rejects it at once; otherwise the
        // trigger below would wait for someone to close it. The counter proves that exactly one
        // was shown.
        yt::app::ScopedOpenHook hook([&](QDialog& window) {
            ++previews;
            window.reject();
        });
        QVERIFY(w.commands().trigger(QStringLiteral("KasaDefteriOlustur")));
        QCOMPARE(previews, 1);
        QVERIFY(!w.isVisible());
    }

    // The six sheets: each member's sums per kind (or month) over the selected lines, Tutar = Borç -
    // Ödenen + Faiz, under the sheet's groups and in its order.
    void wideSheet_data()
    {
        QTest::addColumn<WideSheetKind>("kind");
        QTest::addColumn<WideSheetFilter>("filter");
        QTest::addColumn<QString>("lines"); // group / member kind-or-month debt paid interest amount; ...
        // Member 1001 paid 0.1 + 0.2 + 70 = 70.3 of the 300 owed, so 300 - 70.3 + 0 = 229.7
        // remains. The ungrouped sheet leaves the part before the slash empty.
        QTest::newRow("by member") << WideSheetKind::ByMember << WideSheetFilter{}
                                   << "/1001 AİDAT 300 70.3 0 229.7; /1001 GECİKME FAİZİ 0 10 20 10; "
                                      "/1002 AİDAT 500 500 0 0";
        // Order 2 sorts by surname, which puts DEMİR (1002) before KAYA (1001); the default order
        // goes by member number.
        WideSheetFilter bySurname;
        bySurname.order = 2;
        QTest::newRow("by member, surname order")
            << WideSheetKind::ByMember << bySurname
            << "/1002 AİDAT 500 500 0 0; /1001 AİDAT 300 70.3 0 229.7; /1001 GECİKME FAİZİ 0 10 20 10";
        QTest::newRow("by kind name") << WideSheetKind::ByKindName << WideSheetFilter{}
                                      << "Ödeme Türü : 1 - AİDAT/1001 AİDAT 300 70.3 0 229.7; "
                                         "Ödeme Türü : 1 - AİDAT/1002 AİDAT 500 500 0 0; "
                                         "Ödeme Türü : 25 - GECİKME FAİZİ/1001 GECİKME FAİZİ 0 10 20 10";
        QTest::newRow("by programme") << WideSheetKind::ByProgramme << WideSheetFilter{}
                                      << "Program Adı : A BLOK/1001 AİDAT 300 70.3 0 229.7; "
                                         "Program Adı : A BLOK/1001 GECİKME FAİZİ 0 10 20 10; "
                                         "Program Adı : B BLOK/1002 AİDAT 500 500 0 0";
        QTest::newRow("by membership type") << WideSheetKind::ByMembershipType << WideSheetFilter{}
                                            << "Üyelik Tipi : ALTIN/1001 AİDAT 300 70.3 0 229.7; "
                                               "Üyelik Tipi : ALTIN/1001 GECİKME FAİZİ 0 10 20 10; "
                                               "Üyelik Tipi : GÜMÜŞ/1002 AİDAT 500 500 0 0";
        // Lines are gathered under the month text stored in AY, and the groups follow the
        // alphabet, not the calendar: Mart, Nisan, Ocak, Şubat. Ocak joins two kinds, the debt of
        // 300 and the interest of 20, into one line of 320. A month with payments alone turns
        // negative.
        QTest::newRow("by month") << WideSheetKind::ByMonth << WideSheetFilter{}
                                  << "Mart Ayı/1001 Mart 0 10 0 -10; Nisan Ayı/1001 Nisan 0 70 0 -70; "
                                     "Ocak Ayı/1001 Ocak 300 0 20 320; Şubat Ayı/1001 Şubat 0 0.3 0 -0.3; "
                                     "Şubat Ayı/1002 Şubat 500 500 0 0";
        QTest::newRow("member by member") << WideSheetKind::General << WideSheetFilter{}
                                          << "Üye No : 1001  ALİ KAYA/1001 AİDAT 300 70.3 0 229.7; "
                                             "Üye No : 1001  ALİ KAYA/1001 GECİKME FAİZİ 0 10 20 10; "
                                             "Üye No : 1002  AYŞE DEMİR/1002 AİDAT 500 500 0 0";
        // The dates drop the April payment of 70, so 0.3 is paid and 300 - 0.3 = 299.7 remains;
        // the kind name removes both interest lines.
        WideSheetFilter quarter;
        quarter.from = kJan1;
        quarter.to = kMar31;
        quarter.kindName = QStringLiteral("AİDAT");
        QTest::newRow("dates and kind name")
            << WideSheetKind::ByMember << quarter << "/1001 AİDAT 300 0.3 0 299.7; /1002 AİDAT 500 500 0 0";
        WideSheetFilter left;
        left.status = QStringLiteral("AYRILDI");
        left.to = kMar31; // one date only: no date condition
        QTest::newRow("status") << WideSheetKind::ByMember << left << "/1002 AİDAT 500 500 0 0";
        // The three conditions apply together: number and membership type select ALİ KAYA, and the
        // kind name then leaves only the interest line.
        WideSheetFilter member;
        member.memberNo = QStringLiteral("1001");
        member.membershipType = QStringLiteral("ALTIN");
        member.kindName = QStringLiteral("GECİKME FAİZİ");
        QTest::newRow("member and type")
            << WideSheetKind::ByMember << member << "/1001 GECİKME FAİZİ 0 10 20 10";
    }
    void wideSheet()
    {
        QFETCH(WideSheetKind, kind);
        QFETCH(WideSheetFilter, filter);
        QFETCH(QString, lines);
        QStringList printed;
        // The month sheet sums over kinds, so its lines are told apart by month; for the other
        // sheets the kind's name takes that column.
        for (const yt::finance::WideSheetLine& l : yt::finance::wideSheetLines(*m_f->tr, kind, filter))
            printed << QStringLiteral("%1/%2 %3 %4 %5 %6 %7")
                           .arg(l.group, l.memberNo, kind == WideSheetKind::ByMonth ? l.month : l.kindName,
                                money(l.debt), money(l.paid), money(l.interest), money(l.amount()));
        QCOMPARE(printed.join(QStringLiteral("; ")), lines);
    }

    // Each entry of "Çarşaf Liste Oluştur" shows its sheet in the preview: the title, the groups' and the
    // whole sheet's sums.
    void wideSheetWindow_data()
    {
        // The total is the same 239,70 on every sheet (229.70 + 10.00 + 0.00), since the grouping
        // only divides the same lines differently. The group totals of a row must add up to it, as
        // -10 - 70 + 320 - 0.30 does for the months.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("groupTotals");
        QTest::addColumn<QString>("total");
        // This sheet has no groups, so no group total is printed at all, which differs from
        // printing one of 0,00.
        QTest::newRow("by flat") << "DairelereGore"
                                 << "ÇARŞAF LİSTE" << QStringList{} << "239,70";
        QTest::newRow("by payment name")
            << "OdemeAdinaGore"
            << "ÖDEME ADINA GÖRE ÇARŞAF LİSTE" << QStringList{"229,70", "10,00"} << "239,70";
        QTest::newRow("by block") << "BlogunaGore"
                                  << "PROGRAM ADINA GÖRE ÇARŞAF LİSTE" << QStringList{"239,70", "0,00"}
                                  << "239,70";
        QTest::newRow("by group") << "GrubunaGore"
                                  << "GRUBUNA GÖRE ÇARŞAF LİSTE" << QStringList{"239,70", "0,00"} << "239,70";
        QTest::newRow("by month") << "AylaraGore"
                                  << "AYLARA GÖRE ÇARŞAF LİSTE"
                                  << QStringList{"-10,00", "-70,00", "320,00", "-0,30"} << "239,70";
        QTest::newRow("general") << "GenelDokum"
                                 << "ÜYELERE GÖRE ÇARŞAF LİSTE" << QStringList{"239,70", "0,00"} << "239,70";
    }
    void wideSheetWindow()
    {
        QFETCH(QString, command);
        QFETCH(QString, title);
        QFETCH(QStringList, groupTotals);
        QFETCH(QString, total);
        OperatorRow koop(*m_f->tr);
        Tfrmcarsaf w(*m_f->tr);
        w.show();
        QCOMPARE(w.findChild<QComboBox*>(QStringLiteral("siralama"))->currentText(),
                 QStringLiteral("Daire Numarasına Göre Sırala"));
        QStringList titles;
        yt::report::PreparedReport shown;
        // Notes the title of each preview and closes it at once, so that the trigger returns.
        // Exactly one title is expected afterwards.
        yt::app::ScopedOpenHook hook([&](QDialog& window) {
            titles << window.windowTitle();
            window.reject();
        });
        QVERIFY(w.commands().contains(command));
        // The entry must also hang under the "CarsafListeOlustur" menu; a command that is merely
        // registered would be out of the user's reach.
        QVERIFY(w.commands().menuItems(QStringLiteral("CarsafListeOlustur")).contains(command));
        QVERIFY(w.commands().trigger(command));
        QCOMPARE(titles.size(), 1);
        QVERIFY2(titles.constFirst().contains(title), qPrintable(titles.constFirst()));
        // Runs parallel to the command names below: the position of a command picks its kind. A
        // new data row needs an entry in both lists at the same place, as indexOf() returns -1 for
        // a name it does not find.
        const WideSheetKind kinds[] = {WideSheetKind::ByMember,    WideSheetKind::ByKindName,
                                       WideSheetKind::ByProgramme, WideSheetKind::ByMembershipType,
                                       WideSheetKind::ByMonth,     WideSheetKind::General};
        const QStringList commands{"DairelereGore", "OdemeAdinaGore", "BlogunaGore",
                                   "GrubunaGore",   "AylaraGore",     "GenelDokum"};
        // The preview was closed by the hook, so the same sheet is prepared once more to read its
        // fields.
        const yt::report::PreparedReport report = w.prepare(kinds[commands.indexOf(command)]);
        QCOMPARE(printedBy(report, "baslik1"), QStringList{title});
        QCOMPARE(printedBy(report, "gTutar"), groupTotals);
        QCOMPARE(printedBy(report, "sTutar"), QStringList{total});
        // The window stays open after a print, unlike the cash book's, so several sheets can be
        // printed in a row.
        QVERIFY(w.isVisible());
    }

private:
    // Writes one statement line. A null amount or payment type becomes SQL NULL instead of 0 or an
    // empty text, so the sums have to cope with columns that hold nothing. The date is always
    // quoted and must not be null.
    void line(int sirakod, int member, const char* date, const char* kindText, const char* code,
              const char* name, const char* month, const char* debt, const char* paid, const char* interest,
              const char* amount, const char* paymentType = nullptr)
    {
        // Amounts go into the statement as bare numbers and the payment type in quotes, hence two
        // helpers; a quoted NULL would be stored as the word.
        const auto value = [](const char* v) { return v ? QString::fromUtf8(v) : QStringLiteral("NULL"); };
        const auto text = [](const char* v) {
            return v ? QStringLiteral("'%1'").arg(QString::fromUtf8(v)) : QStringLiteral("NULL");
        };
        // The first two arg() calls fill %1 and %2, the one with nine strings %3 to %11 in a
        // single pass, and the last %12. The order of the calls has to follow the numbering,
        // because arg() replaces the lowest number left.
        m_f->exec(
            QStringLiteral("INSERT INTO TAHAKKUK (SIRAKOD, KARTID, TAHAKKUKTARIH, ISLEMTARIHI, ISLEMTUR, "
                           "ODEMETURU, ODEMEAD, AY, BORC, ODENEN, FAIZ, TUTAR, ODEMETIPI) VALUES (%1, %2, "
                           "'2024-04-30', '%3', '%4', '%5', '%6', '%7', %8, %9, %10, %11, %12)")
                .arg(sirakod)
                .arg(member)
                .arg(QString::fromUtf8(date), QString::fromUtf8(kindText), QString::fromUtf8(code),
                     QString::fromUtf8(name), QString::fromUtf8(month), value(debt), value(paid),
                     value(interest), value(amount))
                .arg(text(paymentType)));
    }
    // Writes one general expense (table BORC) or income (ODEME). KARTID 0 marks it as belonging to
    // no member. Date and firm may be null, the other texts may not.
    void general(const char* table, int sira, const char* date, const char* kind, const char* amount,
                 const char* description, const char* firm)
    {
        const auto text = [](const char* v) {
            return v ? QStringLiteral("'%1'").arg(QString::fromUtf8(v)) : QStringLiteral("NULL");
        };
        // %2 appears twice, and arg() replaces both, so EVRAKNO gets the same number as SIRA. The
        // table name has to be put in as text, since SQL takes no parameter in that place.
        m_f->exec(
            QStringLiteral("INSERT INTO %1 (SIRA, KARTID, ISLEMTAR, ODEMETURU, TUTAR, ACIKLAMA, GRUP, "
                           "ODEMETIPI, EVRAKNO, OZELKOD) VALUES (%2, 0, %3, '%4', %5, '%6', %7, NULL, %2, "
                           "'GENEL')")
                .arg(QString::fromLatin1(table))
                .arg(sira)
                .arg(text(date), QString::fromUtf8(kind), QString::fromUtf8(amount),
                     QString::fromUtf8(description), text(firm)));
    }

    // Empty between tests: init() fills it and cleanup() releases it, so it must not be used
    // outside a running test.
    std::unique_ptr<CardholderFixture> m_f;
};

// Creates the application object that the windows need and runs the slots. The .moc include below
// is required because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestLedgers)
#include "tst_ledgers.moc"
