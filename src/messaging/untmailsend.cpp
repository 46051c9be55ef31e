/*
 * Collects recipients, sender, subject, body and attachments in one window and passes them to
 * SendMapiMail. The lists Kime and Ekler are themselves the data: entries() and attachments() read
 * them afresh, and no copy is kept. The constructor registers the commands before it sets their
 * enabled state, then fills Kime from KART through the same TumUyeleriEkle() that the bar runs.
 * The commands that change Kime call updateCount() themselves, while the state of DosyaSil follows
 * the rows of Ekler by signal.
 */
#include "messaging/untmailsend.h"

#include "platform/app/launcher.h"
#include "platform/app/messageservice.h"
#include "platform/db/query.h"
#include "platform/mail/sendmapimail.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "ui_untmailsend.h"

#include <QFileDialog>
#include <QListWidget>

Tfrmmailsend* frmmailsend = nullptr;

namespace
{
const QString kCategory = QStringLiteral("Toplu Mail");
} // namespace

Tfrmmailsend::Tfrmmailsend(yt::db::Transaction& transaction,
                           std::function<QString(const QString& column)> setting, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::MailSendForm>()), m_transaction(transaction),
      m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmmailsend"), this))
{
    frmmailsend = this;
    setWindowTitle(QStringLiteral("Toplu Mail Gönderme İşlemi"));
    m_ui->setupUi(body());
    addCommands();
    addTopBar(m_bars->topDock());
    // Both row signals lead to the same test, so DosyaSil is enabled exactly while Ekler has a
    // row, whichever code adds or removes it.
    connect(m_ui->Ekler->model(), &QAbstractItemModel::rowsInserted, this,
            [this] { m_commands->setEnabled("DosyaSil", m_ui->Ekler->count() > 0); });
    connect(m_ui->Ekler->model(), &QAbstractItemModel::rowsRemoved, this,
            [this] { m_commands->setEnabled("DosyaSil", m_ui->Ekler->count() > 0); });
    // The empty list has sent no row signal yet, so the starting state is set by hand.
    m_commands->setEnabled("DosyaSil", false);

    if (setting)
        m_ui->Kimden->setText(setting(QStringLiteral("EMAIL")));
    TumUyeleriEkle();
    resize(1000, 640);
}

Tfrmmailsend::~Tfrmmailsend()
{
    // With two windows alive the pointer belongs to the later one: if A opens, then B, destroying
    // A leaves it at B, and only the end of B clears it.
    if (frmmailsend == this)
        frmmailsend = nullptr;
}

void Tfrmmailsend::addCommands()
{
    m_commands->add("Kapat", "Kapat", kCategory, [this] { close(); });
    m_commands->add("MailGonder", "Mail Gönder", kCategory, [this] { MailGonder(); });
    m_commands->add("UyeEkle", "Üye Ekle", kCategory, [this] { UyeEkle(); });
    m_commands->add("TumUyeleriEkle", "Tüm Üyeleri Ekle", kCategory, [this] { TumUyeleriEkle(); });
    m_commands->add("TumUyeleriSil", "Tüm Üyeleri Sil", kCategory, [this] { TumUyeleriSil(); });
    m_commands->add("DosyaEkle", "Dosya Ekle", kCategory, [this] { DosyaEkle(); });
    m_commands->add("DosyaSil", "Dosya Sil", kCategory, [this] { DosyaSil(); });
    // In the bar manager, on no bar.
    m_commands->add("PostaSil", "Posta Sil", kCategory, [this] { PostaSil(); });
    m_bars->addBar(
        "AnaMenu", "Ana Menü", yt::ui::BarEdge::Top,
        {"Kapat", "MailGonder", "UyeEkle", "TumUyeleriEkle", "TumUyeleriSil", "DosyaEkle", "DosyaSil"});
}

QList<yt::messaging::MailEntry> Tfrmmailsend::entries() const
{
    QList<yt::messaging::MailEntry> list;
    for (int i = 0; i < m_ui->Kime->count(); ++i) {
        const QListWidgetItem* item = m_ui->Kime->item(i);
        // Unticked rows go in too, marked false; choosing among them is left to whoever takes the
        // list.
        list.append({item->text(), item->checkState() == Qt::Checked});
    }
    return list;
}

QStringList Tfrmmailsend::attachments() const
{
    QStringList paths;
    for (int i = 0; i < m_ui->Ekler->count(); ++i)
        paths << m_ui->Ekler->item(i)->text();
    return paths;
}

