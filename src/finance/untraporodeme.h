#pragma once

#include "finance/paymentreport.h"
#include "platform/app/modalwindow.h"
#include "platform/app/nameregistry.h"

#include <memory>

namespace Ui
{
class RaporOdemeForm;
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

// "Aidat Gelirler Raporu": the members' payments narrowed by the query page as "ÜYE ÖDEME LİSTESİ"
// (RaporTipi 1 and 2 alike) with their total; shown in the preview, then the window closes. Templates
// address the window as "frmraporodeme", its query as "frmraporodeme.qsorgu" and the chosen operator's
// row as "frmraporodeme.IBKOOP".
class Tfrmraporodeme : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    Tfrmraporodeme(yt::db::Transaction& transaction, int raporTipi, const QString& aktifKoopKodu,
                   QWidget* parent = nullptr);
    ~Tfrmraporodeme() override;

    // "Rapor Al": the list in the preview (none when nothing is selected or the kind has none), then the
    // window closes.
    void RaporAl();
    yt::report::PreparedReport prepareReport();
    yt::finance::PaymentListFields fields() const;

    yt::db::Dataset& qsorgu() const { return *m_qsorgu; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::RaporOdemeForm> m_ui;
    yt::db::Transaction& m_transaction;
    int m_raporTipi;
    yt::db::Dataset* m_qsorgu;
    yt::db::Dataset* m_koop; // child named "IBKOOP"
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    yt::app::RegisteredName m_name;
    bool m_shown = false;
};

extern Tfrmraporodeme* frmraporodeme;
