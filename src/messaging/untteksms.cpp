#include "messaging/untteksms.h"

#include "messaging/smsaccounts.h"
#include "platform/app/messageservice.h"
#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "ui_untteksms.h"

#include <QListWidget>

Tfrmteksms* frmteksms = nullptr;

namespace
{

const QString kCategory = QStringLiteral("Sms");

QString operatorTitle(yt::db::Transaction& transaction, const QString& aktifKoopKodu)
{
    bool number = false;
    const double code = aktifKoopKodu.toDouble(&number);
    if (!number)
        return {};
    yt::db::Query q(transaction, QStringLiteral("select UNVANI from KOOPERATIF where BLGLKODU = :KOD"));
    q.bindValue(QStringLiteral("KOD"), code);
    q.execute();
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace

Tfrmteksms::Tfrmteksms(yt::db::Transaction& transaction, const yt::messaging::SmsConnection& connection,
                       const yt::messaging::TekSmsHandOver& handOver, const QString& aktifKoopKodu,
                       QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::TekSmsForm>()), m_transaction(transaction),
      m_connection(connection), m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmteksms"), this))
{
    frmteksms = this;
    setWindowTitle(QStringLiteral("Tek Tek Sms Yollama"));
    m_ui->setupUi(body());
    m_commands->add("SmsGonder", "Sms Gönder", kCategory, [this] { SmsGonder(); });
    m_commands->add("Kapat", "Kapat", kCategory, [this] { Cikar(); });
    m_bars->addBar("AnaMenu", "Ana Menü", yt::ui::BarEdge::Top, {"SmsGonder", "Kapat"});
    addTopBar(m_bars->topDock());
    connect(m_ui->Ekle, &QPushButton::clicked, this, &Tfrmteksms::Ekle);
    connect(m_ui->Cikar, &QPushButton::clicked, this, &Tfrmteksms::Cikar);

    m_ui->Gonderen->setText(operatorTitle(transaction, aktifKoopKodu));
    m_ui->TelefonNumarasi->clear();
    // An opener without a number (a member without a mobile) leaves the list empty rather than holding a
    // blank number that would be sent to.
    if (!handOver.SmsTel.trimmed().isEmpty())
        m_ui->Numaralar->addItem(handOver.SmsTel);
    m_ui->Metin->setPlainText(yt::messaging::singleSmsText(handOver, yt::sys::Clock::current().today()));
    resize(640, 460);
}

Tfrmteksms::~Tfrmteksms()
{
    if (frmteksms == this)
        frmteksms = nullptr;
}

QStringList Tfrmteksms::numbers() const
{
    QStringList list;
    for (int i = 0; i < m_ui->Numaralar->count(); ++i)
        list << m_ui->Numaralar->item(i)->text();
    return list;
}

void Tfrmteksms::Ekle()
{
    const QString typed = m_ui->TelefonNumarasi->text();
    if (!typed.trimmed().isEmpty())
        m_ui->Numaralar->addItem(typed);
    m_ui->TelefonNumarasi->clear();
    m_ui->TelefonNumarasi->setFocus();
}

void Tfrmteksms::Cikar()
{
    qDeleteAll(m_ui->Numaralar->selectedItems());
    close();
}

void Tfrmteksms::SmsGonder()
{
    const std::optional<yt::messaging::SmsAccount> account = yt::messaging::firstSmsAccount(m_transaction);
    if (!account)
        return;
    const yt::messaging::SmsPlan plan =
        yt::messaging::singleSmsPlan(account, numbers(), m_ui->Metin->toPlainText(), m_connection);
    if (plan.posts.isEmpty()) {
        yt::app::Messages::warning(yt::messaging::kNoSmsNumber);
        return;
    }
    const yt::messaging::SmsOutcome outcome = yt::messaging::SmsSender(m_connection).send(plan);
    m_ui->Sonuc->setPlainText(outcome.lastResponse);
    yt::messaging::showSmsOutcome(outcome);
}
