// The screens over the last accrual run on a small fixture: the accrual screen's filters and currency
// totals, the status screen's filters, comparisons and lists, the warning letters, the totals by month.
#include "cardholders/cardholderfixture.h"
#include "cardholders/reportprobe.h"

#include "finance/accrualscreens.h"
#include "finance/financeerror.h"
#include "finance/untay.h"
#include "finance/untdurum.h"
#include "finance/untraporihtarname.h"
#include "finance/unttahakkukekrani.h"
#include "platform/app/launcher.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/dataset.h"
#include "platform/report/preparedreport.h"
#include "platform/report/previewwindow.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/lookupedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <memory>

using yt::finance::StatusList;

// Checks the screens that read an accrual result: lines and totals rows are written straight into
// the tables, and no accrual is run. Some tests call the select and sum functions directly with a
// filter structure, others set the fields of a window and trigger its commands. The filter
// structures travel through QtTest data columns, which hold their values as QVariant, hence the
// two metatype declarations. Because addLine() and addTotals() do not check one another, the
// numbers in init() have to be kept consistent by hand.
Q_DECLARE_METATYPE(yt::finance::AccrualScreenFields)
Q_DECLARE_METATYPE(yt::finance::StatusScreenFields)

class TestTahakkukEkranlari : public QObject
{
    Q_OBJECT

private slots:
    // Members differ in group, cooperative and the three BELGE marks, so that a filter on one of
    // them gives a list of its own.
    void init()
    {
        m_f = std::make_unique<CardholderFixture>();
        m_boxes = std::make_unique<yt::app::ScriptedMessageBackend>();
        m_scope = std::make_unique<yt::app::ScopedMessageBackend>(*m_boxes);
        m_f->exec("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, ADI_SOYADI) VALUES (1, 'ÇINAR KOOPERATİFİ', "
                  "'KEMAL AKSOY')");
        // The marks come in different spellings. BELGE6 is 'Evet' here and 'True' for member 3,
        // and the enforcement list is expected to take the latter alone.
        m_f->exec(
            "INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, GRUBU, KOOPID, BELGE6, BELGE5, BELGE7) VALUES "
            "(1, 1001, 'AYŞE', 'KAYA', 'FİTNESS', '1', 'Evet', 'Hayır', 'Hayır')");
        // The one member with BELGE5 set to 'True', and the one result of the lawsuit filter.
        m_f->exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, GRUBU, KOOPID, BELGE5) VALUES "
                  "(2, 1002, 'ALİ', 'DEMİR', 'YÜZME', '2', 'True')");
        m_f->exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, GRUBU, KOOPID, BELGE6, BELGE7) VALUES "
                  "(3, 1003, 'VELİ', 'ŞEN', 'FİTNESS', '1', 'True', 'Hayır')");
        // Member 4 has neither lines nor a totals row and must stay out of the lists.
        m_f->exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI) VALUES (4, 1004, 'YENİ', 'ÜYE')");
        // Member 1's lines: lira debts in January and March, a cash payment and interest in February,
        // dollar debts in January and March.
        addLine(1, 1, "2024-01-10", "Borç", 100, "TL", "", "Ocak");
        addLine(2, 1, "2024-03-10", "Borç", 100, "TL", "", "Mart");
        addLine(3, 1, "2024-02-15", "Ödenen", 50, "TL", "Nakit", "Şubat");
        // Dated in February but booked under Ocak: monthlyTotals() expects it in January, which
        // shows that the AY text decides and not the date.
        addLine(4, 1, "2024-02-10", "Gecikme Faizi", 2, "TL", "", "Ocak");
        addLine(5, 1, "2024-01-10", "Borç", 40, "$", "", "Ocak");
        addLine(6, 1, "2024-03-10", "Borç", 40, "$", "", "Mart");
        // Member 3 has a payment and no debt, for a balance below zero.
        addLine(7, 3, "2024-01-10", "Ödenen", 20, "TL", "Nakit", "Ocak");
        // Totals rows of members 1 to 3 (not 4), and a passage list's row of member 2.
        addTotals(1, 1, 232, 50, 2, 184);
        addTotals(2, 2, 0, 0, 0, 0);
        addTotals(3, 3, 0, 20, 0, -20);
        // This row carries PERSONELNO and TARIH but no accrual date. Taken for a totals row, it
        // would list member 2 twice on the status screen.
        m_f->exec("INSERT INTO DURUM (SIRA, KARTID, PERSONELNO, TARIH) VALUES (4, 2, 1, '2024-03-01')");
        m_dm = std::make_unique<OperatorRow>(*m_f->tr);
    }
    void cleanup()
    {
        // The operator row was built on the fixture's transaction, so it is released before the
        // fixture.
        m_dm.reset();
        m_scope.reset();
        m_f.reset();
    }

    // The sums of each currency by line kind under the filters that apply to them.
    void currencyTotals_data()
    {
        QTest::addColumn<yt::finance::AccrualScreenFields>("fields");
        QTest::addColumn<QString>("totals");
        yt::finance::AccrualScreenFields f;
        // Each block reads debts/paid/interest/remaining. For lira that is 200, 50 + 20 = 70, 2
        // and 200 - 70 + 2 = 132.
        QTest::newRow("no filter") << f << "TL 200/70/2/132 | $ 80/0/0/80 | € 0/0/0/0 | GBP 0/0/0/0";
        f.from = QDate(2024, 2, 1);
        f.to = QDate(2024, 3, 31);
        // In lira the March debt, the February payment and the interest lie in the range: 100 - 50
        // + 2 = 52. For dollars the January debt of 40 counts, because it is dated before 01.02,
        // and the March one does not.
        QTest::newRow("dates: lira in the range, others up to the first")
            << f << "TL 100/50/2/52 | $ 40/0/0/40 | € 0/0/0/0 | GBP 0/0/0/0";
        f.to = QDate();
        // Without an end the lira range is not applied and the lira sums are complete, while the
        // dollars are still cut at the first date.
        QTest::newRow("only the first date")
            << f << "TL 200/70/2/132 | $ 40/0/0/40 | € 0/0/0/0 | GBP 0/0/0/0";
        f = {};
        f.currency = QStringLiteral("$");
        // A currency that was filtered out is marked as not shown, which is different from a shown
        // block of zeros.
        QTest::newRow("dollars only") << f << "TL - | $ 80/0/0/80 | € - | GBP -";
        f = {};
        f.paymentForm = QStringLiteral("Nakit");
        // The two cash payments, 50 and 20, remain in lira. The dollar debts have no payment form
        // and are still summed.
        QTest::newRow("cash: only the lira totals")
            << f << "TL 0/70/0/-70 | $ 80/0/0/80 | € 0/0/0/0 | GBP 0/0/0/0";
        f = {};
        f.lineKind = QStringLiteral("Borç");
        QTest::newRow("debts only") << f << "TL 200/0/0/200 | $ 80/0/0/80 | € 0/0/0/0 | GBP 0/0/0/0";
        f = {};
        f.memberNo = QStringLiteral("1003");
        // Member 1003 has one line, the payment of 20, so the remainder is -20.
        QTest::newRow("another member") << f << "TL 0/20/0/-20 | $ 0/0/0/0 | € 0/0/0/0 | GBP 0/0/0/0";
    }
    void currencyTotals()
    {
        QFETCH(yt::finance::AccrualScreenFields, fields);
        QFETCH(QString, totals);
        QStringList texts;
        // The result has an entry for each currency even if it is not shown; the dash keeps such a
        // block visible in the compared text.
        for (const yt::finance::CurrencyTotals& t : yt::finance::currencyTotals(*m_f->tr, fields))
            texts << t.currency + u' ' +
                         (t.shown ? QStringList{t.debts.toString(), t.paid.toString(), t.interest.toString(),
                                                t.remaining().toString()}
                                        .join(u'/')
                                  : QStringLiteral("-"));
        QCOMPARE(texts.join(QStringLiteral(" | ")), totals);
    }

    // The accrual screen's list: its filters and orders; the user matches as typed, wildcards as text.
    void accrualScreenList()
    {
        Tfrmtahakkukekrani w(*m_f->tr);
        w.show();
        QCOMPARE(keys(w.rows(), "SIRAKOD"), QStringLiteral("1,5,4,3,2,6,7"));
        // Setting a field does not change the list by itself here; the test triggers the filter
        // command after each change.
        w.findChild<yt::ui::DefinitionCombo*>("odemeTipi")->setValue(QStringLiteral("Nakit"));
        QVERIFY(w.commands().trigger("Filtrele"));
        QCOMPARE(keys(w.rows(), "SIRAKOD"), QStringLiteral("3,7"));
        w.findChild<QComboBox*>("sirala")->setCurrentIndex(1);
        // The payment form is emptied because the fields add up: cash and debt together would
        // match no line.
        w.findChild<yt::ui::DefinitionCombo*>("odemeTipi")->setValue(QString());
        w.findChild<yt::ui::DefinitionCombo*>("islemTuru")->setValue(QStringLiteral("Borç"));
        QVERIFY(w.commands().trigger("Filtrele"));
        QCOMPARE(keys(w.rows(), "SIRAKOD"), QStringLiteral("1,5,2,6"));
        // As a wildcard the sign could match user names; taken as text it finds no line.
        w.findChild<QLineEdit*>("kullanici")->setText(QStringLiteral("%"));
        QVERIFY(w.commands().trigger("Filtrele"));
        QCOMPARE(keys(w.rows(), "SIRAKOD"), QString());
        // Shows the seven lines again although the line kind and the user are still filled in.
        QVERIFY(w.commands().trigger("Hepsi"));
        QCOMPARE(w.rows().fetchedRows(), 7);
        // The lists carry the currency blocks of the totals shown.
        const yt::report::PreparedReport list = w.prepareList(Tfrmtahakkukekrani::List::English);
        // The totals belong to the unfiltered list: 132 remaining in lira and 80 of dollar debts.
        QCOMPARE(printedBy(list, "tlKalan") + printedBy(list, "usdBorc"), (QStringList{"132,00", "80,00"}));
        QCOMPARE(printedBy(list, "tlBaslik"), QStringList{"TL LATES ACCOUNT DETAILS"});
        const yt::report::PreparedReport byUser = w.prepareList(Tfrmtahakkukekrani::List::ByUser);
        QCOMPARE(printedBy(byUser, "dUyeNo").size(), 7);
        // The lines were inserted without a user, so they fall into a single group.
        QCOMPARE(printedBy(byUser, "gKullanici").size(), 1);
    }

    // The status screen: totals rows only (not a passage list's rows), its filters and comparisons.
    void statusScreen_data()
    {
        QTest::addColumn<yt::finance::StatusScreenFields>("fields");
        // The list kind travels as an int, which needs no metatype declaration of its own, and is
        // cast back in statusScreen().
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("members");
        yt::finance::StatusScreenFields f;
        QTest::newRow("every totals row") << f << int(StatusList::Screen) << "1001,1002,1003";
        f.debtors = true;
        QTest::newRow("those that owe") << f << int(StatusList::Screen) << "1001";
        QTest::newRow("debtors' list") << f << int(StatusList::Debtors) << "1001";
        f = {};
        // The list kind alone does not narrow the rows; the debtors box does.
        QTest::newRow("debtors' list, box clear: every member")
            << f << int(StatusList::Debtors) << "1001,1002,1003";
        // The comparison goes by index: 1 is equal, 2 below and 3 above. The amount of "0" set
        // here stays in force for the next two rows.
        f.comparison = 3;
        f.amount = QStringLiteral("0");
        QTest::newRow("balance above 0") << f << int(StatusList::Screen) << "1001";
        f.comparison = 2;
        QTest::newRow("balance below 0") << f << int(StatusList::Screen) << "1003";
        f.comparison = 1;
        QTest::newRow("balance of 0") << f << int(StatusList::Screen) << "1002";
        // Cleared so that the comparison and amount do not carry over into the group filter.
        f = {};
        f.group = QStringLiteral("FİTNESS");
        f.order = 2;
        QTest::newRow("group, by surname") << f << int(StatusList::Screen) << "1001,1003";
        f = {};
        f.enforcement = true;
        // Members 1 and 3 both have something in BELGE6, 'Evet' and 'True'; only 'True' counts as
        // the mark.
        QTest::newRow("enforcement: True, not a checklist's Evet")
            << f << int(StatusList::Enforcement) << "1003";
        f = {};
        f.lawsuit = true;
        QTest::newRow("lawsuit set as True") << f << int(StatusList::Lawsuit) << "1002";
        f = {};
        f.warned = true;
        // Members 1 and 3 have 'Hayır' in BELGE7 and the other two have nothing, so the list is
        // empty.
        QTest::newRow("warned: Hayır is no mark") << f << int(StatusList::Warned) << "";
    }
    void statusScreen()
    {
        QFETCH(yt::finance::StatusScreenFields, fields);
        QFETCH(int, list);
        QFETCH(QString, members);
        yt::db::Dataset rows(*m_f->tr);
        // Runs the select without a window, so the filter is tested apart from the fields that
        // fill it.
        yt::finance::openSelect(rows, yt::finance::statusSelect(fields, StatusList(list)));
        QCOMPARE(keys(rows, "CARIKODU"), members);
    }

    // An amount that is no number, or one without a comparison, is refused with a message.
    void statusAmountRefused()
    {
        Tfrmdurum w(*m_f->tr);
        w.show();
        // The comparison box has not been touched yet, so there is an amount but no sign to
        // compare with.
        w.findChild<QLineEdit*>("fiyat")->setText(QStringLiteral("100"));
        QVERIFY(w.commands().trigger("Filtrele"));
        QCOMPARE(m_boxes->last().text,
                 QStringLiteral("Lütfen fiyat için karşılaştırma işaretini (=, <, >) seçiniz."));
        // Now a sign is chosen and the amount is a word, which leads to the other message.
        w.findChild<QComboBox*>("fiyatIsareti")->setCurrentIndex(3);
        w.findChild<QLineEdit*>("fiyat")->setText(QStringLiteral("yüz"));
        QVERIFY(w.commands().trigger("Filtrele"));
        QCOMPARE(m_boxes->last().text, QStringLiteral("Fiyat alanına bir tutar giriniz."));
        // The refused filters left the list as it was, with the three totals rows.
        QCOMPARE(w.rows().fetchedRows(), 3);
    }

    // A member picked from the drop-down fills the member's fields; the lists print their titles and states.
    void statusWindow()
    {
        Tfrmdurum w(*m_f->tr);
        w.show();
        // Rows count from 0, so this is the third member.
        w.memberPicker()->chooseRow(2);
        QCOMPARE(w.memberPicker()->value(), QStringLiteral("1003"));
        QCOMPARE(w.findChild<QLineEdit*>("soyadi")->text(), QStringLiteral("ŞEN"));
        // With the box clear the enforcement list below is not limited to marked members and
        // should have three rows.
        w.findChild<QCheckBox*>("icraya")->setChecked(false);
        QStringList titles;
        // Collects the titles of the previews in the order they open and closes each dialog at
        // once.
        yt::app::ScopedOpenHook hook([&](QDialog& dialog) {
            if (auto* preview = qobject_cast<yt::report::PreviewWindow*>(&dialog))
                titles << preview->report().title;
            dialog.reject();
        });
        QVERIFY(w.commands().trigger("Hepsi"));
        // Choosing the member filled these fields, and they would narrow the lists to that member,
        // so they are emptied before the lists are prepared.
        w.memberPicker()->setValue(QString());
        w.findChild<QLineEdit*>("adi")->clear();
        w.findChild<QLineEdit*>("soyadi")->clear();
        w.findChild<QLineEdit*>("danismani")->clear();
        const yt::report::PreparedReport enforcement = w.prepareList(StatusList::Enforcement);
        QCOMPARE(printedBy(enforcement, "dDurumu").size(), 3);
        // Member 1001 comes first and does not have the mark as 'True', so this text belongs to
        // the list and does not depend on the member's own mark.
        QCOMPARE(printedBy(enforcement, "dDurumu").first(), QStringLiteral("İcraye Verildi"));
        const yt::report::PreparedReport english = w.prepareList(StatusList::Statement, true);
        // The credit is set off in the sum: 184 + 0 - 20 = 164.
        QCOMPARE(printedBy(english, "sKalan"), QStringList{"164,00"});
        QVERIFY(w.commands().trigger("DurumListesi"));
        QVERIFY(w.commands().trigger("IhtarEdilenler"));
        // Two titles, from the two commands; the lists prepared directly above opened no preview.
        // The double blanks are part of the titles.
        QCOMPARE(titles, (QStringList{"BORÇ  ÖDENEN DURUM LİSTESİ", "İHTAR EDİLEN ÜYELERİN  LİSTESİ"}));
    }

    // The warning letters: one a member with lines and a totals row, narrowed by the ranges given whole.
    void warningLetters_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("addressed");
        // Member 2 has a totals row but no lines and member 4 has neither, so two letters remain.
        QTest::newRow("warning to every member") << 1 << ""
                                                 << "" << QStringList{"AYŞE KAYA", "VELİ ŞEN"};
        QTest::newRow("one bound is no range") << 1 << "1003"
                                               << "" << QStringList{"AYŞE KAYA", "VELİ ŞEN"};
        // The range 1002 to 1004 covers three members, of whom member 3 alone has lines as well as
        // totals.
        QTest::newRow("final notice in a range") << 2 << "1002"
                                                 << "1004" << QStringList{"VELİ ŞEN"};
        // An unknown kind gives a report without pages, and the window still has to close on its
        // command.
        QTest::newRow("no such kind") << 0 << ""
                                      << "" << QStringList{};
    }
    void warningLetters()
    {
        QFETCH(int, kind);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, addressed);
        yt::app::ScopedOpenHook hook([](QDialog& dialog) { dialog.reject(); });
        Tfrmraporihtarname w(*m_f->tr, kind);
        w.show();
        w.findChild<yt::ui::DefinitionCombo*>("uyeNo1")->setValue(from);
        w.findChild<yt::ui::DefinitionCombo*>("uyeNo2")->setValue(to);
        const yt::report::PreparedReport letters = w.prepareLetters();
        QCOMPARE(printedBy(letters, "dMuhatap"), addressed);
        // One page a letter, so no letter may run over and none may share a page.
        QCOMPARE(letters.pageCount(), int(addressed.size()));
        // The total comes from the totals row as it is, so a member in credit is written to with a
        // negative amount.
        if (kind == 1)
            QCOMPARE(printedBy(letters, "dToplam"), (QStringList{"184 TL", "-20 TL"}));
        QVERIFY(w.commands().trigger("RaporAl"));
        QVERIFY(!w.isVisible());
    }

    // The sums by month, kind and line kind; in calendar order when asked; "Hepsi" for the operator's
    // members.
    void monthlyTotals()
    {
        Tfrmay w(*m_f->tr, QStringLiteral("1"));
        w.show();
        // The first order is the calendar one. The months are stored as names, and sorted as text
        // Mart would come before Ocak and Şubat.
        w.findChild<QComboBox*>("sirala")->setCurrentIndex(0);
        QVERIFY(w.commands().trigger("Filtrele"));
        QStringList sums;
        for (bool more = w.rows().first(); more; more = w.rows().next())
            sums << w.rows().value("AY").toString() + u' ' + w.rows().value("ISLEMTUR").toString() + u' ' +
                        QString::number(w.rows().value("BORC").toDouble() +
                                        w.rows().value("ODENEN").toDouble() +
                                        w.rows().value("FAIZ").toDouble());
        // The sums run across currencies: 100 in lira and 40 in dollars make the 140 of January
        // and of March.
        QCOMPARE(sums, (QStringList{"Ocak Borç 140", "Ocak Gecikme Faizi 2", "Ocak Ödenen 20",
                                    "Şubat Ödenen 50", "Mart Borç 140"}));
        w.findChild<yt::ui::DefinitionCombo*>("islemTuru")->setValue(QStringLiteral("Ödenen"));
        // Two rows, the payments of Ocak and Şubat: on this screen the line kind still applies
        // with this command.
        QVERIFY(w.commands().trigger("Hepsi"));
        QCOMPARE(w.rows().fetchedRows(), 2);
        // Moves member 3 out of the operator's cooperative '1', which takes away the January
        // payment of 20.
        m_f->exec("UPDATE KART SET KOOPID = '2' WHERE SIRA = 3");
        QVERIFY(w.commands().trigger("Hepsi"));
        QCOMPARE(w.rows().fetchedRows(), 1);
        const yt::report::PreparedReport report = w.prepareReport();
        // What remains is member 1's February payment.
        QCOMPARE(printedBy(report, "sOdenen"), QStringList{"50"});
    }

