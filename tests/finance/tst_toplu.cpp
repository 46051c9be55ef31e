// The bulk charge and bulk payment windows on a small fixture: what "Gönder" books per member, what it
// refuses, an interrupted booking, the window's own lines beside other windows' lines, and "Dağıtım".
#include "cardholders/cardholderfixture.h"

#include "finance/debtrules.h"
#include "finance/financeerror.h"
#include "finance/unttoplualacak.h"
#include "finance/unttopluborclanma.h"
#include "finance/worklines.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/sys/decimal.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/definitioncombo.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>

using State = yt::db::Dataset::State;
using yt::app::Button;
using yt::finance::BulkSelection;
using yt::sys::Decimal;

namespace
{

// A pending line as a test types it: amount, currency, rate (0: none), bank.
struct Line {
    double amount;
    const char* currency;
    double rate;
    const char* bank;
};

} // namespace

Q_DECLARE_METATYPE(BulkSelection)

class TestToplu : public QObject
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
        m_f->exec("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, FAIZORANI) VALUES (1, 'ÖRNEK KOOPERATİF', 2.5)");
        member(1, 501, "AYŞE", "KAYA", "1", "ALTIN", "FİTNESS");
        member(2, 502, "ALİ", "DEMİR", "1", "STANDART", "YÜZME");
        member(3, 0, "CAN", "ŞEN", "2", "ALTIN", "FİTNESS"); // no current-account code
        // A card holder of the dining hall, no member: no current-account code, no membership type.
        m_f->exec("INSERT INTO KART (SIRA, ADI, SOYADI, KOOPID) VALUES (4, 'EMRE', 'AYDIN', '1')");
        m_f->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA, TIPI) VALUES (1, '1', 'AİDAT', 'Gider')");
        m_f->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA, TIPI) VALUES (2, '10', 'TAHSİLAT', 'Gelir')");
        m_f->exec("INSERT INTO BANKA (SIRA, BANKANO, BANKAAD) VALUES (1, 'B1', 'ZİRAAT BANKASI')");
        // Another member's debt and payment hold the largest keys so far.
        m_f->exec("INSERT INTO BORC (SIRA, KARTID, TUTAR, ISLEMTAR) VALUES (10, 99, 5, '2024-01-01')");
        m_f->exec("INSERT INTO ODEME (SIRA, KARTID, TUTAR, ODEMETARIHI) VALUES (20, 99, 5, '2024-01-01')");
        m_f->tr->commitRetaining();
    }
    void cleanup()
    {
        m_clockScope.reset();
        m_scope.reset();
        m_f.reset();
    }

    // Every line becomes a debt of every selected card holder: the chosen operator's, narrowed by each
    // filled selection field; line by line with the next keys, the operator's rate rounded, a line in
    // dollars at its rate.
    void chargesPerMember_data()
    {
        QTest::addColumn<QString>("koop");
        QTest::addColumn<BulkSelection>("selection");
        QTest::addColumn<QList<Line>>("lines");
        QTest::addColumn<QString>("perMember"); // member:debts:sum
        const QList<Line> two{{100, "TL", 0, ""}, {50.10, "TL", 0, ""}};
        QTest::newRow("operator, no filter")
            << "1" << BulkSelection{} << two << "1:2:150.10 2:2:150.10 4:2:150.10";
        QTest::newRow("no operator") << "" << BulkSelection{} << QList<Line>{{100, "TL", 0, ""}}
                                     << "1:1:100.00 2:1:100.00 3:1:100.00 4:1:100.00";
        QTest::newRow("membership type")
            << "" << BulkSelection{.membership = "ALTIN"} << two << "1:2:150.10 3:2:150.10";
        QTest::newRow("programme") << "1" << BulkSelection{.programme = "YÜZME"} << two << "2:2:150.10";
        QTest::newRow("dollars at a rate") << "1" << BulkSelection{.membership = "STANDART"}
                                           << QList<Line>{{100, "$", 32.5, ""}} << "2:1:3250.00";
    }
    void chargesPerMember()
    {
        QFETCH(QString, koop);
        QFETCH(BulkSelection, selection);
        QFETCH(QList<Line>, lines);
        QFETCH(QString, perMember);
        Tfrmtopluborclanma w(*m_f->tr, koop, selection);
        w.show();
        addLines(w, lines);
        m_boxes.answer(Button::Yes);
        QVERIFY(w.commands().trigger("Gonder"));
        QCOMPARE(m_f->committedScalar("SELECT LIST(S, ' ') FROM (SELECT KARTID || ':' || COUNT(*) || ':' || "
                                      "CAST(SUM(TUTAR) AS NUMERIC(18, 2)) AS S FROM BORC WHERE KARTID <> 99 "
                                      "GROUP BY KARTID ORDER BY KARTID)")
                     .toString(),
                 perMember);
        const int booked = m_f->scalar("SELECT COUNT(*) FROM BORC WHERE KARTID <> 99").toInt();
        QCOMPARE(m_f->scalar("SELECT MIN(SIRA) || '-' || MAX(SIRA) FROM BORC WHERE KARTID <> 99").toString(),
                 QStringLiteral("11-%1").arg(10 + booked));
        // The rate of the chosen operator's row, none without an operator.
        QCOMPARE(m_f->scalar("SELECT LIST(DISTINCT CAST(ORAN AS INTEGER)) FROM BORC WHERE KARTID <> 99")
                     .toString(),
                 koop.isEmpty() ? QStringLiteral("0") : QStringLiteral("2"));
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM BORC WHERE KARTID <> 99 AND (ISLEMTUR <> 'Nakit' OR "
                             "TUR <> 'Borç' OR ISLEMTAR <> '2024-03-05' OR VADETAR <> '2024-03-15')")
                     .toInt(),
                 0);
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM TEMPBORC").toInt(), 0);
        QVERIFY(w.isHidden()); // the window closed
    }

    // The keys go line by line, member by member; a line in another currency keeps its price and rate.
    void chargeRows()
    {
        Tfrmtopluborclanma w(*m_f->tr, "1", {.membership = "ALTIN"});
        w.show();
        addLines(w, {{100, "TL", 0, ""}, {20, "$", 30, ""}});
        m_boxes.answer(Button::Yes);
        w.Gonder();
        QCOMPARE(
            m_f->scalar(
                   "SELECT LIST(S, ' ') FROM (SELECT SIRA || ':' || KARTID || ':' || "
                   "CAST(FIYATI AS NUMERIC(18, 2)) || ':' || CAST(COALESCE(KUR, 0) AS NUMERIC(18, 2)) || "
                   "':' || CAST(TUTAR AS NUMERIC(18, 2)) || ':' || PARABIRIMI AS S FROM BORC "
                   "WHERE KARTID <> 99 ORDER BY SIRA)")
                .toString(),
            QStringLiteral("11:1:100.00:0.00:100.00:TL 12:1:20.00:30.00:600.00:$"));
    }

    // The question before the booking says how many members, rows and how much; "No" books nothing and
    // keeps the lines.
    void askedFirst()
    {
        Tfrmtoplualacak w(*m_f->tr, "1", {.membership = "ALTIN"});
        w.show();
        addLines(w, {{200, "TL", 0, "B1"}, {0.10, "TL", 0, ""}});
        m_boxes.answer(Button::No);
        w.Gonder();
        const QString question = m_boxes.last().text;
        QVERIFY2(question.contains(QStringLiteral("1 üyeye 2 satırdan toplam 2 ödeme")),
                 qPrintable(question));
        QVERIFY2(question.contains(QStringLiteral("Toplam Tutar : 200,10 TL")), qPrintable(question));
        QVERIFY2(question.contains(QStringLiteral("1 banka hareketi")), qPrintable(question));
        QVERIFY2(question.contains(QStringLiteral("CAN ŞEN")), qPrintable(question)); // no current account
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM ODEME").toInt(), 1);
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM TEMPALACAK").toInt(), 2);
        QVERIFY(w.isVisible());
    }

    // A payment for every member of the membership type (always applied: none chosen selects the empty
    // type only) with a current-account code; a bank line makes that member's bank movement as well.
    void paymentsPerMember_data()
    {
        QTest::addColumn<QString>("membership");
        QTest::addColumn<QList<Line>>("lines");
        QTest::addColumn<QString>("payments");  // member:sum
        QTest::addColumn<QString>("movements"); // member:in:name:receipt
        QTest::newRow("type with a bank") << "ALTIN" << QList<Line>{{200, "TL", 0, "B1"}} << "1:200.00"
                                          << "1:200.00:AYŞE KAYA:Mart";
        QTest::newRow("two lines, one bank")
            << "STANDART" << QList<Line>{{200, "TL", 0, ""}, {10, "€", 35, "B1"}} << "2:550.00"
            << "2:350.00:ALİ DEMİR:Mart";
        QTest::newRow("empty type") << "" << QList<Line>{{75, "TL", 0, ""}} << "5:75.00"
                                    << "";
    }
    void paymentsPerMember()
    {
        QFETCH(QString, membership);
        QFETCH(QList<Line>, lines);
        QFETCH(QString, payments);
        QFETCH(QString, movements);
        m_f->exec(
            "INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, OZEL_KODU3) VALUES (5, 505, 'EDA', 'SU', '')");
        Tfrmtoplualacak w(*m_f->tr, "1", {.membership = membership});
        w.show();
        addLines(w, lines);
        m_boxes.answer(Button::Yes);
        QVERIFY(w.commands().trigger("Gonder"));
        QCOMPARE(m_f->committedScalar("SELECT LIST(S, ' ') FROM (SELECT KARTID || ':' || "
                                      "CAST(SUM(TUTAR) AS NUMERIC(18, 2)) AS S FROM ODEME WHERE KARTID <> 99 "
                                      "GROUP BY KARTID ORDER BY KARTID)")
                     .toString(),
                 payments);
        QCOMPARE(
            m_f->scalar("SELECT COUNT(*) FROM ODEME WHERE KARTID <> 99 AND (ODEDI <> 1 OR TUR <> 'Alacak' "
                        "OR ISLEMTUR <> 'Nakit' OR ORAN <> 2 OR ODEMETARIHI <> '2024-03-20' "
                        "OR ISLEMTAR <> '2024-03-20' OR GENELTOPLAM <> TUTAR)")
                .toInt(),
            0);
        QCOMPARE(m_f->scalar("SELECT LIST(S, ' ') FROM (SELECT KARTID || ':' || "
                             "CAST(BORCTUTAR AS NUMERIC(18, 2)) || ':' || ADSOYAD || ':' || DEKONT AS S "
                             "FROM BANKAHAREKET WHERE ISLEMTIPI = 'Giriş' ORDER BY SIRA)")
                     .toString(),
                 movements);
        QCOMPARE(m_f->scalar("SELECT MIN(SIRA) FROM ODEME WHERE KARTID <> 99").toInt(), 21);
    }

    // What "Gönder" refuses before it books anything: the lines stay, the window stays open.
    void refused_data()
    {
        QTest::addColumn<bool>("payments");
        QTest::addColumn<QString>("membership");
        QTest::addColumn<QString>("setLine"); // an UPDATE of the work table's second line
        QTest::addColumn<QString>("message");
        QTest::newRow("no date") << false << ""
                                 << "ISLEMTAR = NULL"
                                 << "2. satır: Lütfen İşlem Tarihini Giriniz.";
        QTest::newRow("no amount") << false << ""
                                   << "TUTAR = NULL"
                                   << "2. satır: Lütfen Tutarı Giriniz.";
        QTest::newRow("currency without a rate") << false << ""
                                                 << "PARABIRIMI = 'GBP', KUR = NULL"
                                                 << "2. satır: Lütfen Döviz Kurunu Giriniz.";
        QTest::newRow("nobody selected") << false << "PLATİN"
                                         << "TUTAR = 1"
                                         << "Seçilen ölçütlere uyan üye yok";
        QTest::newRow("unknown bank") << true << "ALTIN"
                                      << "BANKNO = 'B9'"
                                      << "2. satır: B9 Numaralı Banka Tanımlı Değil.";
        QTest::newRow("no member with an account") << true << ""
                                                   << "TUTAR = 1"
                                                   << "Seçilen üyelik tipinde cari hesap kodu olan üye yok";
    }
    void refused()
    {
        QFETCH(bool, payments);
        QFETCH(QString, membership);
        QFETCH(QString, setLine);
        QFETCH(QString, message);
        std::unique_ptr<BulkLinesWindow> w;
        if (payments)
            w = std::make_unique<Tfrmtoplualacak>(*m_f->tr, "1", BulkSelection{.membership = membership});
        else
            w = std::make_unique<Tfrmtopluborclanma>(*m_f->tr, "1", BulkSelection{.membership = membership});
        w->show();
        addLines(*w, {{100, "TL", 0, ""}, {50, "TL", 0, ""}});
        const QString table = w->workLines().table();
        m_f->exec(
            QStringLiteral("UPDATE %1 SET %2 WHERE SIRA = (SELECT MAX(SIRA) FROM %1)").arg(table, setLine));
        w->lines().refresh();
        try {
            w->Gonder();
            QFAIL("booked");
        } catch (const yt::finance::FinanceError& error) {
            QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
        }
        QVERIFY(m_boxes.shown().isEmpty()); // nothing was asked
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM BORC").toInt() +
                     m_f->scalar("SELECT COUNT(*) FROM ODEME").toInt(),
                 2);
        QCOMPARE(m_f->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 2);
        QVERIFY(w->isVisible());
    }

    // A booking that fails on one member leaves every table as it was and keeps the lines; once the
    // fault is gone the same lines book once.
    void interruptedBooking_data()
    {
        QTest::addColumn<bool>("payments");
        QTest::newRow("charges") << false;
        QTest::newRow("payments") << true;
    }
    void interruptedBooking()
    {
        QFETCH(bool, payments);
        const QString table = payments ? QStringLiteral("ODEME") : QStringLiteral("BORC");
        m_f->exec(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT NOT_ALI CHECK (KARTID IS DISTINCT FROM 2)")
                      .arg(table));
        m_f->tr->commitRetaining();
        const QString before = snapshot();
        std::unique_ptr<BulkLinesWindow> w;
        if (payments)
            w = std::make_unique<Tfrmtoplualacak>(*m_f->tr, "1", BulkSelection{.membership = "STANDART"});
        else
            w = std::make_unique<Tfrmtopluborclanma>(*m_f->tr, "1", BulkSelection{});
        w->show();
        addLines(*w, {{100, "TL", 0, "B1"}, {40, "TL", 0, "B1"}});
        m_f->exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, OZEL_KODU3, KOOPID) "
                  "VALUES (6, 506, 'ECE', 'AK', 'STANDART', '1')");
        m_boxes.answer(Button::Yes);
        QVERIFY_THROWS_EXCEPTION(yt::db::DbError, w->Gonder());
        QCOMPARE(snapshot(), before);
        QCOMPARE(m_f->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(w->workLines().table())).toInt(),
                 2);
        QVERIFY(w->isVisible());

        m_f->exec(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT NOT_ALI").arg(table));
        m_f->tr->commitRetaining();
        m_boxes.answer(Button::Yes);
        w->Gonder();
        QCOMPARE(
            m_f->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KARTID IN (2, 6)").arg(table)).toInt(),
            4);
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM BANKAHAREKET").toInt(), payments ? 4 : 0);
    }

    // Each window lists, books and removes only its own lines: the quick payment's pending lines and
    // another window's lines stay where they are.
    void ownLinesOnly()
    {
        m_f->exec("INSERT INTO TEMPALACAK (SIRA, KARTID, TUTAR, ISLEMTAR, PARABIRIMI) "
                  "VALUES (1, 1, 500, '2024-03-19', 'TL')");
        yt::finance::WorkLines other(*m_f->tr, QStringLiteral("TEMPALACAK"));
        m_f->exec(QStringLiteral("INSERT INTO TEMPALACAK (SIRA, ISLEMTUR, TUTAR, ISLEMTAR, PARABIRIMI) "
                                 "VALUES (2, '%1', 70, '2024-03-19', 'TL')")
                      .arg(other.mark()));
        {
            Tfrmtoplualacak w(*m_f->tr, "1", {.membership = "ALTIN"});
            w.show();
            QCOMPARE(w.lines().fetchedRows(), 0);
            addLines(w, {{200, "TL", 0, ""}});
            QCOMPARE(w.lines().value("SIRA").toInt(), 3);
            m_boxes.answer(Button::Yes);
            w.Gonder();
        }
        {
            Tfrmtoplualacak w(*m_f->tr, "1", {.membership = "ALTIN"});
            w.show();
            addLines(w, {{300, "TL", 0, ""}});
            w.close(); // closing removes the window's own line only
        }
        QCOMPARE(
            m_f->scalar("SELECT LIST(SIRA, ',') FROM (SELECT SIRA FROM TEMPALACAK ORDER BY SIRA)").toString(),
            QStringLiteral("1,2"));
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM TEMPALACAK WHERE " +
                             yt::finance::WorkLines::unmarkedCondition())
                     .toInt(),
                 1);
        QCOMPARE(m_f->scalar("SELECT LIST(TUTAR) FROM ODEME WHERE KARTID <> 99").toDouble(), 200.0);
    }

    // A new line: the next key of the whole table, "TL", and in the payment window today's dates; "Sil"
    // asks and deletes the line; the selection goes back into the bulk filter fields as it is changed.
    void lineEditing()
    {
        BulkSelection stored;
        Tfrmtoplualacak w(*m_f->tr, "1", {.membership = "ALTIN"},
                          [&](const BulkSelection& selection) { stored = selection; });
        w.show();
        QVERIFY(w.commands().trigger("YeniKayit"));
        yt::db::Dataset& lines = w.lines();
        QCOMPARE(lines.state(), State::Insert);
        QCOMPARE(lines.value("SIRA").toInt(), 1);
        QCOMPARE(lines.value("PARABIRIMI").toString(), QStringLiteral("TL"));
        QCOMPARE(lines.value("ISLEMTAR").toDate(), QDate(2024, 3, 20));
        QCOMPARE(lines.value("VADETAR").toDate(), QDate(2024, 3, 20));
        // The amount typed into its cell, with the decimal comma.
        auto* grid = w.findChild<yt::ui::DataGrid*>("grid");
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        grid->editField("TUTAR");
        QWidget* cell = QApplication::focusWidget();
        QVERIFY(cell && cell != grid->view());
        QTest::keyClicks(cell, "12,5");
        QTest::keyClick(cell, Qt::Key_Return);
        QTRY_COMPARE(lines.value("TUTAR").toDouble(), 12.5);
        QVERIFY(w.commands().trigger("Kaydet"));
        QCOMPARE(lines.state(), State::Browse);
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM TEMPALACAK").toInt(), 1);
        m_boxes.answer(Button::Yes);
        QVERIFY(w.commands().trigger("Sil"));
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM TEMPALACAK").toInt(), 0);

        auto* type = w.findChild<yt::ui::DefinitionCombo*>("uyelikTipi");
        QVERIFY(type->isVisible());
        QVERIFY(!w.findChild<yt::ui::DefinitionCombo*>("programAdi")->isVisible());
        type->setFocus();
        type->lineEdit()->selectAll();
        QTest::keyClicks(type->lineEdit(), "STANDART");
        QCOMPARE(stored.membership, QStringLiteral("STANDART"));
        QCOMPARE(w.selection().membership, QStringLiteral("STANDART"));
    }

    // A command of the bar takes no focus from the cell being typed into: what the cell holds is in the line
    // before the command stores, adds or books lines, and no other line takes it.
    void typedCellBeforeCommand_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("lines");  // the window's lines after the command: amount, each
        QTest::addColumn<QString>("booked"); // member 1's debts
        QTest::newRow("Kaydet") << "Kaydet"
                                << "125.50"
                                << "";
        QTest::newRow("Yeni Kayıt") << "YeniKayit"
                                    << "125.50 7.00"
                                    << "";
        QTest::newRow("Gönder") << "Gonder"
                                << ""
                                << "125.50";
    }
    void typedCellBeforeCommand()
    {
        QFETCH(QString, command);
        QFETCH(QString, lines);
        QFETCH(QString, booked);
        Tfrmtopluborclanma w(*m_f->tr, "1", {.membership = "ALTIN"});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        addLines(w, {{100, "TL", 0, ""}});
        auto* grid = w.findChild<yt::ui::DataGrid*>("grid");
        grid->editField("TUTAR");
        QWidget* cell = QApplication::focusWidget();
        QVERIFY(cell && cell != grid->view());
        QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(cell, "125,50");
        m_boxes.answer(Button::Yes);
        QVERIFY(w.commands().trigger(command.toLatin1().constData()));
        if (command == QLatin1String("YeniKayit")) {
            QTest::qWait(50);
            w.lines().setValue("TUTAR", 7.0);
            QVERIFY(w.commands().trigger("Kaydet"));
        }
        QCOMPARE(m_f->scalar("SELECT LIST(T, ' ') FROM (SELECT CAST(TUTAR AS NUMERIC(18, 2)) T FROM TEMPBORC "
                             "ORDER BY SIRA)")
                     .toString(),
                 lines);
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM TEMPBORC WHERE SIRA IS NULL OR ISLEMTUR IS NULL").toInt(),
                 0);
        QCOMPARE(m_f->scalar("SELECT LIST(T, ' ') FROM (SELECT CAST(TUTAR AS NUMERIC(18, 2)) T FROM BORC "
                             "WHERE KARTID = 1)")
                     .toString(),
                 booked);
    }

    // "Dağıtım": one line per instalment, dated by the plan, with the selection's values (and in the bulk
    // payment the bank handed over); then booked.
    void distribution_data()
    {
        QTest::addColumn<bool>("payments");
        QTest::addColumn<QString>("lines");  // ISLEMTAR:VADETAR:TUTAR:OZELKOD:BLOK or BANKNO
        QTest::addColumn<QString>("booked"); // member 2's rows:sum, and bank movements
        QTest::newRow("charges") << false
                                 << "2024-04-15:2024-04-15:150.00:STANDART:YÜZME "
                                    "2024-05-15:2024-05-15:150.00:STANDART:YÜZME"
                                 << "2:300.00 0";
        QTest::newRow("payments with the bank") << true
                                                << "2024-04-15:2024-04-15:150.00:STANDART:B1 "
                                                   "2024-05-15:2024-05-15:150.00:STANDART:B1"
                                                << "2:300.00 2";
    }
    void distribution()
    {
        QFETCH(bool, payments);
        QFETCH(QString, lines);
        QFETCH(QString, booked);
        std::unique_ptr<BulkLinesWindow> w;
        const BulkSelection selection{.membership = "STANDART", .programme = "YÜZME"};
        if (payments)
            w = std::make_unique<Tfrmtoplualacak>(*m_f->tr, "1", selection);
        else
            w = std::make_unique<Tfrmtopluborclanma>(*m_f->tr, "1", selection);
        w->setDistributionBank(QStringLiteral("B1"));
        w->show();
        w->setPlanSource([](yt::finance::InstalmentPlan& plan) {
            plan.count = 2;
            plan.total = Decimal(300);
            plan.firstDue = QDate(2024, 4, 15);
            plan.monthStep = 1;
            plan.kind = QStringLiteral("1");
            plan.currency = QStringLiteral("TL");
            plan.description = QStringLiteral("Havuz bakımı");
            return true;
        });
        QVERIFY(w->commands().trigger("Dagitim"));
        QCOMPARE(w->lines().fetchedRows(), 2);
        const QString table = w->workLines().table();
        QCOMPARE(
            m_f->committedScalar(QStringLiteral("SELECT LIST(S, ' ') FROM (SELECT ISLEMTAR || ':' || "
                                                "VADETAR || ':' || CAST(TUTAR AS NUMERIC(9, 2)) || ':' || "
                                                "OZELKOD || ':' || %1 AS S FROM %2 ORDER BY SIRA)")
                                     .arg(payments ? "BANKNO" : "BLOK", table))
                .toString(),
            lines);
        m_boxes.answer(Button::Yes);
        w->Gonder();
        QCOMPARE(m_f->scalar(QStringLiteral("SELECT COUNT(*) || ':' || CAST(SUM(TUTAR) AS NUMERIC(18, 2)) "
                                            "FROM %1 WHERE KARTID = 2")
                                 .arg(payments ? "ODEME" : "BORC"))
                         .toString() +
                     ' ' + m_f->scalar("SELECT COUNT(*) FROM BANKAHAREKET").toString(),
                 booked);
    }

