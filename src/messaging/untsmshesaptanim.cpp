/*
 * Edits the rows of SMSCONNECT in a grid with four linked fields above the same dataset.
 * m_accounts holds the rows, m_table carries out moving, adding, saving and removing on it, and
 * m_binding ties the fields to the current row. The constructor only describes table, order and
 * columns; the rows are first asked for in showEvent(). Kaydet() is the one method here that
 * commits the shared transaction.
 */
#include "messaging/untsmshesaptanim.h"

#include "cardholders/recordcommands.h"
#include "messaging/smsposting.h"
#include "platform/app/enterileilerle.h"
#include "platform/db/dataset.h"
#include "platform/db/transaction.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/fieldlink.h"
#include "ui_untsmshesaptanim.h"

#include <QLineEdit>

Tfrmsmshesaptanim* frmsmshesaptanim = nullptr;

namespace
{
const QString kCategory = QStringLiteral("Sms Hesabı");
} // namespace

Tfrmsmshesaptanim::Tfrmsmshesaptanim(yt::db::Transaction& transaction, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::SmsHesapForm>()), m_transaction(transaction),
      m_accounts(std::make_unique<yt::db::Dataset>(transaction)),
      m_table(*m_accounts, QStringLiteral("SMSCONNECT"), QStringLiteral("SIRA")),
      m_binding(new yt::ui::DatasetBinding(m_accounts.get(), this)),
      m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmsmshesaptanim"), this))
{
    frmsmshesaptanim = this;
    setWindowTitle(QStringLiteral("Sms Hesabı Tanımlama"));
    m_ui->setupUi(body());
    addCommands();
    addTopBar(m_bars->topDock());

    // The first provider is chosen by the kind "CMFCELL" exactly, so the list offers it in that form.
    m_ui->ORGIN->setFreeText(true);
    m_ui->ORGIN->fill({yt::messaging::kFirstProviderKind, QStringLiteral("Mobil Dev")});
    // A Qt combo box has a line edit only while it is editable, so setFreeText(true) must stay
    // ahead of this call. The limit applies to typed text.
    m_ui->ORGIN->lineEdit()->setMaxLength(40);

    m_accounts->setTable(QStringLiteral("SMSCONNECT"));
    m_accounts->setOrderBy(QStringLiteral("SIRA"));
    using yt::ui::FieldLink;
    // The fields go through m_binding to the dataset's current row, so a move in the grid and
    // typing in a field concern the same record.
    FieldLink::bind(m_ui->KULLANICI, m_binding, QStringLiteral("KULLANICI"));
    FieldLink::bind(m_ui->SIFRE, m_binding, QStringLiteral("SIFRE"));
    FieldLink::bind(m_ui->CLIENT, m_binding, QStringLiteral("CLIENT"));
    FieldLink::bind(m_ui->ORGIN, m_binding, QStringLiteral("ORGIN"));

    new yt::ui::DatasetGridLink(m_ui->grid, m_accounts.get());
    // SIFRE is left out of the columns and appears only in its own field.
    m_ui->grid->setColumns({{.field = "SIRA", .caption = "Sıra", .width = 50},
                            {.field = "KULLANICI", .caption = "Kullanıcı Adı", .width = 150},
                            {.field = "CLIENT", .caption = "Bayi Kodu", .width = 120},
                            {.field = "ORGIN", .caption = "Sms Tipi", .width = 140}});
    m_ui->grid->setFillWidth(true);
    yt::app::EnterIleIlerle::install(this);
    resize(560, 420);
}

Tfrmsmshesaptanim::~Tfrmsmshesaptanim()
{
    m_accounts->close(); // an unposted new row is dropped
    // Cleared only if it still points here, so a window opened later keeps its pointer when this
    // one goes.
    if (frmsmshesaptanim == this)
        frmsmshesaptanim = nullptr;
}

void Tfrmsmshesaptanim::addCommands()
{
    // Supplies Ilk, Once, Sonra and Son, which the bar below names but no add() call here
    // registers. The captions must keep this order: first, previous, next, last.
    yt::cardholders::addMoveCommands(*m_commands, m_table, {"İlk", "Önce", "Sonra", "Son"}, kCategory);
    m_commands->add("Yeni", "Yeni", kCategory, [this] { Yeni(); });
    m_commands->add("Kaydet", "Kaydet", kCategory, [this] { Kaydet(); });
    m_commands->add("Sil", "Sil", kCategory, [this] { Sil(); });
    m_commands->add("Cikis", "Çıkış", kCategory, [this] { close(); });
    m_bars->addBar("Ustmenu", "Ustmenu", yt::ui::BarEdge::Top,
                   {"Ilk", "Once", "Sonra", "Son", "Yeni", "Kaydet", "Sil", "Cikis"});
}

void Tfrmsmshesaptanim::showEvent(QShowEvent* event)
{
    // Runs at the first show only. Qt sends the event again when the window returns from being
    // minimised, and a second m_table.show() could take the operator off the row being edited.
    if (!m_shown) {
        m_shown = true;
        m_table.show(yt::ui::ShowVariant::AcSonKayit);
    }
    yt::app::ModalWindow::showEvent(event);
}

void Tfrmsmshesaptanim::Yeni()
{
    // The new row has to be there before the focus moves, so that what is typed next goes into it
    // and not into the row shown before.
    m_table.newRow();
    m_ui->KULLANICI->setFocus();
}

void Tfrmsmshesaptanim::Kaydet()
{
    // Saved before the commit, so that the commit includes the row. It covers everything pending
    // in the shared transaction, and retaining leaves that transaction usable for further edits in
    // this window.
    m_table.save(yt::ui::SaveVariant::KaydetSessiz);
    m_transaction.commitRetaining();
}

void Tfrmsmshesaptanim::Sil()
{
    // Question and removal both lie in m_table, which works on m_accounts; nothing is removed by
    // this window directly.
    m_table.askAndRemove();
}
