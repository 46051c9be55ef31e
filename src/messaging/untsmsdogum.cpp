/*
 * Browses the rows of KART whose BITTAR is today or later and builds a reminder text for the
 * current one. The dataset m_members drives the window: the move commands shift its current row,
 * currentRowChanged runs showMember(), and that rewrites the fields, the label and the text. The
 * grid is linked to the same dataset and is read-only. SmsiGonder() passes the text to the
 * callback in m_handOver; the window itself writes nothing to the database.
 */
#include "messaging/untsmsdogum.h"

#include "cardholders/cardholderdata.h"
#include "messaging/smstexts.h"
#include "platform/db/dataset.h"
#include "platform/sys/clock.h"
#include "platform/sys/formats.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/picturebox.h"
#include "ui_untsmsdogum.h"

Tfrmsmsdogum* frmsmsdogum = nullptr;

namespace
{
const QString kCategory = QStringLiteral("Üyelik Bitişi");
} // namespace

Tfrmsmsdogum::Tfrmsmsdogum(yt::db::Transaction& transaction, SmsDogumHandOver handOver, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::SmsDogumForm>()),
      m_handOver(std::move(handOver)), m_members(std::make_unique<yt::db::Dataset>(transaction)),
      m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmsmsdogum"), this))
{
    frmsmsdogum = this;
    setWindowTitle(QStringLiteral("Üyelik Bitişi Yaklaşan Üyeler"));
    m_ui->setupUi(body());
    addCommands();
    addTopBar(m_bars->topDock());
    m_ui->RESIM->setStretch(false);

    // The end date a second time, as the place of the computed column of days left.
    m_members->setObjectName(QStringLiteral("IBKART"));
    // Rows ending today are included; rows without an end date are not, since a comparison with
    // NULL is never true in SQL. With today at 10 March, an end on 10 March is listed and one on 9
    // March is not.
    m_members->setSelect(
        QStringLiteral("select k.*, k.BITTAR KALANGUN from kart k where k.BITTAR>=:PTAR order by  k.BITTAR"));
    m_members->setParameter(QStringLiteral("PTAR"), yt::sys::Clock::current().today());
    setUpGrid();
    // Connected before open(), so that no row change is missed from the first one on.
    connect(m_members.get(), &yt::db::Dataset::currentRowChanged, this, &Tfrmsmsdogum::showMember);
    m_members->open();
    m_members->first();
    // Called directly as well, so the fields are also put in order when no row change is
    // signalled, as may happen with an empty result.
    showMember();
    resize(1150, 620);
}

Tfrmsmsdogum::~Tfrmsmsdogum()
{
    // Closed while m_ui still exists, because a row change raised by closing would run
    // showMember(), which writes to the widgets.
    m_members->close();
    if (frmsmsdogum == this)
        frmsmsdogum = nullptr;
}

void Tfrmsmsdogum::addCommands()
{
    m_commands->add("IlkKayit", "İlk Kayıt", kCategory, [this] { m_members->first(); });
    m_commands->add("OncekiKayit", "Önceki Kayıt", kCategory, [this] { m_members->prior(); });
    m_commands->add("SonrakiKayit", "Sonraki Kayıt", kCategory, [this] { m_members->next(); });
    m_commands->add("SonKayit", "Son Kayıt", kCategory, [this] { m_members->last(); });
    m_commands->add("SmsiGonder", "Sms'i Gönder", kCategory, [this] { SmsiGonder(); });
    // Without a callback there is nowhere to hand the text, so the command stays disabled.
    m_commands->setEnabled("SmsiGonder", bool(m_handOver.tekSms));
    m_commands->add("Cikis", "Çıkış", kCategory, [this] { close(); });
    m_bars->addBar("AnaMenu", "Ana Menü", yt::ui::BarEdge::Top,
                   {"IlkKayit", "OncekiKayit", "SonrakiKayit", "SonKayit", "SmsiGonder", "Cikis"});
}

