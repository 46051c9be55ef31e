#pragma once

#include "passage/passagelistquery.h"
#include "platform/app/modalwindow.h"

#include <memory>

namespace Ui
{
class RaporGecisForm;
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

// "Personel Geçiş Raporları": the granted-passage lists (kinds 0 to 7), the money loads (8) and the
// entry-exit list of one day (10). Its datasets qsorgu, IBsorgu5 and IBdurum are what the templates print.
class Tfrmraporgecis : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    Tfrmraporgecis(yt::db::Transaction& transaction, int raporTipi, QWidget* parent = nullptr);
    ~Tfrmraporgecis() override;

    // "Rapor Al": empties DURUM, builds the kind's report, shows it in the preview and closes the window.
    void RaporAl();

    yt::passage::PassageListFilter filter() const;
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

    // The template of a kind (below reports/), empty for a kind the window does not print.
    static QString templateOf(int raporTipi);

private:
    void prepareQueryPage();

    std::unique_ptr<Ui::RaporGecisForm> m_ui;
    yt::db::Transaction& m_transaction;
    int m_raporTipi;
    yt::db::Dataset* m_qsorgu;
    yt::db::Dataset* m_sorgu5;
    yt::db::Dataset* m_durum;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
};

extern Tfrmraporgecis* frmraporgecis;
