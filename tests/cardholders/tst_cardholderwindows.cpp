#include "cardholderfixture.h"
#include "playedterminals.h"

#include "cardholders/mealrights.h"
#include "cardholders/untayar.h"
#include "cardholders/untbaggrup.h"
#include "cardholders/untkontorver.h"
#include "cardholders/untogun.h"
#include "platform/app/ending.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/nullabledateedit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace yt::cardholders;
using yt::app::Button;
using yt::db::Dataset;

namespace
{
// Terminals of this test only.
const QString kZk = QStringLiteral("127.0.42.2");
// The INSERT statements in connectionTestToggles and administratorRemoval hold the two terminal
// addresses as literals, so a change here has to be made there too.
const QString kSb = QStringLiteral("127.0.42.3");
const QString kCode = QStringLiteral("24681357");
} // namespace

// The windows of meals, credits, terminals and device groups, driven through their commands.
class TestCardholderWindows : public QObject
{
    Q_OBJECT

    PlayedTerminals m_terminals{kZk, kSb};
    yt::app::ScriptedMessageBackend m_boxes;
    std::unique_ptr<yt::app::ScopedMessageBackend> m_scope;
    // Set by the hook from init(); administratorRemoval reads it to see whether a refused code
    // asked the program to end.
    bool m_ended = false;

private slots:
    void initTestCase()
    {
        QString error;
        // When a check in initTestCase fails, QTest runs none of the tests, so none of them has to
        // cope with terminals that did not start.
        QVERIFY2(m_terminals.start(&error), qPrintable(error));
        // Set before any window exists, so that the controls in the windows start with the short
        // limits. Otherwise the failed connection in connectionTestToggles could take much longer.
        yt::terminal::TerminalOptions::setDefaults(PlayedTerminals::quickOptions());
        m_scope = std::make_unique<yt::app::ScopedMessageBackend>(m_boxes);
    }

    // An earlier test may have shown boxes, asked for the end or changed the terminal's user, so
    // all three are reset before each test.
    void init()
    {
        m_boxes.clear();
        m_ended = false;
        yt::app::Ending::reset();
        yt::app::Ending::setHook([this] { m_ended = true; });
        m_terminals.zk([](yt::terminal::ZkTerminalState& s) {
            s.clearAll();
            // The 3 is the administrator privilege that administratorRemoval expects to become 0,
            // or to stay after a wrong code.
            s.writeUser({1, QStringLiteral("5"), "ALI", "", 3, true, 777});
        });
    }

    void newMealStartsInTheMorningGroup()
    {
        CardholderFixture f;
        // The one stored meal is in the evening group, so SABAH in the new row is a default and
        // not copied from it. The new key is 4 + 1 = 5.
        f.exec("INSERT INTO OGUNTANIM (SIRA, OGUNADI, GRUBU) VALUES (4, 'Akşam', 'AKŞAM')");
        Tfrmoguntanim w(*f.tr);
        QVERIFY(w.commands().trigger("Yeni"));
        QCOMPARE(w.meals().value("SIRA").toInt(), 5);
        QCOMPARE(w.meals().value("GRUBU").toString(), QStringLiteral("SABAH"));
        QVERIFY(w.commands().trigger("Kaydet"));
        QCOMPARE(w.meals().state(), Dataset::State::Browse);
        QVERIFY(m_boxes.shown().isEmpty()); // saving a meal tells nothing
    }

