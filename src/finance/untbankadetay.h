#pragma once

#include "platform/app/modalwindow.h"
#include "platform/app/nameregistry.h"

#include <memory>

namespace Ui
{
class BankaDetayForm;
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

// "Banka Hareketleri": the bank movements (BANKAHAREKET) of one direction, IslemAd "Giriş" (money paid
// in, "Yatırılan Tutar") or any other ("Çekilen Tutar"), typed in the grid. Opened for one bank (from
// the bank card) it shows that bank above the grid, lists its movements only and gives new ones its
// number. Saving and deleting make no commit. Templates address the window as "frmbankadetay".
class Tfrmbankadetay : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    Tfrmbankadetay(yt::db::Transaction& transaction, const QString& islemAd, const QString& bankaNo = {},
                   QWidget* parent = nullptr);
    ~Tfrmbankadetay() override;

    // A movement after the last: today, the window's direction, "TL", "GENEL ÖDEME" (and the bank).
    void YeniKayit();
    void Kaydet();
    void Sil();
    // A bank chosen in the "Banka No" drop-down: its number into the movement, on to "Ödeme Adı".
    void bankaSecildi(int bankRow);

    bool incoming() const { return m_incoming; }
    QString amountField() const;
    yt::db::Dataset& movements() const { return *m_movements; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addCommands();
    void setUpGrid();
    void showBank();

    std::unique_ptr<Ui::BankaDetayForm> m_ui;
    yt::db::Transaction& m_transaction;
    QString m_islemAd;
    QString m_bankaNo;
    bool m_incoming;
    yt::db::Dataset* m_movements; // child named "IBHAREKET"
    yt::db::Dataset* m_banks;     // child named "IBBANKA"
    yt::db::Dataset* m_kinds;     // child named "IBTUR"
    std::unique_ptr<yt::ui::DefinitionTable> m_table;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    yt::app::RegisteredName m_name;
    bool m_shown = false;
};

extern Tfrmbankadetay* frmbankadetay;
