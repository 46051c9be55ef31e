#pragma once

#include "finance/accrualscreens.h"
#include "platform/app/modalwindow.h"
#include "platform/app/nameregistry.h"

#include <memory>

namespace Ui
{
class RaporIhtarnameForm;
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

// "İhtarname Raporları": a warning letter to each member with an accrual totals row, narrowed by the query
// page: RaporTipi 1 the warning "İHTAR İKAZ YAZISI", 2 and 3 the final notice "İHTAR YAZISI"; any other
// kind prints none. "Rapor Al" shows the letters and closes the window. Templates address the letter lines
// as "qihtar" and the first operator row as "qkoop".
class Tfrmraporihtarname : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    Tfrmraporihtarname(yt::db::Transaction& transaction, int raporTipi, QWidget* parent = nullptr);
    ~Tfrmraporihtarname() override;

    void RaporAl();
    yt::report::PreparedReport prepareLetters();
    yt::finance::WarningLetterFields fields() const;

    yt::ui::CommandRegistry& commands() const { return *m_commands; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::RaporIhtarnameForm> m_ui;
    yt::db::Transaction& m_transaction;
    int m_raporTipi;
    yt::db::Dataset* m_lines;
    yt::db::Dataset* m_koop;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    yt::app::RegisteredName m_name;
    bool m_shown = false;
};

extern Tfrmraporihtarname* frmraporihtarname;