void Tfrmmailsend::addEntry(const QString& text, bool ticked)
{
    // Given the list as parent, the item is inserted at the end at once and belongs to the list
    // from then on.
    auto* item = new QListWidgetItem(text, m_ui->Kime);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void Tfrmmailsend::updateCount()
{
    // Counts rows, ticked or not: three addresses with one unticked still give 3.
    m_ui->Toplam->setText(yt::messaging::mailCountLabel(m_ui->Kime->count()));
}

void Tfrmmailsend::TumUyeleriEkle()
{
    // Also drops addresses typed by hand and ticks the operator changed. An address found in two
    // rows of KART gives two entries, as nothing here looks for duplicates.
    m_ui->Kime->clear();
    yt::db::Query q(m_transaction, QStringLiteral("select EMAIL from KART"));
    q.execute();
    while (q.next()) {
        const QString address = q.value(0).toString().trimmed();
        if (!address.isEmpty())
            addEntry(yt::messaging::mailEntryText(address), true);
    }
    updateCount();
    m_ui->Govde->setFocus();
}

void Tfrmmailsend::UyeEkle()
{
    const std::optional<QString> typed =
        yt::app::Messages::ask(QStringLiteral("Elektronik Posta Ekleme"),
                               QStringLiteral("Eklemek İstediğiniz Posta Adresini Giriniz:"));
    // No answer and a blank one both leave the list as it is.
    if (!typed || typed->trimmed().isEmpty())
        return;
    addEntry(yt::messaging::mailEntryText(typed->trimmed()), true);
    updateCount();
}

void Tfrmmailsend::PostaSil()
{
    const int row = m_ui->Kime->currentRow();
    if (row < 0)
        return;
    // takeItem() hands the item over to the caller, so it has to be deleted here.
    delete m_ui->Kime->takeItem(row);
    // Removing the last row puts in a blank, unticked one, so setCurrentRow() below has a row to
    // select.
    if (m_ui->Kime->count() == 0)
        addEntry(QString(), false);
    // Moves to the row above the removed one: after row 2 goes, row 1 is current; after row 0
    // goes, qMax turns -1 into 0.
    m_ui->Kime->setCurrentRow(qMax(0, row - 1));
    updateCount();
}

void Tfrmmailsend::TumUyeleriSil()
{
    m_ui->Kime->clear();
    updateCount();
}

void Tfrmmailsend::DosyaEkle()
{
    QFileDialog dialog(this, QStringLiteral("Dosya Ekle"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (yt::app::Launcher::exec(dialog) == QDialog::Accepted)
        addAttachments(dialog.selectedFiles());
}

void Tfrmmailsend::addAttachments(const QStringList& paths)
{
    m_ui->Ekler->addItems(paths);
}

void Tfrmmailsend::DosyaSil()
{
    // Deleting a QListWidgetItem takes it out of its list, which raises rowsRemoved and so updates
    // DosyaSil. selectedItems() returns a separate list, so Ekler may shrink during the loop.
    // Without a selection nothing happens.
    qDeleteAll(m_ui->Ekler->selectedItems());
}

void Tfrmmailsend::MailGonder()
{
    // The same snapshot is checked and then turned into the recipients, so both steps see the same
    // ticks.
    const QList<yt::messaging::MailEntry> list = entries();
    const yt::messaging::MailCheck check =
        yt::messaging::checkMail(m_ui->Kimden->text(), list, m_ui->Konu->text());
    // A refused case shows its text, puts the focus in the field to be filled and ends the method;
    // only Ok goes on. checkMail() is given neither body nor attachments, so an empty Govde does
    // not stop the mail.
    switch (check) {
    case yt::messaging::MailCheck::NoSender:
        yt::app::Messages::error(yt::messaging::mailCheckText(check));
        m_ui->Kimden->setFocus();
        return;
    case yt::messaging::MailCheck::NoRecipients:
        yt::app::Messages::error(yt::messaging::mailCheckText(check));
        m_ui->Kime->setFocus();
        return;
    case yt::messaging::MailCheck::NoSubject:
        yt::app::Messages::error(yt::messaging::mailCheckText(check));
        m_ui->Konu->setFocus();
        return;
    case yt::messaging::MailCheck::Ok:
        break;
    }
    const QString recipients = yt::messaging::recipientsText(list);
    const QString sender = m_ui->Kimden->text();
    const int result = SendMapiMail(m_ui->Konu->text(), m_ui->Govde->toPlainText(), true, attachments(),
                                    recipients, recipients, sender, sender);
    // An empty text means there is nothing to report. The window stays open either way, with its
    // lists unchanged.
    if (const QString problem = yt::messaging::mailResultText(result); !problem.isEmpty())
        yt::app::Messages::error(problem);
}
