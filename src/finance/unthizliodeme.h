#pragma once

#include "platform/app/modalwindow.h"
#include "platform/app/nameregistry.h"

#include <memory>

namespace Ui
{
class HizliOdemeForm;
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
class DefinitionTable;
} // namespace yt::ui

// "Hızlı Aidat Ödeme İşlemi": payments of several members typed into the work table TEMPALACAK, then
// booked at once ("Üyelere Aidat Dağıt") as the members' payments and the banks' movements, all or none;
// the lines stay in the table until their booking succeeds. Choosing a member in the "Üye No" drop-down
// fills its key and name. "Tahsilat Makbuzu Bas" prints the receipts of the current line's member.
// Templates address the window as "frmhizliodeme" and its receipt rows as "frmhizliodeme.IBMAKBUZ".
class Tfrmhizliodeme : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    explicit Tfrmhizliodeme(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmhizliodeme() override;

    // A line after the last: dated and due today, "TL", "Nakit", the next key of the work table.
    void YeniKayit();
    void Kaydet();
    void Sil();
    // Books the lines the window lists, then closes; on a refusal or an error nothing is booked, the lines
    // stay and the list is read again.
    void UyelereAidatDagit();
    // The receipts of the current line's member among the pending lines, printed at once.
    void TahsilatMakbuzuBas();
    yt::report::PreparedReport prepareReceipt();
    // A member chosen in the "Üye No" drop-down: its key, number and name into the line.
    void uyeSecildi(int memberRow);

    yt::db::Dataset& lines() const { return *m_lines; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addCommands();
    void setUpGrid();
    void storeTyped();

    std::unique_ptr<Ui::HizliOdemeForm> m_ui;
    yt::db::Transaction& m_transaction;
    yt::db::Dataset* m_lines;   // child named "IBTEMP"
    yt::db::Dataset* m_members; // child named "IBKART"
    yt::db::Dataset* m_kinds;   // child named "IBTUR"
    yt::db::Dataset* m_banks;   // child named "IBBANKA"
    yt::db::Dataset* m_receipt; // child named "IBMAKBUZ"
    std::unique_ptr<yt::ui::DefinitionTable> m_table;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    yt::app::RegisteredName m_name;
    bool m_shown = false;
};

extern Tfrmhizliodeme* frmhizliodeme;
