// The member debt window on a small fixture: a new debt, the amount rule, saving, deleting, instalments
// and the member's debt list.
#include "cardholders/cardholderfixture.h"
#include "cardholders/reportprobe.h"

#include "finance/debtrules.h"
#include "finance/financeerror.h"
#include "finance/untborcislemi.h"
#include "finance/unttaksitplani.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/report/preparedreport.h"
#include "platform/sys/clock.h"
#include "platform/sys/formats.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/lookupedit.h"
#include "platform/ui/nullabledateedit.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

#include <memory>

using State = yt::db::Dataset::State;
using yt::app::Button;
using yt::sys::Decimal;

class TestBorcIslemi : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_f = std::make_unique<CardholderFixture>();
        m_boxes.clear();
        m_scope = std::make_unique<yt::app::ScopedMessageBackend>(m_boxes);
        m_clock = std::make_unique<yt::sys::FixedClock>(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
        m_clockScope = std::make_unique<yt::sys::ScopedClock>(*m_clock);
        m_f->exec("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, ADI_SOYADI, FAIZORANI) "
                  "VALUES (1, 'ÖRNEK KOOPERATİF', 'KEMAL AKSOY', 2.5)");
        m_f->exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, GRUBU, OZEL_KODU3, EVCEP) "
                  "VALUES (1, 501, 'AYŞE', 'KAYA', 'FİTNESS', 'ALTIN', '0532 000 11 22')");
        m_f->exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI) VALUES (2, 502, 'ALİ', 'DEMİR')");
        m_f->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (1, '1', 'AİDAT')");
        m_f->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (2, '25', 'GECİKME FAİZİ')");
    }
    void cleanup()
    {
        m_clockScope.reset();
        m_scope.reset();
        m_f.reset();
    }

    // A member without debts: the window starts a new one at once, dated today, due on the 15th, "Nakit",
    // "TL", "Borç", the operator's rate rounded (2.5 gives 2) and the next key of the whole table.
    void newDebtForAMemberWithoutDebts()
    {
        addDebt(7, 2, "1", 50, "2024-01-10"); // another member's row: the key counts, the row is not shown
        Tfrmborcislemi w(*m_f->tr, 1, QStringLiteral("1"));
        w.show();
        yt::db::Dataset& debts = w.debts();
        QCOMPARE(debts.state(), State::Insert);
        QCOMPARE(debts.value("ISLEMTAR").toDate(), QDate(2024, 3, 20));
        QCOMPARE(debts.value("VADETAR").toDate(), QDate(2024, 3, 15));
        QCOMPARE(debts.value("ISLEMTUR").toString(), QStringLiteral("Nakit"));
        QCOMPARE(debts.value("PARABIRIMI").toString(), QStringLiteral("TL"));
        QCOMPARE(debts.value("TUR").toString(), QStringLiteral("Borç"));
        QCOMPARE(debts.value("ORAN").toDouble(), 2.0);
        QCOMPARE(debts.value("SIRA").toInt(), 8);
        QCOMPARE(debts.value("KARTID").toInt(), 1);
    }

    // The amount follows price, rate and currency; "Kaydet" stores the debt and tells so.
    void amountRuleAndSave()
    {
        Tfrmborcislemi w(*m_f->tr, 1, QStringLiteral("1"));
        w.show();
        yt::db::Dataset& debts = w.debts();
        debts.setValue("ODEMETURU", QStringLiteral("1"));
        QCOMPARE(debts.value("ODEMEADI").toString(), QStringLiteral("AİDAT"));
        debts.setValue("FIYATI", 100.0);
        QCOMPARE(debts.value("TUTAR").toDouble(), 100.0);
        debts.setValue("PARABIRIMI", QStringLiteral("$"));
        QCOMPARE(debts.value("TUTAR").toDouble(), 0.0); // no rate yet
        debts.setValue("KUR", 30.0);
        QCOMPARE(debts.value("TUTAR").toDouble(), 3000.0);
        debts.setValue("PARABIRIMI", QStringLiteral("TL"));
        QCOMPARE(debts.value("TUTAR").toDouble(), 100.0);
        QVERIFY(w.commands().trigger("Kaydet"));
        QCOMPARE(m_boxes.last().text, QStringLiteral("Borç Bilgileri Kayıt Edildi"));
        QCOMPARE(
            m_f->committedScalar(
                   "SELECT CAST(TUTAR AS NUMERIC(18, 2)) || ' ' || PARABIRIMI || ' ' || KARTID || ' ' || "
                   "ODEMETURU FROM BORC")
                .toString(),
            QStringLiteral("100.00 TL 1 1"));
        QCOMPARE(w.borcToplami(), QStringLiteral("100"));
    }

    // The bar's "Kaydet" pressed while the price is still being typed: the debt is stored with it, as a
    // bar button takes no focus from the cell.
    void saveFromTheBarStoresTheCellBeingTyped()
    {
        Tfrmborcislemi w(*m_f->tr, 1, QStringLiteral("1"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.debts().setValue("ODEMETURU", QStringLiteral("1"));
        auto* grid = w.findChild<yt::ui::DataGrid*>("grid");
        QVERIFY(grid);
        grid->setCurrentRow(0);
        grid->editField("FIYATI");
        auto* price = grid->view()->viewport()->findChild<QLineEdit*>();
        QVERIFY(price);
        price->selectAll();
        QTest::keyClicks(price, "250");
        QAbstractButton* kaydet = nullptr;
        for (QToolBar* bar : w.findChildren<QToolBar*>())
            kaydet =
                kaydet ? kaydet
                       : qobject_cast<QAbstractButton*>(bar->widgetForAction(w.commands().action("Kaydet")));
        QVERIFY(kaydet);
        kaydet->click();
        QCOMPARE(m_boxes.last().text, QStringLiteral("Borç Bilgileri Kayıt Edildi"));
        QCOMPARE(m_f->committedScalar("SELECT CAST(FIYATI AS NUMERIC(18, 2)) || ' ' || CAST(TUTAR AS "
                                      "NUMERIC(18, 2)) FROM BORC")
                     .toString(),
                 QStringLiteral("250.00 250.00"));
    }

    // A debt without a price, or in another currency without a rate, is not stored.
    void incompleteDebtIsRefused_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QVariant>("price");
        QTest::newRow("no price") << "TL" << QVariant(QMetaType(QMetaType::Double));
        QTest::newRow("dollar without a rate") << "$" << QVariant(100.0);
    }
    void incompleteDebtIsRefused()
    {
        QFETCH(QString, currency);
        QFETCH(QVariant, price);
        Tfrmborcislemi w(*m_f->tr, 1, QStringLiteral("1"));
        w.show();
        w.debts().setValue("PARABIRIMI", currency);
        w.debts().setValue("FIYATI", price);
        QVERIFY_THROWS_EXCEPTION(yt::finance::FinanceError, w.Kaydet());
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM BORC").toInt(), 0);
    }

    // "Sil" deletes the chosen debt only: not the other member's row that shares its key.
    void deleteTakesTheChosenRowOnly()
    {
        addDebt(1, 1, "1", 100, "2024-01-10");
        addDebt(2, 1, "1", 200, "2024-02-10");
        addDebt(1, 2, "1", 300, "2024-01-10"); // the other member, the same key
        Tfrmborcislemi w(*m_f->tr, 1, QStringLiteral("1"));
        w.show();
        QCOMPARE(w.debts().state(), State::Browse);
        w.debts().first();
        m_boxes.answer(Button::No);
        QVERIFY(w.commands().trigger("Sil"));
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM BORC").toInt(), 3);
        m_boxes.answer(Button::Yes);
        QVERIFY(w.commands().trigger("Sil"));
        QCOMPARE(m_f->committedScalar("SELECT LIST(CAST(TUTAR AS NUMERIC(18, 2)) || '/' || KARTID, ' ') FROM "
                                      "(SELECT TUTAR, KARTID FROM BORC ORDER BY TUTAR)")
                     .toString(),
                 QStringLiteral("200.00/1 300.00/2"));
        QCOMPARE(w.borcToplami(), QStringLiteral("200"));
    }

    // "Dağıtım" books the plan's instalments as the member's debts, committed, with the next keys.
    void instalmentsAreBooked()
    {
        addDebt(4, 2, "1", 10, "2024-01-10");
        Tfrmborcislemi w(*m_f->tr, 1, QStringLiteral("1"));
        w.show();
        w.setPlanSource([](yt::finance::InstalmentPlan& plan) {
            plan.count = 3;
            plan.total = *Decimal::parse(QStringLiteral("1000"));
            plan.firstDue = QDate(2024, 1, 30);
            plan.monthStep = 1;
            plan.kind = QStringLiteral("1");
            plan.paymentType = QStringLiteral("Senet");
            plan.currency = QStringLiteral("TL");
            plan.description = QStringLiteral("Aidat taksiti");
            return true;
        });
        QVERIFY(w.commands().trigger("Dagitim"));
        QCOMPARE(
            m_f->committedScalar(
                   "SELECT LIST(S, ' ') FROM (SELECT SIRA || ':' || ISLEMTAR || ':' || VADETAR || "
                   "':' || CAST(FIYATI AS NUMERIC(18, 2)) || ':' || ISLEMTUR || ':' || CAST(ORAN AS INTEGER) "
                   "AS S FROM BORC WHERE KARTID = 1 "
                   "ORDER BY SIRA)")
                .toString(),
            QStringLiteral("5:2024-01-30:2024-01-30:333.33:Senet:2 6:2024-02-29:2024-02-29:333.33:Senet:2 "
                           "7:2024-03-30:2024-03-30:333.34:Senet:2"));
        QCOMPARE(w.debts().fetchedRows(), 3); // the untouched new debt was dropped
        QCOMPARE(w.borcToplami(), QStringLiteral("1.000"));
    }

    // A plan that fails part way books nothing; a dialog closed without a plan adds nothing.
    void instalmentsAllOrNothing()
    {
        m_f->exec("ALTER TABLE BORC ADD CONSTRAINT NO_MARCH CHECK (ISLEMTAR < '2024-03-01' OR KARTID <> 1)");
        m_f->tr->commitRetaining();
        Tfrmborcislemi w(*m_f->tr, 1, QStringLiteral("1"));
        w.show();
        w.setPlanSource([](yt::finance::InstalmentPlan&) { return false; });
        w.Dagitim();
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM BORC").toInt(), 0);
        w.setPlanSource([](yt::finance::InstalmentPlan& plan) {
            plan.count = 3;
            plan.total = Decimal(300);
            plan.firstDue = QDate(2024, 1, 15);
            plan.monthStep = 1;
            plan.kind = QStringLiteral("1");
            plan.currency = QStringLiteral("TL");
            return true;
        });
        QVERIFY_THROWS_EXCEPTION(yt::db::DbError, w.Dagitim());
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM BORC").toInt(), 0);
    }

    // "Borç Listesi": the member's debts of defined kinds in date order; a kind code that repeats in the
    // kinds does not print a debt twice.
    void debtList()
    {
        m_f->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (3, '1', 'AİDAT (ESKİ)')");
        addDebt(1, 1, "1", 150, "2024-02-10");
        addDebt(2, 1, "25", 12.5, "2024-01-10");
        addDebt(3, 1, "99", 999, "2024-01-05"); // no such kind: left out
        addDebt(4, 2, "1", 400, "2024-01-01");  // the other member
        OperatorRow koop(*m_f->tr);
        Tfrmborcislemi w(*m_f->tr, 1, QStringLiteral("1"));
        w.show();
        const yt::report::PreparedReport report = w.prepareDebtList();
        QCOMPARE(printedBy(report, "baslik1"), QStringList{"BORÇ LİSTESİ"});
        QCOMPARE(printedBy(report, "unvan"), QStringList{"ÖRNEK KOOPERATİF"});
        QCOMPARE(printedBy(report, "vUyeNo"), QStringList{"501"});
        QCOMPARE(printedBy(report, "vAdSoyad"), QStringList{"AYŞE KAYA"});
        QCOMPARE(printedBy(report, "vCepTel"), QStringList{"0532 000 11 22"});
        QCOMPARE(printedBy(report, "dTarih"), (QStringList{"10.01.2024", "10.02.2024"}));
        QCOMPARE(printedBy(report, "dTutar"), (QStringList{"12,50", "150,00"}));
        QCOMPARE(printedBy(report, "dAd"), (QStringList{"GECİKME FAİZİ", "AİDAT"}));
        QCOMPARE(printedBy(report, "pfAdSoyad"), QStringList{"KEMAL AKSOY"});
        // The grid still shows every debt of the member, the undefined kind with an empty name.
        QCOMPARE(w.debts().fetchedRows(), 3);
    }

    void debtListOfNoListedDebtPrintsNothing()
    {
        addDebt(1, 1, "99", 10, "2024-01-05");
        OperatorRow koop(*m_f->tr);
        Tfrmborcislemi w(*m_f->tr, 1, QStringLiteral("1"));
        w.show();
        QCOMPARE(w.prepareDebtList().pageCount(), 0);
    }

    // The instalment dialog reads what is typed and refuses what cannot be booked.
    void instalmentDialog_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("firstDue");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("a plan") << "1000"
                                << "4"
                                << "31.01.2025"
                                << "TL"
                                << "" << true;
        QTest::newRow("in dollars") << "100,5"
                                    << "2"
                                    << "15.01.2025"
                                    << "$"
                                    << "32,5" << true;
        QTest::newRow("amount not a number") << "-"
                                             << "4"
                                             << "31.01.2025"
                                             << "TL"
                                             << "" << false;
        QTest::newRow("no instalment") << "1000"
                                       << "0"
                                       << "31.01.2025"
                                       << "TL"
                                       << "" << false;
        QTest::newRow("a thousand instalments") << "1000"
                                                << "1000"
                                                << "31.01.2025"
                                                << "TL"
                                                << "" << false;
        QTest::newRow("a fraction of an instalment") << "1000"
                                                     << "2,5"
                                                     << "31.01.2025"
                                                     << "TL"
                                                     << "" << false;
        QTest::newRow("31 February") << "1000"
                                     << "4"
                                     << "31.02.2025"
                                     << "TL"
                                     << "" << false;
        QTest::newRow("rate not a number") << "100"
                                           << "2"
                                           << "15.01.2025"
                                           << "$"
                                           << "," << false;
    }
    void instalmentDialog()
    {
        QFETCH(QString, total);
        QFETCH(QString, count);
        QFETCH(QString, firstDue);
        QFETCH(QString, currency);
        QFETCH(QString, rate);
        QFETCH(bool, accepted);
        Tfrmtaksitplani dialog(*m_f->tr, QDate(2025, 1, 10));
        dialog.show();
        QCOMPARE(dialog.findChild<yt::ui::NullableDateEdit*>("ilkVade")->date(), QDate(2025, 1, 15));
        dialog.findChild<QLineEdit*>("toplam")->setText(total);
        dialog.findChild<QLineEdit*>("taksitSayisi")->setText(count);
        dialog.findChild<yt::ui::NullableDateEdit*>("ilkVade")->lineEdit()->setText(firstDue);
        dialog.findChild<yt::ui::DefinitionCombo*>("birimi")->setValue(currency);
        dialog.findChild<QLineEdit*>("kur")->setText(rate);
        dialog.kindPicker()->chooseRow(0); // kind "1"
        dialog.Dagit();
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        QCOMPARE(m_boxes.shown().size(), accepted ? 0 : 1);
        if (accepted) {
            QCOMPARE(dialog.acceptedPlan().kind, QStringLiteral("1"));
            QCOMPARE(dialog.acceptedPlan().count, count.toInt());
            QCOMPARE(dialog.acceptedPlan().firstDue, yt::sys::parseDate(firstDue));
            QCOMPARE(dialog.acceptedPlan().monthStep, 1);
        }
    }

    // No window opens for no card holder.
    void noWindowWithoutAMember_data()
    {
        QTest::addColumn<QString>("aktifKartSira");
        QTest::newRow("unset") << "";
        QTest::newRow("no card holder") << "0";
        QTest::newRow("not a number") << "x1";
        QTest::newRow("unknown") << "42";
    }
    void noWindowWithoutAMember()
    {
        QFETCH(QString, aktifKartSira);
        QCOMPARE(Tfrmborcislemi::create(*m_f->tr, aktifKartSira, QStringLiteral("1")), nullptr);
        QCOMPARE(m_boxes.shown().size(), 1);
        std::unique_ptr<Tfrmborcislemi> w(
            Tfrmborcislemi::create(*m_f->tr, QStringLiteral("1"), QStringLiteral("1")));
        QVERIFY(w);
        QCOMPARE(w->member(), 1);
    }

private:
    void addDebt(int sira, int member, const char* kind, double amount, const char* date)
    {
        m_f->exec(
            QStringLiteral("INSERT INTO BORC (SIRA, KARTID, ODEMETURU, TUTAR, FIYATI, PARABIRIMI, ISLEMTAR, "
                           "VADETAR, TUR, ISLEMTUR) VALUES (%1, %2, '%3', %4, %4, 'TL', '%5', '%5', 'Borç', "
                           "'Nakit')")
                .arg(sira)
                .arg(member)
                .arg(QLatin1String(kind))
                .arg(amount)
                .arg(QLatin1String(date)));
    }

    std::unique_ptr<CardholderFixture> m_f;
    yt::app::ScriptedMessageBackend m_boxes;
    std::unique_ptr<yt::app::ScopedMessageBackend> m_scope;
    std::unique_ptr<yt::sys::FixedClock> m_clock;
    std::unique_ptr<yt::sys::ScopedClock> m_clockScope;
};

QTEST_MAIN(TestBorcIslemi)
#include "tst_borcislemi.moc"
