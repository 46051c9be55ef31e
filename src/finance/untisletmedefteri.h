#pragma once

#include "finance/businessledger.h"
#include "platform/app/modalwindow.h"
#include "platform/app/nameregistry.h"

#include <memory>

namespace Ui
{
class IsletmeDefteriForm;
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

// "İşletme Defteri Hazırla": the operator's income-and-expense book for the period of "İşlem Tarihi". The
// business ledger first rebuilds every card holder's statement up to the period's end through the accrual;
// the detailed ledger and the balance book print the statements as the last accrual left them. Each print
// closes the window after its preview. Templates address the window's lists as "qgider", "qgelir",
// "qodeme", "qaidat" and the chosen operator's row as "qkoop".
class Tfrmisletmedefteri : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    Tfrmisletmedefteri(yt::db::Transaction& transaction, QString aktifKoopKodu, QWidget* parent = nullptr);
    ~Tfrmisletmedefteri() override;

    enum class Print { Ledger, Detailed, Balance };

    void IsletmeDefteriYazdir();
    void DetayliIsletmeDefteriYazdir();
    void BilancoDefteriYazdir();

    // The report a print shows (the business ledger rebuilds the statements first); no page when there is
    // nothing to print. Refuses (FinanceError) a period whose dates are no dates, before anything changes.
    yt::report::PreparedReport prepare(Print print);

    yt::finance::LedgerPeriod period() const;
    void setPeriod(const yt::finance::LedgerPeriod& period);
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void print(Print print);

    std::unique_ptr<Ui::IsletmeDefteriForm> m_ui;
    yt::db::Transaction& m_transaction;
    QString m_operator;
    yt::db::Dataset* m_koop;     // child named "qkoop"
    yt::db::Dataset* m_expenses; // "qgider"
    yt::db::Dataset* m_income;   // "qgelir"
    yt::db::Dataset* m_payments; // "qodeme"
    yt::db::Dataset* m_dues;     // "qaidat"
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    yt::app::RegisteredName m_name;
    bool m_shown = false;
};

extern Tfrmisletmedefteri* frmisletmedefteri;
