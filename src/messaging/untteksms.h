#pragma once

#include "messaging/smsposting.h"
#include "messaging/smstexts.h"
#include "platform/app/modalwindow.h"

#include <memory>

namespace Ui
{
class TekSmsForm;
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

// "Tek Tek Sms Yollama": an SMS to the number its opener handed over and to the numbers added to the list.
// It opens with the text of the hand-over's mode (a debt, a prepared text or none) and the chosen operator's
// title as the sender (shown only). "Sms Gönder" posts through the provider that the first account's kind
// selects and tells what became of the posts.
class Tfrmteksms : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    // aktifKoopKodu: the chosen operator (dm->AktifKoopKodu), whose title is the sender.
    Tfrmteksms(yt::db::Transaction& transaction, const yt::messaging::SmsConnection& connection,
               const yt::messaging::TekSmsHandOver& handOver, const QString& aktifKoopKodu,
               QWidget* parent = nullptr);
    ~Tfrmteksms() override;

    void Ekle();
    // "Çıkar" and "Kapat": the selected numbers leave the list and the window closes.
    void Cikar();
    void SmsGonder();

    QStringList numbers() const;
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

private:
    std::unique_ptr<Ui::TekSmsForm> m_ui;
    yt::db::Transaction& m_transaction;
    yt::messaging::SmsConnection m_connection;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
};

extern Tfrmteksms* frmteksms;