    void updatePushesTheShownMealsHours()
    {
        CardholderFixture f;
        f.exec("INSERT INTO OGUNTANIM (SIRA, OGUNADI, BASLAMA, BITIS, CIKIS) "
               "VALUES (1, 'Öğle', '11:00:00', '13:00:00', '14:00:00')");
        f.exec("INSERT INTO OGUNTANIM (SIRA, OGUNADI, BASLAMA, BITIS, CIKIS) "
               "VALUES (2, 'Akşam', '18:00:00', '20:00:00', '21:00:00')");
        // The hours 1:00 to 3:00 occur in neither meal, so it shows at once whether an entitlement
        // was changed.
        const auto entitlement = [&](int card, const QString& meal) {
            insertEntitlement(*f.tr, {card,
                                      QDate(2024, 1, 1),
                                      QDate(2024, 12, 31),
                                      meal,
                                      QTime(1, 0),
                                      QTime(2, 0),
                                      QTime(3, 0),
                                      1,
                                      {}});
        };
        entitlement(1, QStringLiteral("Öğle"));
        entitlement(1, QStringLiteral("Akşam"));

        Tfrmoguntanim w(*f.tr);
        // Guncelle works on the row the window is on, here the first meal.
        QVERIFY(w.meals().locate("SIRA", 1));
        auto* start = w.findChild<yt::ui::NullableTimeEdit*>("baslama");
        // Typed and not yet left: the bar button takes no focus.
        start->lineEdit()->setText(QStringLiteral("11:30:00"));
        QVERIFY(w.commands().trigger("Guncelle"));

        QCOMPARE(w.meals().state(), Dataset::State::Browse);
        const QList<Entitlement> rows = entitlementsOf(*f.tr, 1);
        QCOMPARE(rows.size(), 2);
        // The rows are told apart by meal name, so their order does not matter. Öğle must get the
        // typed 11:30 and the stored exit 14:00, while Akşam keeps 1:00 and 3:00.
        for (const Entitlement& e : rows) {
            const bool shown = e.meal == QStringLiteral("Öğle");
            QCOMPARE(e.start, std::optional<QTime>(shown ? QTime(11, 30) : QTime(1, 0)));
            QCOMPARE(e.exit, std::optional<QTime>(shown ? QTime(14, 0) : QTime(3, 0)));
        }
        // The typed hour must reach the meal's own row as well, not only the entitlements.
        QCOMPARE(f.scalar("SELECT BASLAMA FROM OGUNTANIM WHERE SIRA = 1").toTime(), QTime(11, 30));
    }

