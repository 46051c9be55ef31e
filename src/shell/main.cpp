/*
 * Runs the main window from its construction to the program's end. The constructor registers the
 * windows, prepares the datasets on dm->Tr1 and builds the terminal polling, the passage screen
 * and the command bar; the first showing then queues startUp(), which runs the login and opens the
 * data. A command travels from the bar through runCommand() to launch(), which opens a window by
 * class name or calls a registered routine and then does the command's closing steps.
 * dm->AktifCihazTipi ties commands and polling together: commands change it, and the polling reads
 * it through a hook. dm has to exist before this window does.
 */
#include "shell/main.h"

#include "passage/passagepolling.h"
#include "platform/terminal/sbxpc.h"

#include "passage/balancefields.h"
#include "passage/mealticket.h"
#include "platform/app/ending.h"
#include "platform/app/errorbox.h"
#include "platform/app/launcher.h"
#include "platform/app/workstation.h"
#include "platform/db/dataset.h"
#include "platform/db/eventlistener.h"
#include "platform/db/query.h"
#include "platform/db/textcompare.h"
#include "platform/db/transaction.h"
#include "platform/sys/pathmapper.h"
#include "platform/sys/workstationsettings.h"
#include "platform/ui/barlayout.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "shell/dmpas.h"
#include "shell/logopas.h"
#include "shell/maincommands.h"
#include "shell/passageview.h"
#include "shell/windowfactory.h"
#include "shell/workstationrole.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

Tfrmmain* frmmain = nullptr;

