#pragma once

#include "finance/accrualscreens.h"
#include "platform/app/modalwindow.h"
#include "platform/app/nameregistry.h"

#include <memory>

namespace Ui
{
class AyForm;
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

// "Aylara Göre Durum Ekranı": the statement lines' debts, payments and interest summed by month, payment
// kind and line kind, narrowed by the search page ("Filtrele"; "Hepsi" the same for the chosen operator's
// members), and listed ("Rapor", "AYLARA GÖRE BORÇ ÖDEME RAPORU"). Templates address the sums as "qsorgu".
class Tfrmay : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    Tfrmay(yt::db::Transaction& transaction, const QString& aktifKoopKodu, QWidget* parent = nullptr);
    ~Tfrmay() override;

    void Filtrele();
    void Hepsi();
    void Rapor();
    yt::report::PreparedReport prepareReport();
    yt::finance::MonthlyFields fields() const;

    yt::db::Dataset& rows() const { return *m_rows; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::AyForm> m_ui;
    yt::db::Transaction& m_transaction;
    QString m_operator;
    yt::db::Dataset* m_rows;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    yt::app::RegisteredName m_name;
    bool m_shown = false;
};

extern Tfrmay* frmay;
