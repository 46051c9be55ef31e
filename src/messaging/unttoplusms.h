#pragma once

#include "messaging/smsposting.h"
#include "platform/app/modalwindow.h"

#include <functional>
#include <memory>

namespace Ui
{
class TopluSmsForm;
}
namespace yt::db
{
class Dataset;
class Transaction;
} // namespace yt::db
namespace yt::ui
{
class BarManager;
class CommandRegistry;
} // namespace yt::ui

// "Toplu Sms Atma İşlemi": every card holder with a mobile number in the work table TEMPSMS, ticked; the
// operator unticks whom the text must not reach, and "Toplu Sms Gönder" posts it to every ticked row
// through the first provider. "Kimden" shows the settings record's title (it is not sent).
class Tfrmtoplusms : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    // setting: a column of the settings record (dm->IBKOOP).
    Tfrmtoplusms(yt::db::Transaction& transaction, const yt::messaging::SmsConnection& connection,
                 std::function<QString(const QString& column)> setting, QWidget* parent = nullptr);
    ~Tfrmtoplusms() override;

    void TumUyeleriEkle();
    void TumUyeleriSil();
    void SmsMetniSil();
    void TopluSmsGonder();

    yt::db::Dataset& list() const { return *m_list; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

private:
    void addCommands();

    std::unique_ptr<Ui::TopluSmsForm> m_ui;
    yt::db::Transaction& m_transaction;
    yt::messaging::SmsConnection m_connection;
    std::unique_ptr<yt::db::Dataset> m_list;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
};

extern Tfrmtoplusms* frmtoplusms;