    void priceBoxes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::newRow("decimal comma") << "27,5" << 27.5;
        QTest::newRow("whole") << "27" << 27.0;
        QTest::newRow("thousands grouped as shown") << "1.234,5" << 1234.5;
        QTest::newRow("decimal point") << "27.5" << 27.5;
    }
    void priceBoxes()
    {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        CardholderFixture f;
        f.exec("INSERT INTO OGUNTANIM (SIRA, OGUNADI, TUTAR) VALUES (1, 'Öğle', 25)");
        Tfrmoguntanim w(*f.tr);
        auto* price = w.findChild<QLineEdit*>("tutar");
        QVERIFY(price);
        QCOMPARE(price->text(), QStringLiteral("25,00"));
        price->selectAll();
        QTest::keyClicks(price, typed); // and not left: the bar button takes no focus
        QCOMPARE(price->text(), typed);
        QVERIFY(w.commands().trigger("Kaydet"));
        QCOMPARE(f.scalar("SELECT TUTAR FROM OGUNTANIM WHERE SIRA = 1").toDouble(), stored);
    }

    void creditWindow_data()
    {
        QTest::addColumn<bool>("clearDate");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("granted");
        // Empty boxes set no limit, so both card holders get credits. The range 100 to 150 takes
        // in card 100 but not card 200. An empty date stops the grant for everyone.
        QTest::newRow("everyone") << false << ""
                                  << "" << 2;
        QTest::newRow("number range") << false << "100"
                                      << "150" << 1;
        QTest::newRow("empty date") << true << ""
                                    << "" << 0;
    }
    void creditWindow()
    {
        QFETCH(bool, clearDate);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(int, granted);

        CardholderFixture f;
        f.addCardHolder(1, 100);
        f.addCardHolder(2, 200);
        yt::sys::FixedClock clock(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
        // The clock is installed before the window is built, because the window fills in its
        // period from today.
        yt::sys::Clock::install(&clock);
        Tfrmkontorver w(*f.tr);
        w.show();
        const CreditGrantRequest shown = w.request();
        QCOMPARE(shown.from, QDate(2024, 5, 10));
        // The period is one month less a day: 10 May to 10 June, less a day, is 9 June.
        QCOMPARE(shown.to, QDate(2024, 6, 9));
        QCOMPARE(shown.credits, 1);
        // The date widget is found by name and the line edit inside it is emptied, as a user would
        // do it.
        if (clearDate)
            w.findChild<QWidget*>("tarih2")->findChild<QLineEdit*>()->clear();
        w.findChild<QLineEdit*>("no1")->setText(first);
        w.findChild<QLineEdit*>("no2")->setText(last);

        QVERIFY(w.commands().trigger("IslemiBaslat"));
        yt::sys::Clock::install(nullptr);

        QCOMPARE(f.scalar("SELECT COUNT(*) FROM KONTORHAKKI").toInt(), granted);
        if (clearDate) {
            QCOMPARE(m_boxes.last().text, CreditGrant::missingDateText());
            QVERIFY(w.isVisible()); // the window stays for the date
        } else {
            QVERIFY(m_boxes.shown().isEmpty());
            // A successful grant says nothing and closes the window as accepted.
            QCOMPARE(w.result(), int(QDialog::Accepted));
        }
    }

    // Each key that is not a digit is dropped and the rest go on, so "1a2" becomes "12". At most
    // nine digits are kept, and nine always fit into a 32-bit int, whose largest value has ten.
    void personNumberBoxesTakeDigitsOnly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("letters") << "1a2"
                                 << "12";
        QTest::newRow("minus") << "-5"
                               << "5";
        QTest::newRow("plus") << "+7"
                              << "7";
        QTest::newRow("blank") << "3 4"
                               << "34";
        QTest::newRow("longer than a number") << "12345678901"
                                              << "123456789";
    }
    void personNumberBoxesTakeDigitsOnly()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        CardholderFixture f;
        Tfrmkontorver w(*f.tr);
        auto* box = w.findChild<QLineEdit*>("no1");
        // Typed key by key, because a validator acts on typed input and setText() would go past
        // it.
        QTest::keyClicks(box, typed);
        QCOMPARE(box->text(), kept);
    }

    void deviceGroupOpensOnEmptyTableWithANewGroup()
    {
        CardholderFixture f;
        Tfrmcihazgrup w(*f.tr);
        w.show();
        // With no groups stored, showing the window starts the first one without a command. Once
        // it is saved, Yeni gives key 2 and again the default of 50.
        QCOMPARE(w.table().state(), Dataset::State::Insert);
        QCOMPARE(w.table().value("SIRA").toInt(), 1);
        QCOMPARE(w.table().value("SAYI").toInt(), 50);
        w.table().setValue("ADI", QStringLiteral("Yemekhane"));
        QVERIFY(w.commands().trigger("Kaydet"));
        QCOMPARE(m_boxes.last().text, QStringLiteral("Bilgi Kayıt Edildi"));
        QVERIFY(w.commands().trigger("Yeni"));
        QCOMPARE(w.table().value("SIRA").toInt(), 2);
        QCOMPARE(w.table().value("SAYI").toInt(), 50);
    }

    void newTerminalAndThePortRule_data()
    {
        // The port that each brand must have after saving. The test never sets a port itself.
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("port");
        QTest::newRow("ZKSOFTWARE") << "ZKSOFTWARE"
                                    << "4370";
        QTest::newRow("MAGICPASS") << "MAGICPASS"
                                   << "5005";
        QTest::newRow("SMACKBIO") << "SMACKBIO"
                                  << "5005";
    }
    void newTerminalAndThePortRule()
    {
        QFETCH(QString, brand);
        QFETCH(QString, port);
        CardholderFixture f;
        // The stored terminal has key 3, so the new one must get 4, and MAKINENO and CIHAZNO take
        // the same number.
        f.exec("INSERT INTO BAGLANTI (SIRA, CIHAZADI) VALUES (3, 'Eski')");
        Tfrmayar w(*f.tr);
        w.show();
        QVERIFY(w.commands().trigger("YeniKayit"));
        Dataset& rows = w.terminals().dataset();
        QCOMPARE(rows.value("SIRA").toInt(), 4);
        QCOMPARE(rows.value("MAKINENO").toInt(), 4);
        QCOMPARE(rows.value("CIHAZNO").toInt(), 4);
        QCOMPARE(rows.value("BAGTIP").toString(), QStringLiteral("Ethernet"));
        QCOMPARE(rows.value("BAUDRATE").toInt(), 115200);
        QCOMPARE(rows.value("IPPORT").toString(), QStringLiteral("4370"));
        QCOMPARE(rows.value("PORTNO").toString(), QStringLiteral("Parmak İzi Okuyucu"));
        QCOMPARE(rows.value("PASSWORD").toString(), QStringLiteral("ZKSOFTWARE"));
        QCOMPARE(rows.value("DURUMU").toString(), QStringLiteral("Giriş"));

        rows.setValue("CIHAZADI", QStringLiteral("Kapı"));
        // The PASSWORD column holds the brand. A new row starts as ZKSOFTWARE with port 4370;
        // saving it as MAGICPASS or SMACKBIO has to change the port to 5005.
        rows.setValue("PASSWORD", brand);
        QVERIFY(w.commands().trigger("Kaydet"));
        QCOMPARE(m_boxes.last().text, QStringLiteral("Bilgileri Kayıt Edildi"));
        QCOMPARE(m_boxes.last().buttons, QList<Button>{Button::Yes});
        // Read through a second attachment, so this also shows that Kaydet committed the row.
        QCOMPARE(f.committedScalar("SELECT IPPORT FROM BAGLANTI WHERE SIRA = 4").toString(), port);
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<Button>("answer");
        QTest::addColumn<int>("left");
        QTest::newRow("yes deletes the row chosen") << Button::Yes << 1;
        QTest::newRow("no keeps it") << Button::No << 2;
    }
    void deleteAsksFirst()
    {
        QFETCH(Button, answer);
        QFETCH(int, left);
        CardholderFixture f;
        f.exec("INSERT INTO BAGLANTI (SIRA, CIHAZADI) VALUES (1, 'Giriş')");
        f.exec("INSERT INTO BAGLANTI (SIRA, CIHAZADI) VALUES (2, 'Çıkış')");
        Tfrmayar w(*f.tr);
        w.show();
        // The second row is chosen so that deleting the first one by mistake would be noticed.
        QVERIFY(w.terminals().dataset().locate("SIRA", 2));
        m_boxes.answer(answer);
        QVERIFY(w.commands().trigger("Sil"));
        QCOMPARE(m_boxes.last().text, QStringLiteral("Bu Kayıt Silinecektir.\nDevam Etmek İsiyor musunuz ?"));
        QCOMPARE(m_boxes.last().icon, yt::app::Icon::Warning);
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM BAGLANTI").toInt(), left);
        // After Yes, Giriş is the only name left. After No both rows are there, and the result
        // relies on the column's sort order placing Ç after G.
        QCOMPARE(f.scalar("SELECT MIN(CIHAZADI) FROM BAGLANTI").toString(), QStringLiteral("Giriş"));
    }

    // The known brands are offered, another one is typed; a stored one that is not offered shows.
    void brandIsOfferedOrTyped()
    {
        CardholderFixture f;
        f.exec("INSERT INTO BAGLANTI (SIRA, CIHAZADI, PASSWORD) VALUES (1, 'Eski', 'ESKIMARKA')");
        Tfrmayar w(*f.tr);
        w.show();
        auto* brand = w.findChild<QComboBox*>("marka");
        QCOMPARE(brand->count(), 6);
        QCOMPARE(brand->currentText(), QStringLiteral("ESKIMARKA"));
        brand->setFocus();
        // The typed text has to replace the stored brand and not be added to it.
        brand->lineEdit()->selectAll();
        QTest::keyClicks(brand, QStringLiteral("YENIMARKA"));
        // The focus is still in the box here, so saving has to pick up the typed brand by itself.
        QVERIFY(w.commands().trigger("Kaydet"));
        QCOMPARE(f.committedScalar("SELECT PASSWORD FROM BAGLANTI WHERE SIRA = 1").toString(),
                 QStringLiteral("YENIMARKA"));
    }

    // An older file keeps BAGLANTI's texts in fixed-width CHAR columns: the window shows the padded brand,
    // reader kind and direction as the values they are, and the port rule reads the brand as typed.
    void charTypedTerminalRow()
    {
        CardholderFixture f;
        for (const char* column : {"PASSWORD type char(60)", "PORTNO type char(60)", "IPPORT type char(60)",
                                   "DURUMU type char(60)"})
            f.exec(QStringLiteral("ALTER TABLE BAGLANTI ALTER COLUMN %1").arg(column));
        f.tr->commitRetaining();
        f.exec("INSERT INTO BAGLANTI (SIRA, CIHAZADI, PASSWORD, PORTNO, IPPORT, DURUMU) "
               "VALUES (1, 'Kapı', 'ZKSOFTWARE', 'Kart Okuyucu', '5005', 'Çıkış')");
        QCOMPARE(f.scalar("SELECT PASSWORD FROM BAGLANTI").toString().size(), 60);
        Tfrmayar w(*f.tr);
        w.show();
        QCOMPARE(w.findChild<QComboBox*>("marka")->currentText(), QStringLiteral("ZKSOFTWARE"));
        QCOMPARE(w.findChild<QComboBox*>("okuyucu")->currentText(), QStringLiteral("Kart Okuyucu"));
        QCOMPARE(w.findChild<QComboBox*>("durumu")->currentText(), QStringLiteral("Çıkış"));
        QCOMPARE(w.terminals().current().brand, QStringLiteral("ZKSOFTWARE"));
        QVERIFY(w.commands().trigger("Kaydet"));
        QCOMPARE(f.committedScalar("SELECT TRIM(IPPORT) FROM BAGLANTI WHERE SIRA = 1").toString(),
                 QStringLiteral("4370"));
    }

    void connectionTestToggles()
    {
        CardholderFixture f;
        // The stored port is 4370, but the played SMACKBIO terminal listens on 5005. The
        // connection below can succeed only if the port rule has been applied first.
        f.exec("INSERT INTO BAGLANTI (SIRA, MAKINENO, CIHAZADI, PASSWORD, IPADRES, IPPORT) "
               "VALUES (1, 1, 'Kapı', 'SMACKBIO', '127.0.42.3', '4370')");
        Tfrmayar w(*f.tr);
        w.show();
        w.BaglantiyiTestEt();
        // The port rule was applied and posted before the test.
        QCOMPARE(f.scalar("SELECT IPPORT FROM BAGLANTI WHERE SIRA = 1").toString(), QStringLiteral("5005"));
        QCOMPARE(w.statusText(), QStringLiteral("Connect Bağlantı Kuruldu\n "));
        QCOMPARE(w.testCaption(), QStringLiteral("Disconnect"));
        // The link is kept under the machine number, here MAKINENO 1.
        QVERIFY(w.SBXPC1.isLinked(1));
        // The same handler breaks the link when there is one, and the button caption tells what
        // the next press will do.
        w.BaglantiyiTestEt();
        QCOMPARE(w.testCaption(), QStringLiteral("Connect"));
        QVERIFY(w.statusText().isEmpty());
        QVERIFY(!w.SBXPC1.isLinked(1));

        w.terminals().dataset().edit();
        // No played terminal has this address, so connecting fails. The caption has to stay
        // Connect, so that the next press tries again.
        w.terminals().dataset().setValue("IPADRES", QStringLiteral("127.0.42.9"));
        w.BaglantiyiTestEt();
        QCOMPARE(w.statusText(), QStringLiteral("Disconnect Bağlantı Kurulamadı\n "));
        QCOMPARE(w.testCaption(), QStringLiteral("Connect"));
    }

    void administratorRemoval_data()
    {
        QTest::addColumn<bool>("rightCode");
        QTest::newRow("right code") << true;
        QTest::newRow("wrong code") << false;
    }
    void administratorRemoval()
    {
        QFETCH(bool, rightCode);
        CardholderFixture f;
        f.exec("INSERT INTO BAGLANTI (SIRA, MAKINENO, CIHAZADI, PASSWORD, IPADRES, IPPORT) "
               "VALUES (1, 1, 'Kapı', 'ZKSOFTWARE', '127.0.42.2', '4370')");
        Tfrmayar w(*f.tr);
        // Replaces the window's own check of the access code, so the test does not depend on
        // workstation settings.
        w.setAccessGuard(yt::app::AccessGuard([](const QString& typed) { return typed == kCode; }));
        w.show();
        // The code has to be set before the call, because the masked box is asked while
        // YoneticiyiKaldir runs.
        m_boxes.type(rightCode ? kCode : QStringLiteral("1111"));
        w.YoneticiyiKaldir();

        QCOMPARE(m_boxes.shown().first().title, QStringLiteral("Cihazdan Yönetici Kaldırma"));
        QVERIFY(m_boxes.shown().first().masked);
        QCOMPARE(m_ended, !rightCode);
        // The privilege is read from the terminal's own state and not from the window's text. The
        // right code brings it from 3 to 0; a wrong one leaves it at 3 and asks for the end of the
        // program.
        const int privilege =
            m_terminals.zk([](yt::terminal::ZkTerminalState& s) { return s.users.value(0).privilege; });
        QCOMPARE(privilege, rightCode ? 0 : 3);
        if (rightCode) {
            QCOMPARE(m_boxes.last().title, QStringLiteral("Tebrikler"));
            QCOMPARE(m_boxes.last().text,
                     QStringLiteral("Cihazdan Yönetici Kaldırma İşleminiz Onaylandı.Tebrikler ..!"));
            QCOMPARE(w.statusText(), QStringLiteral("Cihazdan Yönetici Kaldırılmıştır"));
        }
    }

    void cleanupTestCase()
    {
        // The hook holds a pointer to this test object, so it has to be removed before the object
        // goes.
        yt::app::Ending::reset();
        m_scope.reset();
    }
};

QTEST_MAIN(TestCardholderWindows)
#include "tst_cardholderwindows.moc"
