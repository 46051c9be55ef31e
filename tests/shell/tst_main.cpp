#include "loginfixture.h"

#include "cardholders/untkart.h"
#include "finance/bulklineswindow.h"
#include "finance/untaile.h"
#include "passage/passagepolling.h"
#include "platform/app/application.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "shell/financewindows.h"
#include "shell/logopas.h"
#include "shell/main.h"
#include "shell/maincommands.h"
#include "shell/untkoopsec.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include <functional>

namespace
{

// What a window saw when it opened.
struct Opened {
    QString window;
    int cihazTipi = -1;
    int raporTipi = -1;
    QString islemAd;
    QString islemTip;
    int durumInTr1 = -1;          // DURUM rows as the shared transaction sees them
    int tempGunlukElsewhere = -1; // TEMPGUNLUK rows seen from a second attachment
    QString aktifKartSira;
};

// The table name is joined into the text because SQL parameters can't stand for identifiers;
// callers pass fixed names. A count(*) query yields one row even for an empty table, so the result
// of next() is not checked.
int count(yt::db::Transaction& tr, const QString& table)
{
    yt::db::Query q(tr, QStringLiteral("select count(*) from ") + table);
    q.execute();
    q.next();
    return q.value(0).toInt();
}

// Signs in with the fallback word and chooses the first operator.
void driveLogin()
{
    // Windows other than the two expected ones are rejected, so that one opened during start-up
    // can't block the test.
    yt::app::Launcher::setOpenHook([](QDialog& window) {
        if (auto* login = qobject_cast<TLogo*>(&window))
            login->findChild<QPushButton*>(QStringLiteral("Tamam"))->click();
        else if (auto* choice = qobject_cast<Tfrmkoopsec*>(&window)) {
            choice->operators().first();
            choice->Sec();
        } else
            window.reject();
    });
}

} // namespace

class TestMain : public QObject
{
    Q_OBJECT

    std::unique_ptr<LoginFixture> m_fixture;
    QList<Opened> m_opened;
    QStringList m_fakes;
    QStringList m_beforeStart;             // statements run on the main file before dm opens it
    std::function<void()> m_beforeStartUp; // runs once dm and the main window exist

    // Every window of the command table opens as an empty window that records what it saw.
    void registerFakeWindows()
    {
        // Every window of the table is a plain stand-in here, also those the program registers itself:
        // the launch steps are tested, not the windows.
        for (const AnaKomut& komut : anaKomutlar()) {
            // Commands without a window have nothing to replace, and several commands share one
            // window, so a name already registered is skipped.
            if (komut.pencere.isEmpty() || m_fakes.contains(komut.pencere))
                continue;
            const QString name = komut.pencere;
            m_fakes << name;
            WindowFactory::add(name, [this, name] {
                auto* window = new QDialog;
                window->setObjectName(name);
                return window;
            });
        }
    }

    void recordOpenedWindows()
    {
        yt::app::Launcher::setOpenHook([this](QDialog& window) {
            const QString className = QString::fromLatin1(window.metaObject()->className());
            const QString name = className == QLatin1String("QDialog") ? window.objectName() : className;
            Opened seen{name, dm->AktifCihazTipi, dm->RaporTipi, dm->IslemAd, dm->IslemTip};
            seen.durumInTr1 = count(*dm->Tr1, QStringLiteral("DURUM"));
            auto other = yt::testsupport::openTestDatabase(m_fixture->mainFile());
            yt::db::Transaction tr(*other);
            seen.tempGunlukElsewhere = count(tr, QStringLiteral("TEMPGUNLUK"));
            seen.aktifKartSira = dm->AktifKartSira;
            m_opened << seen;
            window.reject();
        });
    }

