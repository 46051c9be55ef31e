#pragma once

#include "finance/generalreport.h"
#include "platform/app/modalwindow.h"

#include <memory>

namespace Ui
{
class GeneralScreenForm;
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

// The screen of general expenses or general incomes: the side's rows of defined kinds in the grid (all of
// them when it opens), "Filtrele" narrowing them by the payment date, the kind's name, the group and the
// user, "Hepsi" showing all again, "Rapor" printing the rows of the date, kind and group filters, "Çıkış".
// Templates read the printed rows as "qrapor".
class GeneralScreenWindow : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    ~GeneralScreenWindow() override;

    void Filtrele();
    void Hepsi();
    void Rapor();
    yt::report::PreparedReport prepareReport();
    yt::finance::GeneralFilter filter() const;

    yt::db::Dataset& rows() const { return *m_rows; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

protected:
    GeneralScreenWindow(yt::db::Transaction& transaction, yt::finance::GeneralSide side,
                        const QString& className, QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    void showRows(yt::db::Dataset& rows, const yt::finance::GeneralFilter& filter);
    void fillPickers();

    std::unique_ptr<Ui::GeneralScreenForm> m_ui;
    yt::db::Transaction& m_transaction;
    yt::finance::GeneralSide m_side;
    yt::db::Dataset* m_rows;   // child named "qsorgu"
    yt::db::Dataset* m_report; // child named "qrapor"
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    bool m_shown = false;
};
