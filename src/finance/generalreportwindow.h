#pragma once

#include "finance/generalreport.h"
#include "platform/app/modalwindow.h"

#include <memory>

namespace Ui
{
class GeneralReportForm;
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

// The report window of general expenses or general incomes ("Sorgu Ekranı"; "Rapor Al", "Vazgeç"): the
// side's rows narrowed by the filters, as the list of RaporTipi 1, the totals by kind of 2 and, for
// expenses, the list by kind of 3; shown in the preview, then the window closes. A kind the side does not
// have shows nothing. Templates read the rows as "qsorgu" and the totals as "toplam".
class GeneralReportWindow : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    ~GeneralReportWindow() override;

    // "Rapor Al": the report in the preview (none when nothing is selected), then the window closes.
    void RaporAl();
    yt::report::PreparedReport prepareReport();
    yt::finance::GeneralFilter filter() const;

    yt::db::Dataset& qsorgu() const { return *m_qsorgu; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

protected:
    GeneralReportWindow(yt::db::Transaction& transaction, yt::finance::GeneralSide side, int raporTipi,
                        const QString& className, QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    QString templatePath() const;
    void fillPickers();

    std::unique_ptr<Ui::GeneralReportForm> m_ui;
    yt::db::Transaction& m_transaction;
    yt::finance::GeneralSide m_side;
    int m_raporTipi;
    yt::db::Dataset* m_qsorgu;
    std::unique_ptr<yt::report::MemoryDataSource> m_totals;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    bool m_shown = false;
};
