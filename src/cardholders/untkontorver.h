#pragma once

#include "cardholders/creditgrant.h"
#include "platform/app/modalwindow.h"

#include <memory>

namespace Ui
{
class KontorVerForm;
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

// "Toplu Kontör Hakkı Verkı Ver": grants meal credits to every card holder, or to those whose
// number lies in the range, then closes.
class Tfrmkontorver : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    explicit Tfrmkontorver(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmkontorver() override;

    // "İşlemi Başlat".
    void IslemiBaslat();
    // What the fields say now.
    yt::cardholders::CreditGrantRequest request() const;

    yt::ui::CommandRegistry& commands() const { return *m_commands; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::KontorVerForm> m_ui;
    yt::db::Transaction& m_transaction;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    bool m_shown = false;
};

extern Tfrmkontorver* frmkontorver;
