/*
 * Edits a single field, REGISTER, on the first KOOPERATIF row in BLGLKODU order. The constructor
 * opens the dataset on dm->Tr1, binds the edit box to it and offers Kaydet on a bottom bar; Kaydet
 * then posts the row and commits. dm and its transaction must exist before the window is built.
 */
#include "shell/untclient.h"

#include "platform/app/errorbox.h"
#include "platform/db/dataset.h"
#include "platform/db/transaction.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/fieldlink.h"
#include "shell/desktopcentre.h"
#include "shell/dmpas.h"
#include "shell/recordsteps.h"

#include "ui_untclient.h"

Tfrmclient* frmclient = nullptr;

Tfrmclient::Tfrmclient(QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::ClientForm>()),
      m_commands(new yt::ui::CommandRegistry(this))
{
    setObjectName(QStringLiteral("frmclient"));
    setWindowTitle(QStringLiteral("Ana Makina Bağlantısı"));
    m_ui->setupUi(body());

    m_koop = std::make_unique<yt::db::Dataset>(*dm->Tr1);
    m_koop->setTable(QStringLiteral("KOOPERATIF"));
    m_koop->setOrderBy(QStringLiteral("BLGLKODU"));
    m_koop->open();
    m_koop->first();
    auto* binding = new yt::ui::DatasetBinding(m_koop.get(), this);
    yt::ui::FieldLink::bind(m_ui->edtRegister, binding, QStringLiteral("REGISTER"));

    m_commands->add(QStringLiteral("Kaydet"), QStringLiteral("Kaydet"),
                    QStringLiteral("Ana Makina Bağlantısı"),
                    [this] { yt::app::ErrorBox::guard([this] { Kaydet(); }); });
    auto* bars = new yt::ui::BarManager(*m_commands, QStringLiteral("frmclient"), this);
    bars->addBar(QStringLiteral("alt"), QStringLiteral("Kaydet"), yt::ui::BarEdge::Bottom,
                 {QStringLiteral("Kaydet")});
    addBottomBar(bars->bottomDock());
    frmclient = this;
}

void Tfrmclient::showEvent(QShowEvent* event)
{
    yt::app::ModalWindow::showEvent(event);
    centreOnDesktop(this);
}

Tfrmclient::~Tfrmclient()
{
    // A window built later may have taken over the global pointer, so it is cleared only while it
    // still names this one.
    if (frmclient == this)
        frmclient = nullptr;
}

void Tfrmclient::Kaydet()
{
    // Without a row there is nowhere to store the address, so saving ends silently.
    if (m_koop->isEmpty())
        return;
    // Typing in the bound box may already have left Browse; edit() is then not repeated.
    if (m_koop->state() == yt::db::Dataset::State::Browse)
        m_koop->edit();
    // The text is read straight from the box, so input that the link has not yet passed on is
    // saved too.
    m_koop->setValue(QStringLiteral("REGISTER"), m_ui->edtRegister->text());
    m_koop->postCurrentRow();
    dm->commitRetaining();
}
