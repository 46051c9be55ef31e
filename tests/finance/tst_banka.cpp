// The bank windows on a small fixture: the bank card with its figures and its movement commands, the
// movement window of one direction, and the five bank reports.
#include "cardholders/cardholderfixture.h"
#include "cardholders/reportprobe.h"

#include "finance/bankreport.h"
#include "finance/untbanka.h"
#include "finance/untbankadetay.h"
#include "finance/untbankarapor.h"
#include "platform/app/launcher.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/report/preparedreport.h"
#include "platform/report/previewwindow.h"
#include "platform/sys/clock.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/gridmodel.h"
#include "platform/ui/nullabledateedit.h"
#include "support/typing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <memory>

using State = yt::db::Dataset::State;
using yt::app::Button;

class TestBanka : public QObject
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
        m_f->exec("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI) VALUES (1, 'ÖRNEK KOOPERATİF')");
    }
    void cleanup()
    {
        m_clockScope.reset();
        m_scope.reset();
        m_f.reset();
    }

    // An empty table starts a new bank with key 1; a saved bank shows in the grid.
    void firstBank()
    {
        Tfrmbanka w(*m_f->tr);
        w.show();
        QCOMPARE(w.banks().state(), State::Insert);
        QCOMPARE(w.banks().value("SIRA").toInt(), 1);
        type(w, "bankaNo", "B1");
        type(w, "bankaAdi", "ZİRAAT BANKASI");
        type(w, "notlar", "Maaş hesabı");
        QVERIFY(w.commands().trigger("Kaydet"));
        QCOMPARE(m_f->scalar("SELECT BANKANO || '/' || BANKAAD || '/' || \"NOT\" FROM BANKA").toString(),
                 QStringLiteral("B1/ZİRAAT BANKASI/Maaş hesabı"));
        QCOMPARE(m_f->committedScalar("SELECT COUNT(*) FROM BANKA").toInt(), 0); // no commit of its own
    }

    // The boxes follow the current bank: its own movements in every currency in one sum; renaming a
    // bank's number cuts it off from its movements, deleting it leaves them.
    void figuresOfTheCurrentBank()
    {
        addBanks();
        addMovement(1, "B1", "Giriş", 500, "TL");
        addMovement(2, "B1", "Giriş", 100, "$");
        addMovement(3, "B1", "Çıkış", 200.25, "TL");
        addMovement(4, "B2", "Giriş", 70, "TL");
        Tfrmbanka w(*m_f->tr);
        w.show();
        QVERIFY(w.banks().locate("BANKANO", "B1"));
        QCOMPARE(w.borcToplam(), QStringLiteral("600,00"));
        QCOMPARE(w.alacakToplam(), QStringLiteral("200,25"));
        QCOMPARE(w.kalan(), QStringLiteral("399,75"));
        QCOMPARE(w.findChild<QLineEdit*>("kalan")->text(), QStringLiteral("399,75"));
        QVERIFY(w.commands().trigger("Sonra"));
        QCOMPARE(w.kalan(), QStringLiteral("70,00"));
        type(w, "bankaNo", "B2X");
        QVERIFY(w.commands().trigger("Kaydet"));
        QCOMPARE(w.kalan(), QStringLiteral("0,00"));
        m_boxes.answer(Button::Yes);
        QVERIFY(w.commands().trigger("Sil"));
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM BANKA").toInt(), 1);
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM BANKAHAREKET").toInt(), 4);
    }

    // "Para Yatırma" and "Para Çekme" (commands of the "Hareket" sub-menu) hand over the direction and the
    // bank's number and open that bank's movements of that direction; a movement typed there counts at
    // once.
    void movementsOfTheBank_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("kalan");
        QTest::newRow("pay in") << "ParaYatirma"
                                << "Giriş"
                                << "150,00";
        QTest::newRow("draw") << "ParaCekme"
                              << "Çıkış"
                              << "50,00";
    }
    void movementsOfTheBank()
    {
        QFETCH(QString, command);
        QFETCH(QString, direction);
        QFETCH(QString, kalan);
        addBanks();
        addMovement(1, "B1", "Giriş", 100, "TL");
        addMovement(2, "B2", "Çıkış", 30, "TL");
        QString handedDirection;
        QString handedBank;
        Tfrmbanka w(*m_f->tr, [&](const QString& islemAd, const QString& bankaNo) {
            handedDirection = islemAd;
            handedBank = bankaNo;
        });
        w.show();
        QVERIFY(w.banks().locate("BANKANO", "B1"));
        QVERIFY(w.commands().isMenu("Hareket"));
        QVERIFY(w.commands().menuItems("Hareket").contains(command));
        QString shownBank;
        int listed = -1;
        yt::app::ScopedOpenHook hook([&](QDialog& window) {
            auto* movements = qobject_cast<Tfrmbankadetay*>(&window);
            QVERIFY(movements);
            shownBank = movements->findChild<QLineEdit*>("bankaAdi")->text();
            yt::db::Dataset& rows = movements->movements();
            listed = rows.fetchedRows() - (rows.state() == State::Insert ? 1 : 0);
            if (rows.state() != State::Insert)
                movements->YeniKayit();
            QCOMPARE(rows.value("BANKANO").toString(), QStringLiteral("B1"));
            QCOMPARE(rows.value("ISLEMTIPI").toString(), direction);
            movements->movements().setValue(movements->amountField(), 50.0);
            movements->Kaydet();
            window.close();
        });
        QVERIFY(w.commands().trigger(command));
        QCOMPARE(handedDirection, direction);
        QCOMPARE(handedBank, QStringLiteral("B1"));
        QCOMPARE(shownBank, QStringLiteral("ZİRAAT BANKASI"));
        QCOMPARE(listed, direction == QStringLiteral("Giriş") ? 1 : 0); // B2's movement is not listed
        QCOMPARE(w.kalan(), kalan);
    }

    // The movement window of "Çıkış" without any: a new movement dated today, "GENEL ÖDEME", "TL", the
    // amount typed into "Çekilen Tutar"; "Kaydet" stores it without a commit.
    void outgoingMovementWindow()
    {
        addBanks();
        addMovement(1, "B1", "Giriş", 100, "TL");
        Tfrmbankadetay w(*m_f->tr, QStringLiteral("Çıkış"));
        w.show();
        yt::db::Dataset& m = w.movements();
        QCOMPARE(m.state(), State::Insert);
        QCOMPARE(m.value("SIRA").toInt(), 2);
        QCOMPARE(m.value("ODETAR").toDate(), QDate(2024, 3, 20));
        QCOMPARE(m.value("ISLEMTIPI").toString(), QStringLiteral("Çıkış"));
        QCOMPARE(m.value("ADSOYAD").toString(), QStringLiteral("GENEL ÖDEME"));
        QCOMPARE(m.value("PARABIRIMI").toString(), QStringLiteral("TL"));
        QVERIFY(m.value("KARTID").isNull());
        auto* grid = w.findChild<yt::ui::DataGrid*>("grid");
        const yt::ui::FieldIndex& columns = grid->gridModel()->fields();
        QVERIFY(!grid->view()->isColumnHidden(columns.column("ALACAKTUTAR")));
        QVERIFY(grid->view()->isColumnHidden(columns.column("BORCTUTAR")));
        w.bankaSecildi(1); // B2 in the drop-down's order
        QCOMPARE(m.value("BANKANO").toString(), QStringLiteral("B2"));
        m.setValue("ALACAKTUTAR", 75.5);
        m.setValue("DEKONT", QStringLiteral("D-17"));
        QVERIFY(w.commands().trigger("Kaydet"));
        QCOMPARE(
            m_f->scalar("SELECT BANKANO || '/' || ISLEMTIPI || '/' || CAST(ALACAKTUTAR AS NUMERIC(9,2)) || "
                        "'/' || COALESCE(BORCTUTAR || '', '-') FROM BANKAHAREKET WHERE SIRA = 2")
                .toString(),
            QStringLiteral("B2/Çıkış/75.50/-"));
        QCOMPARE(m_f->committedScalar("SELECT COUNT(*) FROM BANKAHAREKET").toInt(), 0);
        QVERIFY(w.commands().trigger("YeniKayit"));
        QCOMPARE(m.value("SIRA").toInt(), 3);
        QCOMPARE(m.fetchedRows(), 2); // the incoming movement is not listed
    }

    // Which movements and banks each kind prints: the movements of existing banks only; kind 2 leaves
    // out banks without movements; kind 3 heads the movements of no member (key 0, or none as the
    // movement window writes them) once; kind 5 sums each bank exactly.
    void reports_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("1 lines") << 1 << "dAdSoyad"
                                 << QStringList{"GENEL ÖDEME", "GENEL ÖDEME", "GENEL ÖDEME", "AYŞE KAYA"};
        QTest::newRow("1 amounts in") << 1 << "dGiris" << QStringList{"0,10", "0,20", "", "250,00"};
        QTest::newRow("1 balance") << 1 << "sBakiye" << QStringList{"250,00"};
        QTest::newRow("1 totals") << 1 << "sAlacak" << QStringList{"0,30"};
        QTest::newRow("2 banks with movements") << 2 << "dBankaNo" << QStringList{"B1", "B2"};
        QTest::newRow("3 members") << 3 << "gUye" << QStringList{"Üye : GENEL ÖDEME", "Üye : AYŞE KAYA"};
        QTest::newRow("3 member totals") << 3 << "gKalan" << QStringList{"0,00", "250,00"};
        QTest::newRow("4 banks") << 4 << "gBanka"
                                 << QStringList{"Banka No : B2   Banka Adı : GARANTİ   Şube : KADIKÖY",
                                                "Banka No : B1   Banka Adı : ZİRAAT BANKASI   Şube : MERKEZ"};
        QTest::newRow("4 remainders") << 4 << "gKalan" << QStringList{"250,00", "0,00"};
        QTest::newRow("5 balances") << 5 << "dKalan" << QStringList{"250,00", "0,00"};
        QTest::newRow("5 currencies") << 5 << "dBirim" << QStringList{"$", "TL"};
    }
    void reports()
    {
        QFETCH(int, kind);
        QFETCH(QString, memo);
        QFETCH(QStringList, printed);
        addBanks();
        m_f->exec("INSERT INTO BANKA (SIRA, BANKANO, BANKAAD) VALUES (3, 'B3', 'HAREKETSİZ')");
        const QVariant noKey(QMetaType(QMetaType::Int)); // a movement typed in the movement window
        addMovement(1, "B1", "Giriş", 0.1, "TL", noKey, "GENEL ÖDEME", QDate(2024, 3, 1));
        addMovement(2, "B1", "Giriş", 0.2, "TL", 0, "GENEL ÖDEME", QDate(2024, 3, 2));
        addMovement(3, "B1", "Çıkış", 0.3, "TL", 0, "GENEL ÖDEME", QDate(2024, 3, 3));
        addMovement(4, "B2", "Giriş", 250, "$", 7, "AYŞE KAYA");
        addMovement(5, "B9", "Giriş", 1000, "TL"); // a deleted bank's movement
        OperatorRow koop(*m_f->tr);
        Tfrmbankarapor w(*m_f->tr, kind);
        w.show();
        QCOMPARE(w.findChild<QComboBox*>("siralama")->currentIndex(), 0);
        const yt::report::PreparedReport report = w.prepareReport();
        QCOMPARE(printedBy(report, memo), printed);
        QCOMPARE(printedBy(report, "unvan"), QStringList{"ÖRNEK KOOPERATİF"});
    }

    // The bank and date ranges narrow the movements; the sort entries change the order.
    void narrowedAndSorted_data()
    {
        QTest::addColumn<QString>("fromBank");
        QTest::addColumn<QString>("toBank");
        QTest::addColumn<QDate>("fromDate");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("dates");
        QTest::newRow("all, by member and bank")
            << ""
            << "" << QDate() << 0 << QStringList{"03.03.2024", "01.03.2024", "02.03.2024"};
        QTest::newRow("by date") << ""
                                 << "" << QDate() << 3
                                 << QStringList{"01.03.2024", "02.03.2024", "03.03.2024"};
        QTest::newRow("bank B1 only") << "B1"
                                      << "B1" << QDate() << 3 << QStringList{"01.03.2024", "03.03.2024"};
        QTest::newRow("from the 2nd")
            << ""
            << "" << QDate(2024, 3, 2) << 3 << QStringList{"02.03.2024", "03.03.2024"};
    }
    void narrowedAndSorted()
    {
        QFETCH(QString, fromBank);
        QFETCH(QString, toBank);
        QFETCH(QDate, fromDate);
        QFETCH(int, order);
        QFETCH(QStringList, dates);
        addBanks();
        addMovement(1, "B1", "Giriş", 10, "TL", 5, "AYŞE KAYA", QDate(2024, 3, 1));
        addMovement(2, "B2", "Giriş", 20, "TL", 5, "AYŞE KAYA", QDate(2024, 3, 2));
        addMovement(3, "B1", "Çıkış", 5, "TL", 0, "GENEL ÖDEME", QDate(2024, 3, 3));
        OperatorRow koop(*m_f->tr);
        Tfrmbankarapor w(*m_f->tr, 1);
        w.show();
        w.findChild<yt::ui::DefinitionCombo*>("bankaNo1")->setValue(fromBank);
        w.findChild<yt::ui::DefinitionCombo*>("bankaNo2")->setValue(toBank);
        if (fromDate.isValid()) {
            w.findChild<yt::ui::NullableDateEdit*>("tarih1")->setDate(fromDate);
            w.findChild<yt::ui::NullableDateEdit*>("tarih2")->setDate(QDate(2024, 12, 31));
        }
        w.findChild<QComboBox*>("siralama")->setCurrentIndex(order);
        QCOMPARE(printedBy(w.prepareReport(), "dTarih"), dates);
    }

    // "Rapor Al" previews the report and closes the window; an empty selection previews nothing.
    void reportAndClose()
    {
        addBanks();
        OperatorRow koop(*m_f->tr);
        Tfrmbankarapor w(*m_f->tr, 1);
        w.show();
        bool shown = false;
        yt::app::ScopedOpenHook hook([&](QDialog& window) {
            shown = true;
            window.close();
        });
        QVERIFY(w.commands().trigger("RaporAl"));
        QVERIFY(!shown);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        addMovement(1, "B1", "Giriş", 10, "TL");
        Tfrmbankarapor again(*m_f->tr, 1);
        again.show();
        QVERIFY(again.commands().trigger("RaporAl"));
        QVERIFY(shown);
    }