void Tfrmsmsdogum::setUpGrid()
{
    new yt::ui::DatasetGridLink(m_ui->grid, m_members.get());
    m_ui->grid->setReadOnly(true);
    // The column KALANGUN shows a text worked out from BITTAR of the same row, not its own field
    // value. A row without a valid date gets an empty cell.
    const auto daysLeft = [](const yt::ui::GridRow& row) {
        const QDate end = row.value(QStringLiteral("BITTAR")).toDate();
        return end.isValid() ? yt::messaging::expiryLabel(
                                   yt::messaging::daysToAnniversary(end, yt::sys::Clock::current().today()))
                             : QString();
    };
    m_ui->grid->setColumns({{.field = "KALANGUN", .caption = "Kaç Gün Kaldı", .width = 210, .text = daysLeft},
                            {.field = "BITTAR", .caption = "Üyelik Bitiş Tarihi", .width = 110},
                            {.field = "UYENO", .caption = "Üye No", .width = 70},
                            {.field = "ADI", .caption = "Adı", .width = 110},
                            {.field = "SOYADI", .caption = "Soyadı", .width = 110},
                            {.field = "GRUBU", .caption = "Grubu", .width = 100},
                            {.field = "EVCEP", .caption = "Cep Tel", .width = 100},
                            {.field = "E_MAIL", .caption = "E mail", .width = 150}});
}

void Tfrmsmsdogum::showMember()
{
    // Decided once for the whole method: with no current row all fields are emptied, so nothing of
    // the former member stays on screen.
    const bool row = m_members->currentRow() >= 0;
    const auto text = [this, row](const char* field) {
        return row ? m_members->value(QLatin1String(field)).toString() : QString();
    };
    // Each box bears the name of the field it shows, so renaming a box in the form also changes
    // the column read here.
    for (QLineEdit* box : {m_ui->UYENO, m_ui->ADI, m_ui->SOYADI, m_ui->GRUBU, m_ui->CEPTEL, m_ui->EMAIL})
        box->setText(text(box->objectName().toLatin1().constData()));
    const QVariant sira = row ? m_members->value(QStringLiteral("SIRA")) : QVariant();
    m_ui->SIRA->setText(sira.isNull() ? QString() : yt::cardholders::keyText(sira.toDouble()));
    const QDate end = row ? m_members->value(QStringLiteral("BITTAR")).toDate() : QDate();
    m_ui->BITTAR->setText(yt::sys::formatDate(end));
    // Without a row setData() is not called at all. When it returns false the picture is cleared
    // too, or the former member's could remain.
    if (!row || !m_ui->RESIM->setData(m_members->value(QStringLiteral("RESIM")).toByteArray()))
        m_ui->RESIM->clearPicture();

    // Emptied before the early return, so a row without a valid end date does not keep the former
    // row's reminder. Edits made in Metin are lost at a row change, as the text is built anew.
    m_ui->Metin->clear();
    m_ui->Durum->clear();
    if (!end.isValid())
        return;
    // One value feeds both the label and the reminder, so the two cannot name different days.
    const int days = yt::messaging::daysToAnniversary(end, yt::sys::Clock::current().today());
    m_ui->Durum->setText(yt::messaging::expiryLabel(days));
    const QString unvani = m_handOver.setting ? m_handOver.setting(QStringLiteral("UNVANI")) : QString();
    m_ui->Metin->setPlainText(yt::messaging::expiryText(text("ADI"), text("SOYADI"), days, unvani));
}

void Tfrmsmsdogum::SmsiGonder()
{
    // The method is public and can be called past the disabled command, so it tests again; calling
    // an empty std::function would throw.
    if (m_members->currentRow() < 0 || !m_handOver.tekSms)
        return;
    // Metin is read at this moment, so the operator's edits go along, while name and number come
    // from the current row.
    m_handOver.tekSms(m_ui->Metin->toPlainText(), m_members->value(QStringLiteral("ADI")).toString(),
                      m_members->value(QStringLiteral("CEPTEL")).toString());
}
