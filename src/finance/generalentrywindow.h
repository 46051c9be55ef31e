#pragma once

#include "finance/generalentries.h"
#include "platform/app/modalwindow.h"

#include <memory>

namespace Ui
{
class GeneralEntryForm;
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
class LookupEdit;
} // namespace yt::ui

// The entry window of general expenses or general incomes: the current row on the page ("İşlem Detayı"
// with the kind, invoice, group, firm and bank, "İşlem Fiyat Detayı" with the method, state, price, VAT,
// discount, rate and the amount), the rows in the grid below, and the bar "Ana Menü" with the moves,
// "Yeni Kayıt", "Kaydet", "Sil", the sub-menu of receipts and lists, and "Çıkış". The small buttons beside
// the kind, group, firm and bank open their definition windows and read their lists again afterwards. The
// general expense and general income windows are its two sides.
class GeneralEntryWindow : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    ~GeneralEntryWindow() override;

    void YeniKayit();
    void Kaydet();
    void Sil();
    // "Tahsilat Makbuzu (1 li)" and "(2 li)": the receipt of the current stored row in the preview.
    void TahsilatMakbuzu(int copies);
    yt::report::PreparedReport prepareReceipt(int copies);
    // A list of the sub-menu: the side's report window with the kind.
    void openReport(int raporTipi);

    // A row chosen in a drop-down: the kind (its code), a firm (its title and key) or a bank (its number,
    // name and the method "Banka"); then the focus moves on.
    void turSecildi(int kindRow);
    void firmaSecildi(int firmRow);
    void bankaSecildi(int bankRow);
    // The small buttons: the payment kinds, the side's groups, the firm card, the banks.
    void TurTanim();
    void GrupTanim();
    void FirmaKarti();
    void BankaKarti();

    // The footer of the expense grid: the sum of "Tutar".
    QString tutarToplami() const;

    yt::finance::GeneralSide side() const { return m_side; }
    yt::finance::GeneralEntries& steps() const { return *m_steps; }
    yt::db::Dataset& rows() const { return *m_rows; }
    yt::db::Dataset& firms() const { return *m_firms; }
    yt::db::Dataset& banks() const { return *m_banks; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

protected:
    GeneralEntryWindow(yt::db::Transaction& transaction, yt::finance::GeneralSide side,
                       const QString& className, const QString& aktifKoopKodu,
                       const QString& kullaniciAdSoyad, QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    void addCommands(const QString& className);
    void setUpPage();
    void setUpGrid();
    void fillGroups();
    void showRow();
    void runWindow(QDialog* window);

    std::unique_ptr<Ui::GeneralEntryForm> m_ui;
    yt::db::Transaction& m_transaction;
    yt::finance::GeneralSide m_side;
    yt::db::Dataset* m_rows;  // child named "IBGENEL"
    yt::db::Dataset* m_kinds; // child named "IBTUR"
    yt::db::Dataset* m_firms; // child named "IBCARI"
    yt::db::Dataset* m_banks; // child named "IBBANKA"
    std::unique_ptr<yt::finance::GeneralEntries> m_steps;
    std::unique_ptr<yt::ui::DefinitionTable> m_table;
    yt::ui::LookupEdit* m_kindPicker = nullptr;
    yt::ui::LookupEdit* m_firmPicker = nullptr;
    yt::ui::LookupEdit* m_bankPicker = nullptr;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars = nullptr;
    bool m_shown = false;
};