private:
    // Writes one accrual line, with the amount in TUTAR and again in the column of its kind, as
    // the sums read by kind need it.
    void addLine(int key, int member, const char* date, const char* kind, double amount, const char* currency,
                 const char* form, const char* month)
    {
        const QString k = QString::fromUtf8(kind);
        // A kind other than the two named here goes to FAIZ, so a misspelt kind would end up as
        // interest without an error.
        const QString column =
            k == QStringLiteral("Borç") ? "BORC" : (k == QStringLiteral("Ödenen") ? "ODENEN" : "FAIZ");
        m_f->exec(
            QStringLiteral(
                "INSERT INTO TAHAKKUK (SIRAKOD, KARTID, TAHAKKUKTARIH, ISLEMTARIHI, ISLEMTUR, TUTAR, "
                "%1, PARABIRIMI, ISLEMADI, AY, ODEMETURU, ODEMEAD, KALAN) VALUES (%2, %3, '2024-03-15', "
                "'%4', '%5', %6, %6, '%7', NULLIF('%8', ''), '%9', '1', 'AİDAT', 0)")
                .arg(column)
                .arg(key)
                .arg(member)
                .arg(QLatin1String(date), k)
                .arg(amount)
                .arg(QString::fromUtf8(currency), QString::fromUtf8(form), QString::fromUtf8(month)));
    }
    // Stores the figures as given; the total is not worked out from the other three. The accrual
    // date has a blank in its column name and therefore needs the quotes in the SQL.
    void addTotals(int key, int member, double debts, double paid, double interest, double total)
    {
        m_f->exec(QStringLiteral(
                      "INSERT INTO DURUM (SIRA, KARTID, \"TAHAKKUK TARIHI\", BORC, ALACAK, FAIZ, TOPLAM) "
                      "VALUES (%1, %2, '2024-03-15', %3, %4, %5, %6)")
                      .arg(key)
                      .arg(member)
                      .arg(debts)
                      .arg(paid)
                      .arg(interest)
                      .arg(total));
    }
    // Joins one field of the rows in their order, so a comparison covers selection and sorting
    // together. No rows give an empty text, and the dataset is left behind its last row.
    static QString keys(yt::db::Dataset& rows, const char* field)
    {
        QStringList values;
        for (bool more = rows.first(); more; more = rows.next())
            values << rows.value(QLatin1String(field)).toString();
        return values.join(u',');
    }

    // Declared so that destruction, which runs from the last member up, removes the message scope
    // before the backend and the operator row before the fixture.
    std::unique_ptr<CardholderFixture> m_f;
    std::unique_ptr<OperatorRow> m_dm;
    std::unique_ptr<yt::app::ScriptedMessageBackend> m_boxes;
    std::unique_ptr<yt::app::ScopedMessageBackend> m_scope;
};

QTEST_MAIN(TestTahakkukEkranlari)
#include "tst_tahakkukekranlari.moc"