private:
    // Types into a box of the window as an operator would (what replaces its text).
    static void type(QWidget& window, const char* box, const char* text)
    {
        auto* edit = window.findChild<QLineEdit*>(QString::fromLatin1(box));
        edit->selectAll();
        typeText(edit, QString::fromUtf8(text));
    }
    void addBanks()
    {
        m_f->exec(
            "INSERT INTO BANKA (SIRA, BANKANO, BANKAAD, SUBE) VALUES (1, 'B1', 'ZİRAAT BANKASI', 'MERKEZ')");
        m_f->exec("INSERT INTO BANKA (SIRA, BANKANO, BANKAAD, SUBE) VALUES (2, 'B2', 'GARANTİ', 'KADIKÖY')");
    }
    void addMovement(int sira, const char* bank, const char* direction, double amount, const char* currency,
                     const QVariant& member = 0, const char* name = "GENEL ÖDEME",
                     QDate date = QDate(2024, 3, 1))
    {
        const bool in = QString::fromUtf8(direction) == QStringLiteral("Giriş");
        yt::db::Query q(*m_f->tr,
                        "INSERT INTO BANKAHAREKET (SIRA, BANKANO, ISLEMTIPI, BORCTUTAR, ALACAKTUTAR, "
                        "PARABIRIMI, KARTID, ADSOYAD, ODETAR) VALUES (:SIRA, :BANKANO, :TIP, :BORC, "
                        ":ALACAK, :BIRIM, :KARTID, :AD, :TARIH)");
        q.bindValue("SIRA", sira);
        q.bindValue("BANKANO", QString::fromLatin1(bank));
        q.bindValue("TIP", QString::fromUtf8(direction));
        q.bindValue("BORC", in ? QVariant(amount) : QVariant(QMetaType(QMetaType::Double)));
        q.bindValue("ALACAK", in ? QVariant(QMetaType(QMetaType::Double)) : QVariant(amount));
        q.bindValue("BIRIM", QString::fromUtf8(currency));
        q.bindValue("KARTID", member);
        q.bindValue("AD", QString::fromUtf8(name));
        q.bindValue("TARIH", date);
        q.execute();
    }

    std::unique_ptr<CardholderFixture> m_f;
    yt::app::ScriptedMessageBackend m_boxes;
    std::unique_ptr<yt::app::ScopedMessageBackend> m_scope;
    std::unique_ptr<yt::sys::FixedClock> m_clock;
    std::unique_ptr<yt::sys::ScopedClock> m_clockScope;
};

QTEST_MAIN(TestBanka)
#include "tst_banka.moc"
