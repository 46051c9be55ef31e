#pragma once

#include "finance/debtreport.h"
#include "platform/app/modalwindow.h"
#include "platform/app/nameregistry.h"

#include <memory>

namespace Ui
{
class RaporBorcForm;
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

// "Giderlerin Girişleri Raporu": the members' debts narrowed by the query page's fields, as the list of
// RaporTipi 1 ("ÜYE BORC LİSTESİ") or member by member with each member's total (RaporTipi 2); shown in
// the preview, then the window closes. The templates address the window as "frmraporborc" and its query
// as "frmraporborc.qsorgu".
class Tfrmraporborc : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    Tfrmraporborc(yt::db::Transaction& transaction, int raporTipi, QWidget* parent = nullptr);
    ~Tfrmraporborc() override;

    // "Rapor Al": the report in the preview (none when nothing is selected or the kind has none), then
    // the window closes.
    void RaporAl();
    // The report as "Rapor Al" shows it; no page when the selection is empty or the kind has no report.
    yt::report::PreparedReport prepareReport();
    yt::finance::DebtReportFields fields() const;

    yt::db::Dataset& qsorgu() const { return *m_qsorgu; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillPickers();

    std::unique_ptr<Ui::RaporBorcForm> m_ui;
    yt::db::Transaction& m_transaction;
    int m_raporTipi;
    yt::db::Dataset* m_qsorgu;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    yt::app::RegisteredName m_name;
    bool m_shown = false;
};

extern Tfrmraporborc* frmraporborc;
