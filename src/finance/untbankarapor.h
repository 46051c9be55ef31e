#pragma once

#include "finance/bankreport.h"
#include "platform/app/modalwindow.h"
#include "platform/app/nameregistry.h"

#include <memory>

namespace Ui
{
class BankaRaporForm;
}
namespace yt::db
{
class Dataset;
class Transaction;
} // namespace yt::db
namespace yt::report
{
class MemoryDataSource;
class PreparedReport;
} // namespace yt::report
namespace yt::ui
{
class BarManager;
class CommandRegistry;
} // namespace yt::ui

// "Banka Raporları": the movements of the banks narrowed by the query page, as the report of RaporTipi
// 1 ("HAREKET LİSTESİ"), 2 ("BANKALARIN LİSTESİ"), 3 (the movements member by member), 4 ("BANKA DETAY
// HAREKET LİSTESİ") or 5 (each bank's in, out and balance); shown in the preview, then the window
// closes. Templates address the window as "frmbankarapor", its query as "frmbankarapor.qsorgu" and the
// balances of kind 5 as "frmbankarapor.bakiye".
class Tfrmbankarapor : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    Tfrmbankarapor(yt::db::Transaction& transaction, int raporTipi, QWidget* parent = nullptr);
    ~Tfrmbankarapor() override;

    // "Rapor Al": the report in the preview (none when nothing is selected), then the window closes.
    void RaporAl();
    yt::report::PreparedReport prepareReport();
    yt::finance::BankReportFields fields() const;

    yt::db::Dataset& qsorgu() const { return *m_qsorgu; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillPickers();
    void sumBalances();

    std::unique_ptr<Ui::BankaRaporForm> m_ui;
    yt::db::Transaction& m_transaction;
    int m_raporTipi;
    yt::db::Dataset* m_qsorgu;
    std::unique_ptr<yt::report::MemoryDataSource> m_balances;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    yt::app::RegisteredName m_name;
    bool m_shown = false;
};

extern Tfrmbankarapor* frmbankarapor;