namespace
{

// A function-local static, so a routine can be registered before the main window exists. It has to
// be there by the time buildCommands() runs, which enables a command only if its routine is found.
QHash<QString, Tfrmmain::Routine>& routines()
{
    static QHash<QString, Tfrmmain::Routine> map;
    return map;
}

QFrame* placeholder(const QString& name, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

} // namespace

// The order matters. The windows are registered before buildCommands() asks for them, the datasets
// exist before the polling hooks and the passage screen use them, and the polling exists before
// the event listener is connected to it.
Tfrmmain::Tfrmmain(QWidget* parent) : QMainWindow(parent), m_commands(new yt::ui::CommandRegistry(this))
{
    setObjectName(QStringLiteral("frmmain"));
    setWindowTitle(caption());
    setWindowState(Qt::WindowMaximized);
    registerProgramWindows();

    // The datasets are only described here. startUp() opens them after the login, because the
    // login may still point the connection at another file.
    IBkoop = new yt::db::Dataset(*dm->Tr1, this);
    IBkoop->setObjectName(QStringLiteral("IBkoop"));
    IBkoop->setTable(QStringLiteral("KOOPERATIF"));
    IBBAGLAN = new yt::db::Dataset(*dm->Tr1, this);
    IBBAGLAN->setObjectName(QStringLiteral("IBBAGLAN"));
    IBBAGLAN->setTable(QStringLiteral("BAGLANTI"));
    IBBAGLAN->setOrderBy(QStringLiteral("SIRA"));
    IBISLEM = new yt::db::Dataset(*dm->Tr1, this);
    IBISLEM->setObjectName(QStringLiteral("IBISLEM"));
    IBISLEM->setTable(QStringLiteral("ISLEM"));
    // Highest key first, so that first() goes to the passage with the highest SIRAKOD.
    IBISLEM->setOrderBy(QStringLiteral("SIRAKOD DESC"));
    IBKISI = new yt::db::Dataset(*dm->Tr1, this);
    IBKISI->setObjectName(QStringLiteral("IBKISI"));
    IBKISI->setTable(QStringLiteral("KART"));
    IBKISI->setOrderBy(QStringLiteral("SIRA"));

    createPolling();

    m_events = new yt::db::EventListener(*dm->database, QStringLiteral("KAYIT_DEGISTI"), this);
    connect(m_events, &yt::db::EventListener::posted, this, &Tfrmmain::kayitDegisti);
    // The engines' device-group counts are read again when another writer stored or deleted a passage.
    connect(m_events, &yt::db::EventListener::posted, m_polling.get(),
            &yt::passage::PassagePolling::passagesChanged);

    buildLayout();
    // The engines' balance fields and ticket command are the passage screen's.
    m_polling->setOutputs(&m_passageView->ticketPrinter(), &m_passageView->balancePanel());
    buildCommands();
    // Only a window that was built whole is stopped by the ending.
    yt::app::Ending::setStopTimer([this] { m_polling->stop(); });
    frmmain = this;
}

namespace
{

// A switch of the settings record is on only when it holds "True", padded or not by a fixed-width column.
bool settingOn(const char* column)
{
    // A closed record, or one without a current row, counts as off. The polling can therefore ask
    // at any time, also before the record has been opened.
    return dm->IBKOOP->isOpen() && dm->IBKOOP->currentRow() >= 0 &&
           yt::db::isTrueText(dm->IBKOOP->value(QString::fromLatin1(column)).toString());
}

} // namespace

// The polling knows neither dm nor the window; it reaches both through these hooks. They read the
// current values at each call, so a role settled by the login or a device type changed by a
// command counts from the next call on.
void Tfrmmain::createPolling()
{
    yt::passage::PassagePolling::Hooks hooks;
    // Without a settings row the first value is an empty text. The last one is true only for the
    // role "server", so a client is told apart here.
    hooks.state = [] {
        const bool settingsRow = dm->IBKOOP->isOpen() && dm->IBKOOP->currentRow() >= 0;
        return yt::passage::PollingState{
            settingsRow ? yt::db::withoutTrailingBlanks(dm->IBKOOP->value(QStringLiteral("TEL1")).toString())
                        : QString(),
            dm->AktifCihazTipi, dm->MakinaRolu == QLatin1String("server")};
    };
    hooks.settings = [] {
        return yt::passage::PassageSettings{settingOn("SAYMA"), settingOn("TETIK"), settingOn("FAIZTIPI")};
    };
    // -1 stands for "no current row" while the terminal list is closed.
    hooks.currentRow = [this] { return IBBAGLAN->isOpen() ? IBBAGLAN->currentRow() : -1; };
    hooks.setCurrentRow = [this](int row) {
        if (IBBAGLAN->isOpen())
            IBBAGLAN->moveTo(row);
    };
    hooks.showError = [](const QString& message) { yt::app::ErrorBox::show(message); };
    hooks.errorBoxOpen = [] { return yt::app::ErrorBox::isOpen(); };
    hooks.refreshPassages = [this] {
        if (IBISLEM->isOpen()) {
            IBISLEM->refresh();
            IBISLEM->first();
        }
    };
    hooks.terminalsChanged = [this] {
        if (IBBAGLAN->isOpen())
            IBBAGLAN->refresh();
    };
    // The list is refreshed before the search, since a passage stored a moment ago is not among
    // the rows read earlier.
    hooks.showPassage = [this](int key) {
        if (IBISLEM->isOpen()) {
            IBISLEM->refresh();
            IBISLEM->locate(QStringLiteral("SIRAKOD"), key);
        }
    };
    const yt::sys::PathMapper paths(yt::app::workstation().dataRoot(), yt::app::workstation().backupRoot());
    m_polling = std::make_unique<yt::passage::PassagePolling>(*dm->Tr1, paths.passageLogPath(),
                                                              std::move(hooks), this);
    // The timer ticks from the start on every workstation; the dispatcher decides whether a pass runs.
    m_polling->start();
}

Tfrmmain::~Tfrmmain()
{
    // The stop function captures this window, so it has to be withdrawn before m_polling is gone;
    // otherwise the ending would call into a destroyed object. A window that never became frmmain
    // leaves the registered one alone.
    if (frmmain == this) {
        frmmain = nullptr;
        yt::app::Ending::setStopTimer({});
    }
}

QString Tfrmmain::caption()
{
    return QStringLiteral(
        "QOLVINE YEMEKHANE TAKİP PROGRAMI (PARMAK İZİ - KART - YÜZ OKUMALI TURNİKE GEÇİŞ SİSTEMLİ)");
}

// Gives rows without a TARIHB a fixed one. It touches only rows where the column is NULL, so
// running it at each start changes nothing that already has a value.
QString Tfrmmain::refStatement()
{
    return QStringLiteral("UPDATE kontorHAKKI SET TARIHB='01.01.2019'  WHERE TARIHB IS NULL");
}

yt::passage::BalanceFields& Tfrmmain::balancePanel() const
{
    return m_passageView->balancePanel();
}

yt::passage::MealTicketPrinter& Tfrmmain::ticketPrinter() const
{
    return m_passageView->ticketPrinter();
}

// Registering a name again replaces the earlier routine.
void Tfrmmain::registerRoutine(const QString& name, Routine routine)
{
    routines().insert(name, std::move(routine));
}

void Tfrmmain::buildLayout()
{
    setStyleSheet(QStringLiteral("QMainWindow { font-family: Cambria; }"));
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* strip = new QFrame(central);
    strip->setObjectName(QStringLiteral("baslikSeridi"));
    strip->setFixedHeight(24);
    strip->setStyleSheet(QStringLiteral("#baslikSeridi { background: #1f3f6f; } QLabel { color: white; "
                                        "font-weight: bold; }"));
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(6, 0, 6, 0);
    m_heading = new QLabel(headingPrefix(), strip);
    m_heading->setObjectName(QStringLiteral("lblBaslik"));
    m_title = new QLabel(strip);
    m_title->setObjectName(QStringLiteral("lblUnvan"));
    auto* picture = new QLabel(strip);
    picture->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(18, 18));
    stripRow->addWidget(m_heading);
    stripRow->addWidget(m_title);
    stripRow->addStretch();
    stripRow->addWidget(picture);
    column->addWidget(strip);

