#pragma once

#include "finance/paymentreport.h"
#include "platform/app/modalwindow.h"
#include "platform/app/nameregistry.h"

#include <memory>

namespace Ui
{
class RaporMakbuzForm;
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

// "Makbuz Basımı": receipts of the members' payments that the query page selects, in the layout of
// RaporTipi: 1 "ÖDEME MAKBUZU" three on a page, 2 the same two on a page, 3 one collective receipt per
// member, 4 a receipt titled with the kind. Opened for the member of MakbuzKartId (both "Üye No" pickers
// start on it); "Rapor Al" prints at once and closes the window. The receipts are signed by the login
// name, else by the chosen operator's ADI_SOYADI. Templates address the window as "frmrapormakbuz", its
// query as "frmrapormakbuz.qsorgu" and the operator row as "frmrapormakbuz.IBKOOP".
class Tfrmrapormakbuz : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    Tfrmrapormakbuz(yt::db::Transaction& transaction, int raporTipi, int makbuzKartId,
                    const QString& aktifKoopKodu, const QString& kullaniciKodu, QWidget* parent = nullptr);
    ~Tfrmrapormakbuz() override;

    // "Rapor Al": the receipts printed (none when nothing is selected or the layout has none), then the
    // window closes.
    void RaporAl();
    yt::report::PreparedReport prepareReport();
    yt::finance::ReceiptFields fields() const;

    yt::db::Dataset& qsorgu() const { return *m_qsorgu; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillPickers();

    std::unique_ptr<Ui::RaporMakbuzForm> m_ui;
    yt::db::Transaction& m_transaction;
    int m_raporTipi;
    int m_makbuzKartId;
    QString m_kullaniciKodu;
    yt::db::Dataset* m_qsorgu;
    yt::db::Dataset* m_koop; // child named "IBKOOP"
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    yt::app::RegisteredName m_name;
    bool m_shown = false;
};

extern Tfrmrapormakbuz* frmrapormakbuz;
