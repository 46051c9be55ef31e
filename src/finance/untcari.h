#pragma once

#include "finance/firmaccounts.h"
#include "platform/app/modalwindow.h"
#include "platform/app/nameregistry.h"

#include <memory>

namespace Ui
{
class CariForm;
}
namespace yt::db
{
class Dataset;
class Transaction;
} // namespace yt::db
namespace yt::finance
{
class PictureMenu;
}
namespace yt::report
{
class PreparedReport;
}
namespace yt::ui
{
class BarManager;
class CommandRegistry;
class DatasetBinding;
} // namespace yt::ui

// "Firma Kart Tanımı": the firms (CARI) the business owes money to, each with its debts ("Firma Borçları",
// the invoices of CARIKART), its paid expenses ("Firma Ödemeleri", read-only) and the boxes "Toplam Borç",
// "Toplam Ödenen" and "Kalan"; the debt-paid list of all firms and the statement of the current one; the
// firm search and, on no bar, the firm list reports and the firm groups. Every save and delete commits
// (retaining) the shared transaction. Templates address the window as "frmcari".
class Tfrmcari : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    explicit Tfrmcari(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmcari() override;

    void IlkKayit();
    void OncekiKayit();
    void SonrakiKayit();
    void SonKayit();
    void YeniKayit();
    void FirmaArama();
    void Kaydet();
    void Sil();
    // The debts page.
    void BorcYeni();
    void BorcKaydet();
    void BorcSil();
    // A payment-kind name chosen in the debt's "Ödeme Adı" list.
    void OdemeAdiSecildi(int kindRow);
    // "Firma Borç Ödenen Listesi" and "Firma Cari Hesap Ekstresi".
    void FirmaBorcOdenenListesi();
    void FirmaCariHesapEkstresi();
    yt::report::PreparedReport prepareStatusList();
    yt::report::PreparedReport prepareStatement();
    // The firm list reports (Tfrmcarirapor of the kind) and the firm groups (Tfrmcarigrup).
    void CariRaporu(int raporTipi);
    void CariGrupTanim();

    // The current firm's figures as the boxes show them.
    yt::finance::FirmAccounts::Totals totals() const { return m_totals; }
    QString shownTotal(const QString& box) const;

    // Tests: what "Firma Arama" asks instead of the firm search window.
    using Search = std::function<double(double currentKey)>;
    void setSearch(Search search) { m_search = std::move(search); }

    yt::db::Dataset& firms() const { return *m_firms; }
    yt::db::Dataset& debts() const { return *m_debts; }
    yt::db::Dataset& payments() const { return *m_payments; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }
    yt::finance::PictureMenu& picture() const { return *m_picture; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addCommands();
    void setUpGrids();
    // The current firm's debts, paid expenses and boxes, read again.
    void showFirm();
    void showTotals();
    double currentKey() const;
    bool hasStoredFirm() const;
    // Posts the firm when it holds code and title; otherwise says so. Whether it was stored.
    bool storeFirm();

    std::unique_ptr<Ui::CariForm> m_ui;
    yt::db::Transaction& m_transaction;
    yt::db::Dataset* m_firms;    // "IBCARI"
    yt::db::Dataset* m_debts;    // "IBCARIKART"
    yt::db::Dataset* m_payments; // "IBODEMELER"
    yt::db::Dataset* m_kinds;    // "IBTUR"
    yt::ui::DatasetBinding* m_binding;
    yt::finance::PictureMenu* m_picture;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    yt::ui::BarManager* m_debtBars;
    yt::app::RegisteredName m_name;
    yt::finance::FirmAccounts::Totals m_totals;
    double m_shownFirm = -1;
    Search m_search;
    bool m_shown = false;
};

extern Tfrmcari* frmcari;