    // The current passage: photo, fields, terminal list.
    auto* upper = new QWidget(central);
    upper->setObjectName(QStringLiteral("ustAlan"));
    upper->setFixedHeight(181);
    auto* upperRow = new QHBoxLayout(upper);
    upperRow->setContentsMargins(0, 0, 0, 0);
    upperRow->setSpacing(2);
    QFrame* photo = placeholder(QStringLiteral("pnlResim"), upper);
    photo->setFixedWidth(350);
    QFrame* fields = placeholder(QStringLiteral("pnlGecis"), upper);
    QFrame* terminals = placeholder(QStringLiteral("pnlCihazlar"), upper);
    terminals->setFixedWidth(350);
    // Photo and terminal list are 350 pixels wide each, and the fields take the rest. In a window
    // 1920 wide that is 1920 - 700 - 2 * 2 (the gaps) = 1216 pixels.
    upperRow->addWidget(photo);
    upperRow->addWidget(fields, 1);
    upperRow->addWidget(terminals);
    column->addWidget(upper);

    QFrame* grid = placeholder(QStringLiteral("pnlGrid"), central);
    column->addWidget(grid, 1);
    // The four frames are told apart by their position in the list, so their order must not
    // change. The title label is handed over too, which is why the strip is built first.
    m_passageView =
        new PassageView(*dm->Tr1, IBISLEM, IBBAGLAN, m_title, {photo, fields, terminals, grid}, this);
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
}

