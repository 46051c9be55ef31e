#pragma once

#include "finance/accrualselection.h"
#include "platform/app/modalwindow.h"
#include "platform/app/nameregistry.h"

#include <memory>

namespace Ui
{
class RaporTahakkukForm;
}
namespace yt::db
{
class Dataset;
class Transaction;
} // namespace yt::db
namespace yt::report
{
class PreparedReport;
}
namespace yt::ui
{
class BarManager;
class CommandRegistry;
} // namespace yt::ui

// "Tahakkuk Raporu": the accrual lists of RaporTipi 1 ("BORÇ ALACAK TAHAKKUK LİSTESİ", the statement lines
// member by member with the totals row), 4 ("Tahakkuk Detay Listesi", the lines alone), 2 ("DURUM
// LİSTESİ", the members' totals) and 3 ("BORÇLU ÜYE LİSTESİ", the members that owe), narrowed by the query
// page; shown in the preview, then the window closes. Templates address its query as "qsorgu".
class Tfrmraportahakkuk : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    Tfrmraportahakkuk(yt::db::Transaction& transaction, int raporTipi, QWidget* parent = nullptr);
    ~Tfrmraportahakkuk() override;

    // "Rapor Al": the list in the preview (none when nothing is selected), then the window closes.
    void RaporAl();
    yt::report::PreparedReport prepareReport();
    yt::finance::AccrualSelectionFields fields() const;

    yt::db::Dataset& qsorgu() const { return *m_qsorgu; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::RaporTahakkukForm> m_ui;
    yt::db::Transaction& m_transaction;
    int m_raporTipi;
    yt::db::Dataset* m_qsorgu;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    yt::app::RegisteredName m_name;
    bool m_shown = false;
};

extern Tfrmraportahakkuk* frmraportahakkuk;
