#pragma once

#include "platform/app/modalwindow.h"
#include "platform/sys/pathmapper.h"

#include <memory>

namespace Ui
{
class EsitleForm;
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

// "Yedek Txt ile Eşitle": rebuilds the missing passage rows of the day in "Tarih" from the passage log
// (<data root>/Yedek/yedek.txt). Runs on the given transaction only: no terminal, gate, ticket or balance
// fields. The run is synchronous inside the command; each stored row is committed with retaining.
class TFrmesitle : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    TFrmesitle(yt::db::Transaction& transaction, const yt::sys::PathMapper& paths, QWidget* parent = nullptr);
    ~TFrmesitle() override;

    // "Eşitle": replays the log for the date in Tt. A log that cannot be opened shows "Dosya Okuma Hatası.";
    // malformed lines are skipped and their number shown at the end.
    void Esitle();

    yt::ui::CommandRegistry& commands() const { return *m_commands; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::EsitleForm> m_ui;
    yt::db::Transaction& m_transaction;
    yt::sys::PathMapper m_paths;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
};

extern TFrmesitle* Frmesitle;