// Enters the commands and menus in the registry, then builds the one fixed bar from them. Whether
// a command is enabled is settled here once; a window or routine registered later does not enable
// it.
void Tfrmmain::buildCommands()
{
    const QString category = QStringLiteral("Ana Menü");
    for (const AnaKomut& komut : anaKomutlar()) {
        // The entry whose steps are carried out, the same one runCommand() passes to launch().
        // Availability is judged by it, while id, caption and category come from the command
        // itself.
        const AnaKomut& steps = calisanKomut(komut);
        // Decides the category only. A finance command has a category of its own and keeps it; the
        // four ids named here have none and go to cubuksuzKategori().
        const bool onNoBar = !komut.gibi.isEmpty() || komut.islevsiz || !komut.kategori.isEmpty() ||
                             komut.id == QLatin1String("UyeligiBitenlereSms") ||
                             komut.id == QLatin1String("TopluEMailGonder") ||
                             komut.id == QLatin1String("TarihDepartmanAylikToplam2") ||
                             komut.id == QLatin1String("VideoAnlatim");
        yt::ui::CommandRegistry::Handler handler;
        if (!komut.islevsiz) {
            // The handler keeps a copy of the id and looks the command up again when it runs, so
            // it holds no reference to the list entry.
            const QString id = komut.id;
            handler = [this, id] { yt::app::ErrorBox::guard([this, id] { runCommand(id); }); };
        }
        const QString where = !komut.kategori.isEmpty() ? komut.kategori
                              : onNoBar                 ? cubuksuzKategori()
                                                        : category;
        m_commands->add(komut.id, komut.caption, where, handler);
        // One way to act is enough. A finance command for "Tfrmbanka" is enabled because that
        // class is registered; a command marked islevsiz is enabled although its handler is empty.
        const bool available = steps.kapat || !steps.adres.isEmpty() || steps.islevsiz ||
                               (!steps.pencere.isEmpty() && WindowFactory::has(steps.pencere)) ||
                               (!steps.rutin.isEmpty() && routines().contains(steps.rutin));
        m_commands->setEnabled(komut.id, available);
    }
    for (const AnaMenu& menu : anaMenuler())
        m_commands->addMenu(menu.id, menu.caption, cubuktaDurur(menu.id) ? category : cubuksuzKategori(),
                            menu.items);

    m_bars = new yt::ui::BarManager(*m_commands, QStringLiteral("frmmain"), this);
    // Large icons on the bar.
    const QList<QPair<QString, QStyle::StandardPixmap>> icons{
        {QStringLiteral("PersonelKayit"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("PersonelHareketGiris"), QStyle::SP_ArrowRight},
        {QStringLiteral("mnuTopluYemekHakki"), QStyle::SP_FileDialogListView},
        {QStringLiteral("TopluKontor"), QStyle::SP_DialogApplyButton},
        {QStringLiteral("CihazBaglantiTanimi"), QStyle::SP_ComputerIcon},
        {QStringLiteral("TopluSms"), QStyle::SP_MessageBoxInformation},
        {QStringLiteral("mnuRaporlar"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("mnuGenelTanimlar"), QStyle::SP_FileDialogInfoView},
        {QStringLiteral("mnuAktarim"), QStyle::SP_BrowserReload},
        {QStringLiteral("Cikis"), QStyle::SP_DialogCloseButton}};
    for (const auto& [id, pixmap] : icons)
        if (QAction* action = m_commands->action(id))
            action->setIcon(style()->standardIcon(pixmap));
    QToolBar* bar = m_bars->addBar(QStringLiteral("AnaMenu"), QStringLiteral("Ana Menü"),
                                   yt::ui::BarEdge::Top, anaMenuCubugu());
    bar->setIconSize(QSize(32, 32));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setMovable(false);
}

void Tfrmmain::runCommand(const QString& id)
{
    const AnaKomut* komut = anaKomut(id);
    // Tested here as well, so that a call which does not come from the bar cannot start an unknown
    // or disabled command.
    if (!komut || !m_commands->isEnabled(id))
        return;
    launch(calisanKomut(*komut));
}

// Takes the first kind that applies: nothing, closing the program, an address, a window, a
// routine. The closing steps in `after` belong to the last two only.
void Tfrmmain::launch(const AnaKomut& komut)
{
    if (komut.islevsiz)
        return;
    if (komut.kapat) {
        close();
        return;
    }
    if (!komut.adres.isEmpty()) {
        QDesktopServices::openUrl(QUrl(komut.adres));
        return;
    }
    yt::app::Launch launch;
    // The polling hook reports this type from now on. It is settled again in `after`, if the
    // command carries a cihazTipi.
    if (komut.duraklat)
        launch.pause([] { dm->AktifCihazTipi = CihazTipiBeklemede; });
    if (komut.raporTipi || komut.islemAd || komut.islemTip || komut.aktifKartSira)
        launch.handOver([komut] {
            if (komut.raporTipi)
                dm->RaporTipi = *komut.raporTipi;
            if (komut.islemAd)
                dm->IslemAd = *komut.islemAd;
            if (komut.islemTip)
                dm->IslemTip = *komut.islemTip;
            if (komut.aktifKartSira)
                dm->AktifKartSira = *komut.aktifKartSira;
        });
    if (komut.smackBioKapat)
        launch.prepare([this] {
            // The links closed before a terminal tool stay closed until the next start.
            for (int n : {1, 2})
                m_polling->sdk().run(n, [sb = m_polling->sdk().smackBio(n)] { sb->CloseLink(); });
        });
    for (const QString& statement : komut.hazirlik)
        launch.prepare([statement] {
            // Runs on the shared transaction and is not committed here.
            yt::db::Query q(*dm->Tr1, statement);
            q.execute();
        });
    const auto after = [this, komut] {
        if (komut.islemYenile && IBISLEM->isOpen()) {
            IBISLEM->refresh();
            IBISLEM->first();
        }
        if (komut.cihazTipi)
            CihazTipiBelirle(*komut.cihazTipi);
        if (komut.sertCommit)
            dm->hardCommit();
        // Comes after the hard commit, so the settings record is read again once the work done
        // through Tr1 has been committed.
        if (komut.koopYenile) {
            dm->IBKOOP->close();
            dm->IBKOOP->open();
        }
        if (komut.cihazListesiBasa && IBBAGLAN->isOpen())
            IBBAGLAN->first();
    };
    if (!komut.pencere.isEmpty()) {
        const WindowFactory::Create create = WindowFactory::creator(komut.pencere);
        // Without a creator nothing is opened, and the closing steps are left out too.
        if (create)
            launch.afterwards(after).run(create);
        return;
    }
    // A routine of the shell: its work, then the same steps afterwards.
    if (const Routine routine = routines().value(komut.rutin)) {
        routine();
        // The routine may have ended the program; the datasets are then left alone.
        if (!yt::app::Ending::isEnding())
            after();
    }
}

void Tfrmmain::CihazTipiBelirle(CihazTipiVariant variant)
{
    // The first terminal row, as the start-up reads it: a polling pass leaves the list on its last row, and
    // in a site of mixed terminals that row would switch off the engines of the first ones.
    cihazTipiBelirle(variant, 0);
}

void Tfrmmain::cihazTipiBelirle(CihazTipiVariant variant, int row)
{
    // The first row and the current one are always fetched.
    if (!IBBAGLAN->isOpen() || row < 0 || IBBAGLAN->isEmpty() || row >= IBBAGLAN->fetchedRows()) {
        // Without a usable row the type is settled from the variant and the present type alone. A
        // row of -1, as a list without a current row gives, ends here too. The leading :: is
        // needed because the member function of the same name hides the free one.
        dm->AktifCihazTipi = ::CihazTipiBelirle(variant, nullptr, dm->AktifCihazTipi);
        return;
    }
    const auto field = [this, row](const char* name) {
        // The columns may be padded with blanks, which would spoil a comparison of the texts.
        return yt::db::withoutTrailingBlanks(
            IBBAGLAN->valueAt(row, IBBAGLAN->fieldIndex(QString::fromLatin1(name))).toString());
    };
    const CihazSatiri terminal{field("PASSWORD"), field("PORTNO")};
    dm->AktifCihazTipi = ::CihazTipiBelirle(variant, &terminal, dm->AktifCihazTipi);
}

void Tfrmmain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Qt sends a show event again when a minimised window is restored, but the start-up must run
    // only once.
    if (m_shown)
        return;
    m_shown = true;
    // Maximised also where no window manager does it.
    if (const QScreen* desktop = screen())
        setGeometry(desktop->availableGeometry());
    // The login runs its own modal loop: not inside the show handler.
    QTimer::singleShot(0, this, [this] { yt::app::ErrorBox::guard([this] { startUp(); }); });
}

void Tfrmmain::startUp()
{
    // Each step runs whatever the one before it met: a step that the database refuses leaves its part
    // of the window as it was, the program goes on, and the messages come together at the end.
    yt::app::ErrorCollector steps;
    steps.run([this] {
        // Logo is set by the constructor. The window is a child of this one and is reused if it
        // already exists.
        if (!Logo)
            new TLogo(yt::app::workstation(), this);
        yt::app::Launch().run(*Logo);
    });
    // The program may have been ended from within the login; nothing more is opened or reported
    // then.
    if (yt::app::Ending::isEnding())
        return;
    steps.run([this] {
        IBkoop->close();
        IBkoop->open();
    });
    // A refused or cancelled login closes the program, but errors met so far are shown first.
    if (dm->OturumOnay == 0) {
        steps.show();
        close();
        return;
    }
    // Without a chosen operator the terminals are not connected; the passage list and the title
    // are still filled below.
    if (!dm->AktifKoopKodu.isEmpty())
        openOperatorData(steps);
    steps.run([this] {
        IBISLEM->close();
        IBISLEM->open();
        IBISLEM->first();
        m_passageView->KONTROLClick();
    });
    steps.run([this] {
        if (!dm->IBKOOP->isOpen())
            dm->IBKOOP->open();
        dm->IBKOOP->first();
        m_title->setText(dm->IBKOOP->currentRow() >= 0
                             ? dm->IBKOOP->value(QStringLiteral("UNVANI")).toString()
                             : QString());
    });
    steps.show();
}

// Opens what depends on the chosen operator and connects the terminals. Each step is run by the
// collector on its own, so one that fails does not stop those after it.
void Tfrmmain::openOperatorData(yt::app::ErrorCollector& steps)
{
    steps.run([this] {
        IBkoop->close();
        IBkoop->setFilter(QStringLiteral("BLGLKODU = :KOD"));
        // The code is kept as text and compared as a number: "12" selects BLGLKODU = 12, and a
        // text that is no number becomes 0.
        IBkoop->setParameter(QStringLiteral("KOD"), dm->AktifKoopKodu.toDouble());
        IBkoop->open();
    });
    steps.run([] {
        dm->IBKOOP->close();
        dm->IBKOOP->open();
    });
    steps.run([this] {
        IBBAGLAN->close();
        IBBAGLAN->open();
        dm->commitRetaining();
    });
    steps.run([this] {
        IBKISI->close();
        IBKISI->open();
    });
    steps.run([] {
        yt::db::Query ref(*dm->Tr1, refStatement());
        ref.execute();
        dm->commitRetaining();
        dm->commitRetaining();
    });
    steps.run([this] {
        // Opened again to read the cards after the statement above has been committed.
        IBKISI->close();
        IBKISI->open();
    });
    steps.run([this] {
        IBBAGLAN->close();
        IBBAGLAN->open();
        // The connecting step that follows begins with the list on its first row.
        IBBAGLAN->first();
    });
    steps.run([this] {
        // The pass starts from the present type and returns the new one, which the next call
        // settles further from the row it stopped on.
        dm->AktifCihazTipi = m_polling->connectTerminals(settingOn("TETIK"), dm->AktifCihazTipi);
        cihazTipiBelirle(CihazTipiVariant::A,
                         IBBAGLAN->currentRow()); // the last row, where the pass leaves it
    });
    steps.run([this] {
        IBBAGLAN->close();
        IBBAGLAN->open();
        IBBAGLAN->first();
    });

    setWindowTitle(caption());
    const yt::sys::PathMapper paths(yt::app::workstation().dataRoot(), yt::app::workstation().backupRoot());
    const QString yedek = paths.localPath(QStringLiteral("C:\\QavYemekhane\\Yedek"));
    // An empty path means that the folder has no local counterpart, and none is made. mkpath also
    // succeeds when the folder is already there.
    if (!yedek.isEmpty())
        QDir().mkpath(yedek);

    // The last word on the type comes from the first terminal. With three terminals the call above
    // used row 2, this one uses row 0, and its result is what stays.
    steps.run([this] { CihazTipiBelirle(CihazTipiVariant::A); });
}

void Tfrmmain::kayitDegisti()
{
    // Only a client refreshes on the database event; elsewhere the polling brings the list up to
    // date through its own hooks.
    if (dm->MakinaRolu != kRolClient || !IBISLEM->isOpen())
        return;
    yt::app::ErrorBox::guard([this] {
        IBISLEM->refresh();
        IBISLEM->first();
    });
}

void Tfrmmain::closeEvent(QCloseEvent* event)
{
    // The exit command and a refused login both call close() and so arrive here. Ending the
    // program also runs the stop function set in the constructor, which halts the polling.
    yt::app::Ending::end();
    event->accept();
}
