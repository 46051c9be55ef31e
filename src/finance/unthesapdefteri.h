#pragma once

#include "finance/cashbook.h"
#include "platform/app/modalwindow.h"
#include "platform/app/nameregistry.h"

#include <memory>

namespace Ui
{
class HesapDefteriForm;
}
namespace yt::db
{
class Transaction;
}
namespace yt::report
{
class PreparedReport;
}
namespace yt::ui
{
class BarManager;
class CommandRegistry;
} // namespace yt::ui

// "Gelir Gider Kasa Defteri": the dues and late interest paid, the general expenses and the general income of
// the search page's period, each per payment kind, with the cash that remains; shown in the preview, then the
// window closes. The template reads the three parts as "qaidat", "qgider" and "qgelir".
class Tfrmhesapdefteri : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    explicit Tfrmhesapdefteri(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmhesapdefteri() override;

    // "Kasa Defteri Oluştur"
    void KasaDefteriOlustur();
    // The report as "Kasa Defteri Oluştur" shows it; no page when all three parts are empty.
    yt::report::PreparedReport prepareReport();
    yt::finance::CashBookFilter filter() const;

    yt::ui::CommandRegistry& commands() const { return *m_commands; }

    // The entries of "Ödeme Tipi".
    static QStringList paymentTypes();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::HesapDefteriForm> m_ui;
    yt::db::Transaction& m_transaction;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    yt::app::RegisteredName m_name;
    bool m_shown = false;
};

extern Tfrmhesapdefteri* frmhesapdefteri;
