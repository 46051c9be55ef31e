#pragma once

#include "finance/bankmovements.h"
#include "platform/app/modalwindow.h"
#include "platform/app/nameregistry.h"

#include <functional>
#include <memory>

namespace Ui
{
class BankaForm;
}
namespace yt::db
{
class Dataset;
class Transaction;
} // namespace yt::db
namespace yt::ui
{
class BarManager;
class CommandRegistry;
class DefinitionTable;
} // namespace yt::ui

// "Banka İşlemleri": the bank accounts (BANKA) on their card, with the in, out and balance of the current
// bank summed over its movements. "Para Yatırma" and "Para Çekme" hand the direction and the bank's
// number over and open the bank's movements of that direction. Saving and deleting make no commit: the
// rows last with the next commit of the shared transaction. Templates address the window as "frmbanka".
class Tfrmbanka : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    // The direction ("Giriş" or "Çıkış") and the bank's number, into IslemAd and AktifBankaNo.
    using HandOver = std::function<void(const QString& islemAd, const QString& bankaNo)>;

    Tfrmbanka(yt::db::Transaction& transaction, HandOver handOver = {}, QWidget* parent = nullptr);
    ~Tfrmbanka() override;

    void YeniKayit();
    void Kaydet();
    void Sil();
    void ParaYatirma();
    void ParaCekme();

    // The figures of the current bank as the boxes show them.
    const yt::finance::BankFigures& figures() const { return m_figures; }
    QString borcToplam() const;
    QString alacakToplam() const;
    QString kalan() const;

    yt::db::Dataset& banks() const { return *m_banks; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addCommands();
    void bankChanged();
    void openMovements(bool incoming);

    std::unique_ptr<Ui::BankaForm> m_ui;
    yt::db::Transaction& m_transaction;
    HandOver m_handOver;
    yt::db::Dataset* m_banks; // child named "IBBANKA"
    std::unique_ptr<yt::ui::DefinitionTable> m_table;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    yt::app::RegisteredName m_name;
    yt::finance::BankFigures m_figures;
    bool m_shown = false;
};

extern Tfrmbanka* frmbanka;
