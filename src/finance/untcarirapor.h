#pragma once

#include "finance/firmreport.h"
#include "platform/app/modalwindow.h"
#include "platform/app/nameregistry.h"

#include <memory>

namespace Ui
{
class CariRaporForm;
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

// "Sorgu": the firms narrowed by the query page's fields, shown as the report of RaporTipi (1 the firm detail
// card, 2 the firm list, 3 the list by group, 4 the list by province), then the window closes. The templates
// address the firms as "frmcarirapor.qsorgu".
class Tfrmcarirapor : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    Tfrmcarirapor(yt::db::Transaction& transaction, int raporTipi, QWidget* parent = nullptr);
    ~Tfrmcarirapor() override;

    // "Sorgula": the report in the preview (none when no firm is selected or the kind has none), then the
    // window closes.
    void Sorgula();
    yt::report::PreparedReport prepareReport();
    yt::finance::FirmReportFields fields() const;

    yt::db::Dataset& qsorgu() const { return *m_qsorgu; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::CariRaporForm> m_ui;
    yt::db::Transaction& m_transaction;
    int m_raporTipi;
    yt::db::Dataset* m_qsorgu;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    yt::app::RegisteredName m_name;
    bool m_shown = false;
};

extern Tfrmcarirapor* frmcarirapor;