private:
    void member(int sira, int cariKodu, const char* adi, const char* soyadi, const char* koop,
                const char* type, const char* group)
    {
        yt::db::Query q(*m_f->tr, "INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, KOOPID, OZEL_KODU3, GRUBU) "
                                  "VALUES (:SIRA, :CARIKODU, :ADI, :SOYADI, :KOOPID, :TIP, :GRUBU)");
        q.bindValue("SIRA", double(sira));
        q.bindValue("CARIKODU", cariKodu > 0 ? QVariant(cariKodu) : QVariant(QMetaType(QMetaType::Int)));
        q.bindValue("ADI", QString::fromUtf8(adi));
        q.bindValue("SOYADI", QString::fromUtf8(soyadi));
        q.bindValue("KOOPID", QString::fromUtf8(koop));
        q.bindValue("TIP", QString::fromUtf8(type));
        q.bindValue("GRUBU", QString::fromUtf8(group));
        q.execute();
    }

    // Lines typed as the window's "Yeni Kayıt" starts them.
    void addLines(BulkLinesWindow& w, const QList<Line>& lines)
    {
        for (const Line& line : lines) {
            w.YeniKayit();
            yt::db::Dataset& d = w.lines();
            if (w.kind() == BulkLinesWindow::Kind::Charges) {
                d.setValue("ISLEMTAR", QDate(2024, 3, 5));
                d.setValue("VADETAR", QDate(2024, 3, 15));
            }
            d.setValue("ODEMETURU", QStringLiteral("1"));
            d.setValue("TUTAR", line.amount);
            d.setValue("PARABIRIMI", QString::fromUtf8(line.currency));
            if (line.rate > 0)
                d.setValue("KUR", line.rate);
            if (w.kind() == BulkLinesWindow::Kind::Payments)
                d.setValue("BANKNO", QString::fromUtf8(line.bank));
            d.setValue("ACIKLAMA", QStringLiteral("Mart"));
            w.Kaydet();
        }
    }

    // Every booked table as text.
    QString snapshot()
    {
        QStringList parts;
        for (const char* sql : {"SELECT COUNT(*) || '/' || COALESCE(SUM(TUTAR), 0) FROM BORC",
                                "SELECT COUNT(*) || '/' || COALESCE(SUM(TUTAR), 0) FROM ODEME",
                                "SELECT COUNT(*) || '/' || COALESCE(SUM(BORCTUTAR), 0) FROM BANKAHAREKET"})
            parts << m_f->scalar(QString::fromLatin1(sql)).toString();
        return parts.join(QLatin1Char(' '));
    }

    std::unique_ptr<CardholderFixture> m_f;
    yt::app::ScriptedMessageBackend m_boxes;
    std::unique_ptr<yt::app::ScopedMessageBackend> m_scope;
    std::unique_ptr<yt::sys::FixedClock> m_clock;
    std::unique_ptr<yt::sys::ScopedClock> m_clockScope;
};

QTEST_MAIN(TestToplu)
#include "tst_toplu.moc"
