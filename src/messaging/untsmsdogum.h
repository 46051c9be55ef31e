#pragma once

#include "platform/app/modalwindow.h"

#include <functional>
#include <memory>

namespace Ui
{
class SmsDogumForm;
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

// What the expiry list needs of the program.
struct SmsDogumHandOver {
    // A column of the settings record (dm->IBKOOP): UNVANI ends every reminder.
    std::function<QString(const QString& column)> setting;
    // "Sms'i Gönder": stores the text, the first name, the mode -2 and the mobile number in the data
    // module's Sms fields and opens the single-SMS window.
    std::function<void(const QString& metin, const QString& ad, const QString& tel)> tekSms;
};

// "Üyelik Bitişi Yaklaşan Üyeler": the card holders whose end date lies ahead (read when the window opens),
// each with the days until the next anniversary of that date and a reminder text the operator may edit
// and hand to the single-SMS window.
class Tfrmsmsdogum : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    Tfrmsmsdogum(yt::db::Transaction& transaction, SmsDogumHandOver handOver, QWidget* parent = nullptr);
    ~Tfrmsmsdogum() override;

    void SmsiGonder();

    yt::db::Dataset& members() const { return *m_members; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

private:
    void addCommands();
    void setUpGrid();
    // Row change: the member's fields, the days left and the reminder.
    void showMember();

    std::unique_ptr<Ui::SmsDogumForm> m_ui;
    SmsDogumHandOver m_handOver;
    std::unique_ptr<yt::db::Dataset> m_members;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
};

extern Tfrmsmsdogum* frmsmsdogum;