    // Terminal rows: 1 of the given brand with a fingerprint reader, 2 a ZK card reader and, when given, 3
    // of the third brand with a fingerprint reader.
    std::unique_ptr<Tfrmmain> startedMainWindow(const QString& firstTerminalBrand,
                                                const QString& thirdTerminalBrand = {})
    {
        m_fixture = std::make_unique<LoginFixture>();
        const QString main = m_fixture->mainFile();
        m_fixture->addOperator(1, QStringLiteral("Merkez Yemekhane"),
                               QStringLiteral("C:\\QavYemekhane\\QAVKOOP.GDB"));
        LoginFixture::exec(
            main, QStringLiteral("insert into BAGLANTI (SIRA, PASSWORD, PORTNO) values (1, :P0, :P1)"),
            {firstTerminalBrand, QStringLiteral("Parmak İzi Okuyucu")});
        LoginFixture::exec(main, QStringLiteral("insert into BAGLANTI (SIRA, PASSWORD, PORTNO) values (2, "
                                                "'ZKSOFTWARE', 'Kart Okuyucu')"));
        if (!thirdTerminalBrand.isEmpty())
            LoginFixture::exec(
                main, QStringLiteral("insert into BAGLANTI (SIRA, PASSWORD, PORTNO) values (3, :P0, :P1)"),
                {thirdTerminalBrand, QStringLiteral("Parmak İzi Okuyucu")});
        LoginFixture::exec(main, QStringLiteral("insert into KONTORHAKKI (KARTID, KONTOR) values (7, 3)"));
        LoginFixture::exec(main,
                           QStringLiteral("insert into KONTORHAKKI (KARTID, KONTOR, TARIHB) values (8, 3, "
                                          "'15.03.2024')"));
        LoginFixture::exec(main, QStringLiteral("insert into TEMPGUNLUK (SIRA) values (1)"));
        LoginFixture::exec(main, QStringLiteral("insert into DURUM (SIRA) values (1)"));
        for (const QString& statement : std::as_const(m_beforeStart))
            LoginFixture::exec(main, statement);
        m_fixture->start();
        registerFakeWindows();
        auto window = std::make_unique<Tfrmmain>();
        if (m_beforeStartUp)
            m_beforeStartUp();
        driveLogin();
        window->startUp();
        yt::app::Launcher::clearOpenHook();
        return window;
    }

private slots:
    void cleanup()
    {
        for (const QString& name : std::as_const(m_fakes))
            WindowFactory::remove(name);
        m_fakes.clear();
        m_opened.clear();
        m_beforeStart.clear();
        m_beforeStartUp = nullptr;
        m_fixture.reset();
    }

