#include "messaging/unttoplusms.h"

#include "messaging/smsaccounts.h"
#include "messaging/tempsmslist.h"
#include "platform/app/messageservice.h"
#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "ui_unttoplusms.h"

Tfrmtoplusms* frmtoplusms = nullptr;

namespace
{
const QString kCategory = QStringLiteral("Toplu Sms");
} // namespace

Tfrmtoplusms::Tfrmtoplusms(yt::db::Transaction& transaction, const yt::messaging::SmsConnection& connection,
                           std::function<QString(const QString& column)> setting, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::TopluSmsForm>()), m_transaction(transaction),
      m_connection(connection), m_list(std::make_unique<yt::db::Dataset>(transaction)),
      m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmtoplusms"), this))
{
    frmtoplusms = this;
    setWindowTitle(QStringLiteral("Toplu Sms Atma İşlemi"));
    m_ui->setupUi(body());
    addCommands();
    addTopBar(m_bars->topDock());
    if (setting)
        m_ui->Kimden->setText(setting(QStringLiteral("UNVANI")));

    m_list->setObjectName(QStringLiteral("IBTEMPSMS"));
    m_list->setTable(QStringLiteral("TEMPSMS"));
    m_list->setOrderBy(QStringLiteral("SIRA"));
    auto* link = new yt::ui::DatasetGridLink(m_ui->grid, m_list.get());
    link->model()->setEditable(true);
    using yt::ui::EditorKind;
    m_ui->grid->setColumns({{.field = "SMS", .caption = "", .width = 30, .editor = EditorKind::Check},
                            {.field = "UYENO", .caption = "Üye No", .width = 80, .readOnly = true},
                            {.field = "AD", .caption = "Adı", .width = 140, .readOnly = true},
                            {.field = "SOYAD", .caption = "Soyadı", .width = 140, .readOnly = true},
                            {.field = "CEPTEL", .caption = "Cep Tel", .width = 120, .readOnly = true}});
    m_ui->grid->setReadOnly(false);
    m_ui->grid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ui->grid->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);

    TumUyeleriEkle();
    resize(900, 600);
}

Tfrmtoplusms::~Tfrmtoplusms()
{
    m_list->close();
    if (frmtoplusms == this)
        frmtoplusms = nullptr;
}

void Tfrmtoplusms::addCommands()
{
    m_commands->add("Kapat", "Kapat", kCategory, [this] { close(); });
    m_commands->add("TopluSmsGonder", "Toplu Sms Gönder", kCategory, [this] { TopluSmsGonder(); });
    m_commands->add("TumUyeleriEkle", "Tüm Üyeleri Ekle", kCategory, [this] { TumUyeleriEkle(); });
    m_commands->add("TumUyeleriSil", "Tüm Üyeleri Sil", kCategory, [this] { TumUyeleriSil(); });
    m_commands->add("SmsMetniEkle", "Sms Metni Ekle", kCategory);
    m_commands->add("SmsMetniSil", "Sms Metni Sil", kCategory, [this] { SmsMetniSil(); });
    m_bars->addBar(
        "AnaMenu", "Ana Menü", yt::ui::BarEdge::Top,
        {"Kapat", "TopluSmsGonder", "TumUyeleriEkle", "TumUyeleriSil", "SmsMetniEkle", "SmsMetniSil"});
}

void Tfrmtoplusms::TumUyeleriEkle()
{
    m_list->close();
    yt::messaging::TempSmsList(m_transaction).fill();
    m_list->open();
    m_ui->Metin->setFocus();
    m_list->first();
}

void Tfrmtoplusms::TumUyeleriSil()
{
    m_list->close();
    yt::messaging::TempSmsList(m_transaction).clear();
    m_list->open();
}

void Tfrmtoplusms::SmsMetniSil()
{
    m_ui->Metin->clear();
}

void Tfrmtoplusms::TopluSmsGonder()
{
    // A tick still being edited counts.
    if (m_list->isOpen() && m_list->state() != yt::db::Dataset::State::Browse)
        m_list->post();
    const std::optional<yt::messaging::SmsAccount> account = yt::messaging::firstSmsAccount(m_transaction);
    if (!account) {
        yt::app::Messages::error(yt::messaging::kNoSmsAccount);
        return;
    }
    const QStringList numbers = yt::messaging::TempSmsList(m_transaction).tickedNumbers();
    if (numbers.isEmpty()) {
        yt::app::Messages::warning(yt::messaging::kNoSmsNumber);
        return;
    }
    const yt::messaging::SmsOutcome outcome =
        yt::messaging::SmsSender(m_connection)
            .send(yt::messaging::bulkSmsPlan(*account, numbers, m_ui->Metin->toPlainText(), m_connection));
    m_ui->Sonuc->setPlainText(outcome.lastResponse);
    yt::messaging::showSmsOutcome(outcome);
}
