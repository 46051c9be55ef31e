#pragma once

#include "finance/accrualscreens.h"
#include "platform/app/modalwindow.h"
#include "platform/app/nameregistry.h"

#include <memory>

namespace Ui
{
class TahakkukEkraniForm;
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

// "Borç Ödenen Tahakkuk Ekranı": every statement line of the last accrual run with its member, narrowed by
// the search page ("Filtrele") or all of them ("Hepsi"), the sums of each currency ("KASA DURUMU") and three
// lists of the lines shown: Turkish, English and by user. Templates address the lines as "qsorgu" (user by
// user as "qkullanici").
class Tfrmtahakkukekrani : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    explicit Tfrmtahakkukekrani(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmtahakkukekrani() override;

    void Filtrele();
    void Hepsi();
    // The lists of the lines shown: "Tahakkuk Listesi", "Tahakkuk Listesi İngilizce" and "Kullanıcı Adına
    // Göre Liste".
    enum class List { Turkish, English, ByUser };
    void Rapor(List list);
    yt::report::PreparedReport prepareList(List list);

    yt::finance::AccrualScreenFields fields() const;
    const QList<yt::finance::CurrencyTotals>& totals() const { return m_totals; }
    yt::db::Dataset& rows() const { return *m_rows; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showTotals(const yt::finance::AccrualScreenFields& fields);

    std::unique_ptr<Ui::TahakkukEkraniForm> m_ui;
    yt::db::Transaction& m_transaction;
    yt::db::Dataset* m_rows;
    QList<yt::finance::CurrencyTotals> m_totals;
    yt::finance::AccrualScreenFields m_fields; // of the last "Filtrele"
    bool m_filtered = false;                   // the lines shown are filtered (not "Hepsi")
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    yt::app::RegisteredName m_name;
    bool m_shown = false;
};

extern Tfrmtahakkukekrani* frmtahakkukekrani;
