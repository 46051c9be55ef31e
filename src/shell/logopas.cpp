/*
 * Settles which database file the program works on, checks the user against that file and leaves
 * the outcome in dm. The OK button drives it in a fixed order: the two switches are saved to the
 * file still in use, the role is settled, which may point dm->database at the server's file, and
 * only then is the user looked up. The login's dataset and the user check share dm->Tr1, so both
 * follow that change of file. An accepted user goes on to the operator choice before the window
 * closes.
 */
#include "shell/logopas.h"

#include "platform/app/accessguard.h"
#include "platform/app/enterileilerle.h"
#include "platform/app/errorbox.h"
#include "platform/app/launcher.h"
#include "platform/app/maskedinput.h"
#include "platform/app/messageservice.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/db/schemacheck.h"
#include "platform/db/textcompare.h"
#include "platform/db/transaction.h"
#include "platform/sys/databaselocator.h"
#include "platform/sys/workstationsettings.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/fieldlink.h"
#include "shell/desktopcentre.h"
#include "shell/dmpas.h"
#include "shell/logincheck.h"
#include "shell/recordsteps.h"
#include "shell/untkoopsec.h"
#include "shell/windowfactory.h"
#include "shell/workstationrole.h"

#include "ui_logopas.h"

#include <QLayout>
#include <QStyle>

TLogo* Logo = nullptr;

