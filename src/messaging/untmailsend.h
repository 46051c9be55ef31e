#pragma once

#include "messaging/mailcompose.h"
#include "platform/app/modalwindow.h"

#include <functional>
#include <memory>

namespace Ui
{
class MailSendForm;
}
namespace yt::db
{
class Transaction;
}
namespace yt::ui
{
class BarManager;
class CommandRegistry;
} // namespace yt::ui

// "Toplu Mail Gönderme İşlemi": one e-mail to the card holders' addresses, handed with its attachments to
// the desktop mail client, which shows it in its own compose window. Nothing is stored in the database.
class Tfrmmailsend : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    // setting: a column of the settings record (dm->IBKOOP); EMAIL presets the sender.
    Tfrmmailsend(yt::db::Transaction& transaction, std::function<QString(const QString& column)> setting,
                 QWidget* parent = nullptr);
    ~Tfrmmailsend() override;

    void MailGonder();
    void UyeEkle();
    void TumUyeleriEkle();
    void TumUyeleriSil();
    void PostaSil();
    void DosyaEkle();
    void DosyaSil();
    // The paths chosen in "Dosya Ekle"'s dialog, appended to the attachments.
    void addAttachments(const QStringList& paths);

    QList<yt::messaging::MailEntry> entries() const;
    QStringList attachments() const;
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

private:
    void addCommands();
    void addEntry(const QString& text, bool ticked);
    void updateCount();

    std::unique_ptr<Ui::MailSendForm> m_ui;
    yt::db::Transaction& m_transaction;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
};

extern Tfrmmailsend* frmmailsend;