    // The start-up after the operator choice, as a second attachment sees it.
    void startUpSequence()
    {
        auto window = startedMainWindow(QStringLiteral("SMACKBIO"));
        QCOMPARE(dm->OturumOnay, 1);
        QCOMPARE(dm->AktifCihazTipi, CihazTipiSmackBio);
        // Start-up passes over both terminal rows but has to end on the first, whose brand then
        // gives the kind checked above.
        QCOMPARE(window->IBBAGLAN->currentRow(), 0);
        QCOMPARE(window->IBkoop->value(QStringLiteral("UNVANI")).toString(),
                 QStringLiteral("Merkez Yemekhane"));
        QCOMPARE(window->windowTitle(), Tfrmmain::caption());
        QCOMPARE(window->baslikEtiketi()->text(), QStringLiteral("QOLVINE YEMEKHANE TAKİP PROGRAMI - "));
        QCOMPARE(window->unvanEtiketi()->text(), QStringLiteral("Merkez Yemekhane"));
        QVERIFY(window->IBISLEM->isOpen());
        QVERIFY(QDir(m_fixture->root.filePath(QStringLiteral("Yedek"))).exists());
        // Reading through a second attachment shows that start-up has committed its changes.
        auto other = yt::testsupport::openTestDatabase(m_fixture->mainFile());
        yt::db::Transaction tr(*other);
        yt::db::Query q(tr, QStringLiteral("select KARTID, TARIHB from KONTORHAKKI order by KARTID"));
        q.execute();
        QVERIFY(q.next());
        // Card 7 had no date and receives 1 January 2019; card 8 keeps its own, 15 March 2024.
        QCOMPARE(q.value(1).toDate(), QDate(2019, 1, 1));
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toDate(), QDate(2024, 3, 15));
    }

    // A step the database refuses (here the credit rows' date, locked by another workstation) is
    // reported once, and the start-up goes on with the steps after it.
    void aRefusedStepLeavesTheOthers()
    {
        yt::app::ScriptedMessageBackend messages;
        yt::app::ScopedMessageBackend scope(messages);
        std::unique_ptr<yt::db::Database> other;
        std::unique_ptr<yt::db::Transaction> holding;
        m_beforeStartUp = [&] {
            other = yt::testsupport::openTestDatabase(m_fixture->mainFile());
            holding = std::make_unique<yt::db::Transaction>(*other);
            yt::db::Query(*holding, QStringLiteral("update KONTORHAKKI set KONTOR = 4 where KARTID = 7"))
                .execute();
        };
        auto window = startedMainWindow(QStringLiteral("SMACKBIO"));
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY2(messages.texts().first().contains(QStringLiteral("conflict")),
                 qPrintable(messages.texts().first()));
        QCOMPARE(dm->AktifCihazTipi, CihazTipiSmackBio);
        QCOMPARE(window->IBBAGLAN->currentRow(), 0);
        QVERIFY(window->IBISLEM->isOpen());
        QCOMPARE(window->unvanEtiketi()->text(), QStringLiteral("Merkez Yemekhane"));
        QVERIFY(QDir(m_fixture->root.filePath(QStringLiteral("Yedek"))).exists());
        holding->rollback();
    }

    void goldenKeyLeavesTheKindAsItWas()
    {
        // The connection pass ends with variant A on the last row (a ZK card reader: 4); variant A on
        // the first row, a GOLDENKEY, then leaves that value as it is.
        auto window = startedMainWindow(QStringLiteral("GOLDENKEY"));
        QCOMPARE(dm->AktifCihazTipi, CihazTipiKartOkuyucu);
    }

    void refusedLoginClosesTheMainWindow()
    {
        m_fixture = std::make_unique<LoginFixture>();
        m_fixture->addOperator(1, QStringLiteral("Merkez"), QStringLiteral("C:\\QavYemekhane\\QAVKOOP.GDB"));
        m_fixture->addUser(QStringLiteral("ayse"), QStringLiteral("gizli"), QString(), QString());
        m_fixture->start();
        bool ended = false;
        // The hook records the request to end in place of the real ending, so the test can go on
        // and check it.
        yt::app::Ending::setHook([&] { ended = true; });
        Tfrmmain window;
        window.show();
        driveLogin(); // the fallback word is not shown while there are users: empty fields are refused
        window.startUp();
        QVERIFY(ended);
        QCOMPARE(dm->OturumOnay, 0);
    }

    void barHoldsEveryCommand()
    {
        auto window = startedMainWindow(QStringLiteral("ZKSOFTWARE"));
        yt::ui::CommandRegistry& commands = window->commands();
        for (const AnaKomut& komut : anaKomutlar())
            QVERIFY2(commands.contains(komut.id), qPrintable(komut.id));
        QCOMPARE(window->bars().layout().items(QStringLiteral("AnaMenu")), anaMenuCubugu());
        QStringList captions;
        for (const QString& id : anaMenuCubugu())
            captions << commands.caption(id);
        QCOMPARE(captions,
                 (QStringList{"Personel Kayıt İşlemi", "Personel Hareket Giriş", "Toplu Yemek Hakkı Ver",
                              "Toplu Kontör Ver", "Cihaz Bağlantı Tanımı", "Toplu Sms Gönder",
                              "Raporlar{Dökümler}", "Genel Tanımlar", "Aktarım Modülü", "Çıkış"}));
        QCOMPARE(commands.menuItems(QStringLiteral("mnuGenelTanimlar")).size(), 18);
        QCOMPARE(commands.menuItems(QStringLiteral("mnuToplamListeler")).size(), 11);
        QCOMPARE(commands.menuItems(QStringLiteral("mnuGecisListeleri")).size(), 10);
        // A sub-menu is found under the category of the bar it stands on, or with the commands on no bar.
        QCOMPARE(commands.category(QStringLiteral("mnuToplamListeler")), QStringLiteral("Ana Menü"));
        QCOMPARE(commands.category(QStringLiteral("mnuSmsMailGonder")), cubuksuzKategori());
        // A command that runs a routine is enabled once the routine is registered.
        QVERIFY(commands.isEnabled(QStringLiteral("IndexDuzelt")));
        QVERIFY(commands.isEnabled(QStringLiteral("YemekhaneFirmaTanimi")));
        QVERIFY(commands.isEnabled(QStringLiteral("Cikis")));
        // The picture window that only a routine opens: on no bar, in the shell's category.
        QCOMPARE(commands.category(QStringLiteral("FirmaBilgileri")), genelKategori());
        QVERIFY(commands.isEnabled(QStringLiteral("FirmaBilgileri")));
        QVERIFY(!window->bars()
                     .layout()
                     .items(QStringLiteral("AnaMenu"))
                     .contains(QStringLiteral("FirmaBilgileri")));
    }

    // The finance windows that only routines open: commands on no bar, in the finance category, enabled
    // because the program offers their windows.
    void financeCommandsStandOnNoBar()
    {
        auto window = startedMainWindow(QStringLiteral("ZKSOFTWARE"));
        yt::ui::CommandRegistry& commands = window->commands();
        QVERIFY(!financeCommands().isEmpty());
        for (const AnaKomut& komut : financeCommands()) {
            QCOMPARE(commands.category(komut.id), finansKategori());
            QVERIFY2(commands.isEnabled(komut.id), qPrintable(komut.id));
            QVERIFY2(!window->bars().layout().items(QStringLiteral("AnaMenu")).contains(komut.id),
                     qPrintable(komut.id));
        }
        QVERIFY(commands.contains(QStringLiteral("OdemeTurTanimlari")));
        QVERIFY(commands.contains(QStringLiteral("HesapTanim")));
    }

    // The family and firm windows open from their commands as the program offers them: the main window's
    // commands on no bar, and "Aile Bilgileri" of the card-holder record for its current card holder.
    void familyAndFirmWindowsOpen()
    {
        auto main = startedMainWindow(QStringLiteral("ZKSOFTWARE"));
        const QStringList windows{"Tfrmaile", "Tfrmailedurum", "Tfrmayrilortak", "Tfrmortakgerial",
                                  "Tfrmcari", "Tfrmcarirapor", "Tfrmcarigrup"};
        for (const QString& name : windows) {
            WindowFactory::remove(name);
            m_fakes.removeAll(name);
        }
        registerFinanceWindows();
        {
            yt::db::Query add(*dm->Tr1, QStringLiteral("insert into KART (SIRA, CARIKODU, ADI, SOYADI) "
                                                       "values (5, 105, 'AYŞE', 'KAYA')"));
            add.execute();
        }
        QStringList opened;
        int familyOf = 0;
        yt::app::ScopedOpenHook record([&](QDialog& window) {
            opened << QString::fromLatin1(window.metaObject()->className());
            if (auto* family = qobject_cast<Tfrmaile*>(&window))
                familyOf = family->member();
            window.reject();
        });
        for (const char* id : {"AileBilgiEkrani", "AyrilanUyeBilgileri", "UyeGeriAlma", "FirmaKartTanimi",
                               "CariListesi", "CariGrupTanim"})
            main->runCommand(QString::fromLatin1(id));
        QCOMPARE(opened, (QStringList{"Tfrmailedurum", "Tfrmayrilortak", "Tfrmortakgerial", "Tfrmcari",
                                      "Tfrmcarirapor", "Tfrmcarigrup"}));
        opened.clear();
        Tfrmkart card(*dm->Tr1, {});
        QVERIFY(card.cards().locate(QStringLiteral("SIRA"), 5.0));
        QVERIFY(card.commands().isEnabled(QStringLiteral("AileBilgileri")));
        QVERIFY(card.commands().trigger(QStringLiteral("AileBilgileri")));
        QCOMPARE(opened, QStringList{"Tfrmaile"});
        QCOMPARE(familyOf, 5);
        QCOMPARE(dm->BelgeKartSira, QStringLiteral("5"));
    }

    // The ledgers and the carry-over open from their main-window commands on no bar as the program offers
    // them, the ledgers with the report kind 1 handed over.
    void ledgerAndCarryOverWindowsOpen()
    {
        auto main = startedMainWindow(QStringLiteral("ZKSOFTWARE"));
        const QStringList windows{"Tfrmisletmedefteri", "Tfrmhesapdefteri", "Tfrmcarsaf", "Tfrmyildevir"};
        for (const QString& name : windows) {
            WindowFactory::remove(name);
            m_fakes.removeAll(name);
        }
        registerFinanceWindows();
        QStringList opened;
        QList<int> kinds;
        yt::app::ScopedOpenHook record([&](QDialog& window) {
            opened << QString::fromLatin1(window.metaObject()->className());
            kinds << dm->RaporTipi;
            window.reject();
        });
        for (const char* id : {"IsletmeDefteri", "HesapDefteri", "CarsafListe", "DonemSonuDevir"}) {
            dm->RaporTipi = 0;
            QVERIFY(main->commands().isEnabled(QString::fromLatin1(id)));
            main->runCommand(QString::fromLatin1(id));
        }
        QCOMPARE(opened, windows);
        QCOMPARE(kinds, (QList<int>{1, 1, 1, 0}));
    }

    // The appointment windows that only routines open: on no bar, in the messaging category, enabled.
    void appointmentCommandsStandOnNoBar()
    {
        auto window = startedMainWindow(QStringLiteral("ZKSOFTWARE"));
        yt::ui::CommandRegistry& commands = window->commands();
        for (const char* id : {"RandevuTanim", "RandevuSorgu"}) {
            QCOMPARE(commands.category(QString::fromLatin1(id)), mesajlasmaKategori());
            QVERIFY2(commands.isEnabled(QString::fromLatin1(id)), id);
            QVERIFY(
                !window->bars().layout().items(QStringLiteral("AnaMenu")).contains(QString::fromLatin1(id)));
        }
    }

    // The payment and bank windows' commands, as on a bar: each opens its window with its hand-over.
    void paymentAndBankWindowsOpen_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("raporTipi");
        QTest::addColumn<QString>("islemAd");
        QTest::newRow("quick payment") << "HizliAidatOdeme"
                                       << "Tfrmhizliodeme" << -1 << "";
        QTest::newRow("payment list 2") << "UyeOdemeListesi"
                                        << "Tfrmraporodeme" << 2 << "";
        QTest::newRow("bank card") << "BankaIslemleri"
                                   << "Tfrmbanka" << -1 << "";
        QTest::newRow("money in") << "BankaParaGirisi"
                                  << "Tfrmbankadetay" << -1 << "Giriş";
        QTest::newRow("money out") << "BankaParaCikisi"
                                   << "Tfrmbankadetay" << -1 << "Çıkış";
        QTest::newRow("bank balances") << "BankaBakiyeListesi"
                                       << "Tfrmbankarapor" << 5 << "";
    }
    void paymentAndBankWindowsOpen()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(int, raporTipi);
        QFETCH(QString, islemAd);
        auto main = startedMainWindow(QStringLiteral("ZKSOFTWARE"));
        recordOpenedWindows();
        yt::app::ScriptedMessageBackend messages;
        yt::app::ScopedMessageBackend scope(messages);
        dm->RaporTipi = -1;
        dm->IslemAd.clear();
        QVERIFY(main->commands().trigger(command));
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened.first().window, window);
        QCOMPARE(m_opened.first().raporTipi, raporTipi);
        QCOMPARE(m_opened.first().islemAd, islemAd);
    }

    void launchPattern_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("kindWhileOpen");
        QTest::addColumn<int>("raporTipi");
        QTest::addColumn<int>("kindAfter");
        // Before each command the kind is 4 and the current terminal row is a "MAGICPASS 2" one:
        // variant A keeps the value, B gives 3, C gives 2.
        QTest::newRow("card-holder record") << "PersonelKayit"
                                            << "Tfrmkart" << 4 << -1 << 4;
        QTest::newRow("passage list pauses") << "GunlukGecis"
                                             << "Tfrmraporgecis" << 0 << 0 << 0;
        QTest::newRow("passage list 10") << "GirisCikis"
                                         << "Tfrmraporgecis" << 0 << 10 << 0;
        QTest::newRow("meal total pauses") << "OgunGrupTarihSirketAylikToplam"
                                           << "Tfrmdetaygecisrapor" << 0 << 15 << 0;
        QTest::newRow("totals by person does not pause") << "PersonelBazindaToplamYemek"
                                                         << "Tfrmraporgecis" << 4 << 8 << 4;
        QTest::newRow("card-holder list") << "PersonelGrupListesi"
                                          << "Tfrmraporfihrist" << 4 << 6 << 4;
        QTest::newRow("terminal records B") << "CihazBaglantiTanimi"
                                            << "Tfrmayar" << 4 << -1 << 3;
        QTest::newRow("terminal settings as records") << "CihazBaglantiAyarlari"
                                                      << "Tfrmayar" << 4 << -1 << 3;
        QTest::newRow("delete users on a terminal C") << "CihazPersonelSil"
                                                      << "Tfrmbilgisil" << 0 << -1 << 2;
        QTest::newRow("import users A") << "CihazdanProgramaAktar2"
                                        << "Tfrmbilgigetir" << 0 << -1 << 0;
        QTest::newRow("excel import C") << "ExceldenPersonel"
                                        << "Tfrmaktar" << 4 << -1 << 2;
        QTest::newRow("expiry sms B") << "UyeligiBitenlereSms"
                                      << "Tfrmsmsdogum" << 0 << -1 << 3;
        QTest::newRow("sms accounts B") << "SmsHesapTanim"
                                        << "Tfrmsmshesaptanim" << 4 << -1 << 3;
        QTest::newRow("unplaced monthly list") << "TarihDepartmanAylikToplam2"
                                               << "Tfrmdetaygecisrapor" << 4 << 6 << 4;
        QTest::newRow("users window") << "KullaniciTanimi"
                                      << "Tfrmpersonel" << 4 << -1 << 4;
        QTest::newRow("payment kinds, no pause") << "OdemeTurTanimlari"
                                                 << "Tfrmturtanim" << 4 << -1 << 4;
        QTest::newRow("debt list 2") << "UyeBazindaBorcListesi"
                                     << "Tfrmraporborc" << 4 << 2 << 4;
        QTest::newRow("family search, no pause") << "AileBilgiEkrani"
                                                 << "Tfrmailedurum" << 4 << -1 << 4;
        QTest::newRow("firm card, no pause") << "FirmaKartTanimi"
                                             << "Tfrmcari" << 4 << -1 << 4;
        QTest::newRow("firm list 3") << "CariGrubunaGoreListe"
                                     << "Tfrmcarirapor" << 4 << 3 << 4;
        QTest::newRow("bulk charges, no pause") << "TopluBorclandirma"
                                                << "Tfrmtopluborclanma" << 4 << -1 << 4;
        QTest::newRow("bulk payments, no pause") << "TopluOdeme"
                                                 << "Tfrmtoplualacak" << 4 << -1 << 4;
        QTest::newRow("accrual screen, no pause") << "TahakkukEkrani"
                                                  << "Tfrmtahakkukekrani" << 4 << -1 << 4;
        QTest::newRow("status screen, no pause") << "DurumEkrani"
                                                 << "Tfrmdurum" << 4 << -1 << 4;
        QTest::newRow("final notices 2") << "IhtarYazilari"
                                         << "Tfrmraporihtarname" << 4 << 2 << 4;
        QTest::newRow("debtors' list 3") << "BorcluUyeListesi"
                                         << "Tfrmraportahakkuk" << 4 << 3 << 4;
        QTest::newRow("totals by month, no pause") << "AylaraGoreDurum"
                                                   << "Tfrmay" << 4 << -1 << 4;
        QTest::newRow("general expense list 1") << "GenelGiderlerinListesi"
                                                << "TFrmgenelgider" << 4 << 1 << 4;
        QTest::newRow("general income screen") << "GenelGelirEkrani"
                                               << "Tfrmgenelgelirekrani" << 4 << -1 << 4;
        QTest::newRow("appointment calendar, no pause") << "RandevuTanim"
                                                        << "TStylesMainForm" << 4 << -1 << 4;
        QTest::newRow("appointment query, no pause") << "RandevuSorgu"
                                                     << "Tfrmrandevusorgu" << 4 << -1 << 4;
    }

    void launchPattern()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(int, kindWhileOpen);
        QFETCH(int, raporTipi);
        QFETCH(int, kindAfter);
        auto main = startedMainWindow(QStringLiteral("MAGICPASS 2"));
        recordOpenedWindows();
        yt::app::ScriptedMessageBackend messages;
        yt::app::ScopedMessageBackend scope(messages);
        // Set after start-up, which determines a kind of its own and would overwrite these values.
        // They differ from what most commands leave behind, so a change can be seen.
        dm->AktifCihazTipi = 4;
        dm->RaporTipi = -1;
        main->runCommand(command);
        // Exactly one window per command; the checks below read that first entry.
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened.first().window, window);
        QCOMPARE(m_opened.first().cihazTipi, kindWhileOpen);
        QCOMPARE(m_opened.first().raporTipi, raporTipi);
        QCOMPARE(dm->AktifCihazTipi, kindAfter);
    }

    // The entry windows of general expense and income are opened for no member: the key "0" is handed over.
    void generalEntryWindowsHandOverNoMember_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::newRow("expense") << "GenelGiderMasrafGirisi"
                                 << "Tfrmborc";
        QTest::newRow("income") << "GenelGelirlerinGirisi"
                                << "Tfrmgenelodeme";
    }
    void generalEntryWindowsHandOverNoMember()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        auto main = startedMainWindow(QStringLiteral("ZKSOFTWARE"));
        recordOpenedWindows();
        dm->AktifKartSira = QStringLiteral("7");
        main->runCommand(command);
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened.first().window, window);
        QCOMPARE(m_opened.first().aktifKartSira, QStringLiteral("0"));
    }

    // The bulk windows show the bulk filter fields of dm as their member selection and store the
    // operator's choice back there.
    void bulkWindowsUseTheBulkFilterFields()
    {
        auto main = startedMainWindow(QStringLiteral("ZKSOFTWARE"));
        // The program's own window in place of the stand-in.
        WindowFactory::remove(QStringLiteral("Tfrmtopluborclanma"));
        registerFinanceWindows();
        dm->TopluOzelKod = QStringLiteral("ALTIN");
        dm->TopluGrup = QStringLiteral("YÜZME");
        yt::finance::BulkSelection shown;
        bool opened = false;
        yt::app::ScopedOpenHook hook([&](QDialog& window) {
            if (auto* bulk = qobject_cast<BulkLinesWindow*>(&window)) {
                opened = true;
                shown = bulk->selection();
                bulk->setSelection({.membership = QStringLiteral("GÜMÜŞ")});
                // As typed: the choice goes back into dm.
                auto* type = bulk->findChild<QComboBox*>(QStringLiteral("uyelikTipi"));
                type->setEditText(QStringLiteral("STANDART"));
            }
            window.reject();
        });
        main->runCommand(QStringLiteral("TopluBorclandirma"));
        QVERIFY(opened);
        QCOMPARE(shown.membership, QStringLiteral("ALTIN"));
        QCOMPARE(shown.programme, QStringLiteral("YÜZME"));
        QCOMPARE(dm->TopluOzelKod, QStringLiteral("STANDART"));
        QCOMPARE(dm->TopluGrup, QString());
    }

    // A polling pass leaves the terminal list on its last row; the kind after a command comes from the
    // first row all the same, so the ZK turnstiles of a mixed site stay polled.
    void deviceTypeAfterACommandReadsTheFirstTerminal_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("variant A") << "PersonelGrupListesi";
        QTest::newRow("variant B") << "CihazBaglantiTanimi";
        QTest::newRow("variant C") << "CihazPersonelSil";
    }

    void deviceTypeAfterACommandReadsTheFirstTerminal()
    {
        QFETCH(QString, command);
        auto main = startedMainWindow(QStringLiteral("ZKSOFTWARE"), QStringLiteral("SMACKBIO"));
        QCOMPARE(dm->AktifCihazTipi, CihazTipiZk);
        recordOpenedWindows();
        main->IBBAGLAN->last();
        main->runCommand(command);
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(dm->AktifCihazTipi, CihazTipiZk);
    }

    // An older file keeps the fixed-width CHAR columns of KOOPERATIF, whose values come back padded with
    // blanks: an empty server address still means no server, and the connection mode still reads as typed.
    void charTypedSettingsRecord_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("polls");
        QTest::newRow("Ofline stops polling") << "Ofline" << false;
        QTest::newRow("Online polls") << "Online" << true;
    }

    void charTypedSettingsRecord()
    {
        QFETCH(QString, mode);
        QFETCH(bool, polls);
        m_beforeStart = {
            QStringLiteral("alter table KOOPERATIF alter column TEL1 type char(15)"),
            QStringLiteral("alter table KOOPERATIF alter column REGISTER type char(100)"),
            QStringLiteral("alter table KOOPERATIF alter column TETIK type char(10)"),
            QStringLiteral("update KOOPERATIF set TEL1 = '%1', REGISTER = '', TETIK = 'True'").arg(mode)};
        yt::app::ScriptedMessageBackend messages;
        yt::app::ScopedMessageBackend scope(messages);
        auto main = startedMainWindow(QStringLiteral("ZKSOFTWARE"), QStringLiteral("ZKSOFTWARE"));
        QVERIFY(messages.shown().isEmpty()); // no server was tried
        QCOMPARE(dm->MakinaRolu, QStringLiteral("server"));
        QCOMPARE(dm->AktifKoopKodu, QStringLiteral("1"));
        QCOMPARE(dm->AktifCihazTipi, CihazTipiZk);
        main->IBBAGLAN->first();
        main->polling().tick();
        // A pass walks the terminal list to its last row.
        QCOMPARE(main->IBBAGLAN->currentRow(), polls ? 2 : 0);
    }

    // Runs three commands in one main window, and last() picks the entry of the latest. The entry
    // is recorded while the window is open, so the statements have to run before it opens.
    void preparationStatements()
    {
        auto main = startedMainWindow(QStringLiteral("ZKSOFTWARE"));
        recordOpenedWindows();
        main->runCommand(QStringLiteral("GirisCikis"));
        // Start-up left one DURUM row, so 0 means that the command emptied the table before
        // opening. This is the view from Tr1 and does not say whether the deletion was committed.
        QCOMPARE(m_opened.last().durumInTr1, 0);
        main->runCommand(QStringLiteral("GunlukToplam"));
        QCOMPARE(m_opened.last().tempGunlukElsewhere, 0); // deleted and committed
        main->runCommand(QStringLiteral("YemekhaneGirisIslemi"));
        QCOMPARE(m_opened.last().window, QStringLiteral("Tfrmperhareket"));
        QCOMPARE(m_opened.last().islemAd, QStringLiteral("Üye Giriş Çıkış İşlemi"));
        QCOMPARE(m_opened.last().islemTip, QStringLiteral("Çıkış"));
    }

    // The operator's title stays in the heading through a command's hard commit, which leaves the current
    // passage where it was; a passage that the commit brings into view above it moves it down a row, a row
    // change that empties the title.
    void headingAfterAHardCommit_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("passagesAtStart");
        QTest::addColumn<bool>("passageArrives");
        QTest::addColumn<QString>("title");
        const QString unvan = QStringLiteral("Merkez Yemekhane");
        QTest::newRow("meals, no passages") << "OgunTanimi" << 0 << false << unvan;
        QTest::newRow("meals, on a passage") << "OgunTanimi" << 2 << false << unvan;
        QTest::newRow("meals, a new passage") << "OgunTanimi" << 2 << true << QString();
        QTest::newRow("meal totals' COMMIT") << "GunlukToplam" << 2 << false << unvan;
        QTest::newRow("operator editor") << "YemekhaneFirmaTanimi" << 2 << false << unvan;
    }

    void headingAfterAHardCommit()
    {
        QFETCH(QString, command);
        QFETCH(int, passagesAtStart);
        QFETCH(bool, passageArrives);
        QFETCH(QString, title);
        for (int key = 1; key <= passagesAtStart; ++key)
            m_beforeStart << QStringLiteral("insert into ISLEM (SIRAKOD) values (%1)").arg(key);
        auto main = startedMainWindow(QStringLiteral("ZKSOFTWARE"));
        QCOMPARE(main->unvanEtiketi()->text(), QStringLiteral("Merkez Yemekhane"));
        if (passageArrives) {
            auto other = yt::testsupport::openTestDatabase(m_fixture->mainFile());
            yt::db::Transaction tr(*other);
            yt::db::Query q(tr, QStringLiteral("insert into ISLEM (SIRAKOD) values (9)"));
            q.execute();
            tr.commit();
        }
        recordOpenedWindows();
        main->runCommand(command);
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(main->unvanEtiketi()->text(), title);
        QCOMPARE(main->IBISLEM->value(QStringLiteral("SIRAKOD")).toInt(), passagesAtStart);
    }

    // "Çıkış" and the close box end the program with a hard commit: work posted in Tr1 survives.
    void closingMakesAHardCommit()
    {
        auto main = startedMainWindow(QStringLiteral("ZKSOFTWARE"));
        // Ending gets its commit routine from outside, so it has to be set before the command that
        // closes the program.
        yt::app::Ending::setHardCommit([] { dm->hardCommit(); });
        // Left uncommitted on purpose: the row reaches the file only if closing commits Tr1. Key 9
        // is not among the seeded rows, so a count of 1 can come from this insert alone.
        yt::db::Query q(*dm->Tr1,
                        QStringLiteral("insert into KOOPERATIF (BLGLKODU, UNVANI) values (9, 'Kapanış')"));
        q.execute();
        main->runCommand(QStringLiteral("Cikis"));
        QVERIFY(yt::app::Ending::isEnding());
        QCOMPARE(LoginFixture::scalar(m_fixture->mainFile(),
                                      QStringLiteral("select count(*) from KOOPERATIF where BLGLKODU = 9"))
                     .toInt(),
                 1);
    }
};

int main(int argc, char** argv)
{
    // Has to exist before the tests build the main window and its dialogs.
    yt::app::Application app(argc, argv);
    TestMain test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_main.moc"
