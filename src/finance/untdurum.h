#pragma once

#include "finance/accrualscreens.h"
#include "platform/app/modalwindow.h"
#include "platform/app/nameregistry.h"

#include <memory>

namespace Ui
{
class DurumForm;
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
class LookupEdit;
} // namespace yt::ui

// "Borç Ödenen Durum Ekranı": every member's accrual totals (debts, payments, interest, balance), narrowed
// by the search page ("Filtrele") or all of them ("Hepsi"), and six lists under "Raporlar": the statement
// of debts and payments (Turkish and English), the members that owe, and those under enforcement, sued or
// warned. Templates address the rows as "qsorgu".
class Tfrmdurum : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    explicit Tfrmdurum(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmdurum() override;

    void Filtrele();
    void Hepsi();
    // A list of "Raporlar": the grid reloaded with the list's rows, then its report in the preview.
    void Rapor(yt::finance::StatusList list, bool english = false);
    yt::report::PreparedReport prepareList(yt::finance::StatusList list, bool english = false);

    yt::finance::StatusScreenFields fields() const;
    yt::db::Dataset& rows() const { return *m_rows; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }
    yt::ui::LookupEdit* memberPicker() const { return m_picker; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void memberChosen(int listRow);

    std::unique_ptr<Ui::DurumForm> m_ui;
    yt::db::Transaction& m_transaction;
    yt::db::Dataset* m_rows;
    yt::db::Dataset* m_members;
    yt::ui::LookupEdit* m_picker;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    yt::app::RegisteredName m_name;
    bool m_shown = false;
};

extern Tfrmdurum* frmdurum;
