#pragma once

#include "passage/balancefields.h"
#include "platform/app/modalwindow.h"
#include "platform/sys/pathmapper.h"

#include <functional>
#include <memory>

namespace Ui
{
class PerHareketForm;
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
class DatasetBinding;
class DefinitionTable;
} // namespace yt::ui

// What the main window hands the manual passage entry (the data module's fields).
struct PerHareketHandOver {
    QString islemAd; // dm->IslemAd: ISLEMAD of a new row
    // The settings record's columns (dm->IBKOOP): DOGYER, FAX.
    std::function<QString(const QString& column)> setting;
    // The card search: the chosen card holder's KART.SIRA, 0 for none (start key 0).
    std::function<double(int startKey)> kartAra;
    // "Sms Gönder": stores the name, the mode -1 and the telephone number in the data module's Sms fields
    // and opens the single-SMS window. Without it the command stays disabled.
    std::function<void(const QString& tel, const QString& ad)> smsGonder;
};

// "Personel Hareket Giriş İşlemi": passages entered by hand. The rows are the whole ISLEM table, newest
// first; "Yeni" starts an entry of today, "Ekle" puts a card holder into it, leaving "İşlem Tipi" sets the
// row's times, and "Kaydet" decides the row with the manual entry's rules, stores it and commits with
// retaining. No gate, no ticket. The current row's card holder is shown with photo, credits and money.
class Tfrmperhareket : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    Tfrmperhareket(yt::db::Transaction& transaction, const yt::sys::PathMapper& paths,
                   PerHareketHandOver handOver, QWidget* parent = nullptr);
    ~Tfrmperhareket() override;

    void Yeni();
    void Ekle();
    void Kaydet();
    void Sil();
    void Arama();
    void SmsGonder();
    // Leaving "İşlem Tipi".
    void IslemTipiExit();

    yt::db::Dataset& rows() const { return *m_rows; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addCommands();
    void setUpGrid();
    void setUpForm();
    void fillCompanies();
    // Row change: the card holder's name, photo, money and credits.
    void showCardHolder();
    void showPhoto(const QString& number);
    // Hands over the date and time boxes being typed in; false (with a message) when one holds no valid
    // value.
    bool takeTypedDatesAndTimes();

    std::unique_ptr<Ui::PerHareketForm> m_ui;
    yt::db::Transaction& m_transaction;
    yt::sys::PathMapper m_paths;
    PerHareketHandOver m_handOver;
    std::unique_ptr<yt::db::Dataset> m_rows;
    std::unique_ptr<yt::ui::DefinitionTable> m_table;
    yt::ui::DatasetBinding* m_binding;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
};

extern Tfrmperhareket* frmperhareket;