TLogo::TLogo(const yt::sys::WorkstationSettings& settings, QWidget* parent)
    : yt::app::ModalWindow(parent), m_settings(settings), m_ui(std::make_unique<Ui::LogoForm>())
{
    setObjectName(QStringLiteral("Logo"));
    m_ui->setupUi(body());
    yt::app::maskInput(m_ui->edtParola);
    setWindowTitle(QStringLiteral("Qolvine Yemekhane Personel Takip Programı"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    // A fixed single border: the window keeps the size of its contents and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_ui->btnClient->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    m_ui->btnClient->setToolTip(QString());
    yt::app::EnterIleIlerle::install(this);

    m_koop = std::make_unique<yt::db::Dataset>(*dm->Tr1);
    m_koop->setTable(QStringLiteral("KOOPERATIF"));
    // Makes first() land on the row with the lowest code; the switches and REGISTER are read from
    // that row.
    m_koop->setOrderBy(QStringLiteral("BLGLKODU"));
    m_koop->open();
    m_binding = new yt::ui::DatasetBinding(m_koop.get(), this);
    yt::ui::FieldLink::bind(m_ui->cmbDili, m_binding, QStringLiteral("TEL3"));
    yt::ui::FieldLink::bind(m_ui->cmbBaglanti, m_binding, QStringLiteral("TEL1"));

    // The handler can throw database errors, and an exception must not travel through Qt's event
    // loop, hence the guard.
    connect(m_ui->Tamam, &QPushButton::clicked, this,
            [this] { yt::app::ErrorBox::guard([this] { TamamClick(); }); });
    connect(m_ui->Vazgec, &QPushButton::clicked, this, &TLogo::VazgecClick);
    connect(m_ui->btnClient, &QToolButton::clicked, this,
            [this] { yt::app::ErrorBox::guard([this] { ClientClick(); }); });
    connect(m_ui->pnlCihaz, &PanelLabel::doubleClicked, this,
            [this] { yt::app::ErrorBox::guard([this] { CihazPanelClick(); }); });
    connect(m_ui->pnlSql, &PanelLabel::doubleClicked, this,
            [this] { yt::app::ErrorBox::guard([this] { SqlPanelClick(); }); });
    // Tested once, here, so both windows have to be registered before the login is created.
    m_ui->pnlCihaz->setEnabled(WindowFactory::has(QStringLiteral("Tfrmayar")));
    m_ui->pnlSql->setEnabled(WindowFactory::has(QStringLiteral("Tfrmsql")));
    Logo = this;
}

TLogo::~TLogo()
{
    // Another instance may have taken over the pointer; only its current holder clears it.
    if (Logo == this)
        Logo = nullptr;
}

// Runs at each showing, not only the first. The users are read afresh, and the login's table is
// opened again because settleRole() may have closed it.
void TLogo::showEvent(QShowEvent* event)
{
    yt::app::ModalWindow::showEvent(event);
    centreOnDesktop(this);
    yt::app::ErrorBox::guard([this] {
        dm->IBPER->close();
        if (!m_koop->isOpen())
            m_koop->open();
        m_koop->first();
        dm->IBPER->open();
        // With no program user in the file, both boxes receive the word that GirisKontrolu accepts
        // without a matching row, so pressing OK is enough.
        if (dm->IBPER->isEmpty() && m_settings.hasFallbackWord()) {
            m_ui->edtKullanici->setText(m_settings.fallbackWord());
            m_ui->edtParola->setText(m_settings.fallbackWord());
        }
    });
}

void TLogo::postSwitches()
{
    if (!m_koop->isOpen() || m_koop->isEmpty())
        return;
    // The drop-downs take typed text as well as a chosen item.
    for (const auto& [combo, field] :
         {std::pair{m_ui->cmbDili, "TEL3"}, std::pair{m_ui->cmbBaglanti, "TEL1"}}) {
        const QString name = QString::fromLatin1(field);
        // Text typed into a drop-down may not have reached the row yet, so it is compared and
        // written before the row is posted.
        if (combo->currentText() != m_koop->value(name).toString())
            m_binding->setValue(name, combo->currentText());
    }
    m_koop->postCurrentRow();
    // settleRole() reads REGISTER from the current row, which therefore has to be the first one.
    m_koop->first();
}

void TLogo::settleRole()
{
    // Set before the early return, so a workstation that tries no server keeps these two values.
    dm->KullaniciAdSoyad = QStringLiteral("Admin");
    dm->MakinaRolu = kRolServer;
    const QString registerValue = yt::db::withoutTrailingBlanks(
        m_koop->isEmpty() ? QString() : m_koop->value(QStringLiteral("REGISTER")).toString());
    if (!sunucuDenenir(registerValue))
        return;
    const yt::sys::DatabaseLocator locator(m_settings);
    // The login's own table belongs to the file that is being left.
    m_koop->close();
    bool opened = false;
    // `opened` turns true only if repointDatabase did not throw. OutdatedSchema has to be caught
    // first, or the general handler would take it and blame the network.
    try {
        dm->repointDatabase(locator.serverMainFile(registerValue));
        opened = true;
    } catch (const yt::db::OutdatedSchema& outdated) {
        // The server answered with a file older than this program: that, not the network, is the cause.
        yt::app::ErrorBox::show(outdated);
    } catch (const std::exception&) {
        // repointDatabase has reopened the local main file.
        yt::app::Messages::plain(sunucuyaUlasilamiyorMesaji());
    }
    dm->MakinaRolu = makinaRolu(registerValue, opened);
}

void TLogo::TamamClick()
{
    postSwitches();
    settleRole();

    const GirisKontrolu check(*dm->Tr1,
                              [this](const QString& typed) { return m_settings.fallbackWordMatches(typed); });
    const GirisSonucu result = check.check(m_ui->edtKullanici->text(), m_ui->edtParola->text());
    dm->KullaniciKodu = result.kullaniciKodu;
    dm->KullaniciAdSoyad = result.adSoyad;
    if (!result.kabul) {
        QDialog::reject();
        return;
    }
    dm->OturumOnay = 1;
    // The pointer is not assigned here: the next line relies on the constructor to set frmkoopsec,
    // as TLogo's does with Logo.
    if (!frmkoopsec)
        new Tfrmkoopsec(m_settings, this); // kept as long as the login
    yt::app::Launch().run(*frmkoopsec);
    accept();
}

void TLogo::VazgecClick()
{
    reject();
}

// QDialog also routes the Escape key and the closing of the window through reject(), so those ways
// of cancelling clear the login flag as well.
void TLogo::reject()
{
    dm->OturumOnay = 0;
    QDialog::reject();
}

void TLogo::ClientClick()
{
    yt::app::Launch().run(WindowFactory::creator(QStringLiteral("Tfrmclient")));
    // The window just closed may have changed the settings row, and settleRole() must see the new
    // values.
    if (m_koop->isOpen())
        m_koop->refresh();
}

void TLogo::CihazPanelClick()
{
    if (const auto create = WindowFactory::creator(QStringLiteral("Tfrmayar")))
        yt::app::Launch().run(create);
}

void TLogo::SqlPanelClick()
{
    const auto create = WindowFactory::creator(QStringLiteral("Tfrmsql"));
    if (!create)
        return;
    // The code is asked for only once the window is known to exist, and nothing opens unless it is
    // accepted.
    if (yt::app::AccessGuard().silent(QStringLiteral("Yetki Kodu"), QStringLiteral("Yetki kodunu giriniz")))
        yt::app::Launch().run(create);
}
