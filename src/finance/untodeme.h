#pragma once

#include "platform/app/modalwindow.h"
#include "platform/app/nameregistry.h"

#include <functional>
#include <memory>
#include <optional>

namespace Ui
{
class OdemeForm;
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
namespace yt::finance
{
class MemberPayments;
struct InstalmentPlan;
} // namespace yt::finance
namespace yt::report
{
class PreparedReport;
}

// What the payment window needs of the program around it: the chosen operator and the login name, and
// the windows it opens by their class name (the receipt window, the accrual receipt) after storing the
// hand-over fields RaporTipi and MakbuzKartId.
struct OdemeContext {
    QString aktifKoopKodu;
    QString kullaniciKodu;
    std::function<void(std::optional<int> raporTipi, int makbuzKartId)> handOver;
    std::function<bool(const QString& window)> hasWindow;
    std::function<void(const QString& window)> openWindow;
};

// "Ödeme Giriş İşlemi": the payments (ODEME) of one member, typed in the grid with the amount rule,
// numbered as receipts, sent to a bank once ("Bankaya Gönderildi"), split into instalments ("Dağıtım"),
// deleted one by one and printed as receipts in eleven layouts ("Makbuz Bas"). The member and its page
// come from the KART row; the payments' rate and the receipts' operator from the chosen operator's row.
// Templates address the window as "frmodeme".
class Tfrmodeme : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    // The window needs a member: create() checks the hand-over key first.
    Tfrmodeme(yt::db::Transaction& transaction, int member, OdemeContext context, QWidget* parent = nullptr);
    ~Tfrmodeme() override;

    // The window for the member AktifKartSira names; for an unset or non-numeric key, or a key no card
    // holder has, it says so and returns nullptr (no window opens).
    static Tfrmodeme* create(yt::db::Transaction& transaction, const QString& aktifKartSira,
                             OdemeContext context);

    // The receipts the window prints itself, each a template of its own.
    enum class Receipt { BirLi, IkiLiOzel2, UcLu, Ozel, Ingilizce1, Ingilizce2 };

    void YeniKayit();
    void Kaydet();
    void Sil();
    // The button of "Makbuz No": the next receipt number into the current payment.
    void MakbuzNoVer();
    // The button of "Bankaya Gönderildi": the current payment sent to its bank.
    void BankayaGonder();
    // A bank chosen in the "Banka No" drop-down: its number into the payment, on to "Bankaya Gönderildi";
    // a number longer than the payment's column is refused.
    void bankaSecildi(int bankRow);
    // "Borçlar": the member's debt window, at the top-left corner of the screen.
    void Borclar();
    // "Dağıtım": the instalment dialog, then its plan booked as the member's payments.
    void Dagitim();
    // A direct receipt of the current payment: stored first, printed at once (no page when it has no
    // defined kind).
    void MakbuzBas(Receipt receipt);
    yt::report::PreparedReport prepareReceipt(Receipt receipt);
    // A receipt of the receipt window (RaporTipi 1 to 4) for the current payment's member.
    void MakbuzPenceresi(int raporTipi);
    // "Tahakkuk Makbuzu": the accrual receipt of the current payment's member.
    void TahakkukMakbuzu();
    // The payment total as the grid's footer shows it ("#,###.##").
    QString odemeToplami() const;

    // Tests: the instalment dialog's answer instead of the dialog.
    using PlanSource = std::function<bool(yt::finance::InstalmentPlan& plan)>;
    void setPlanSource(PlanSource source) { m_planSource = std::move(source); }

    int member() const { return m_member; }
    yt::db::Dataset& payments() const { return *m_payments; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addCommands();
    void setUpGrid();
    void updateWindowCommands();
    int currentMember() const;

    std::unique_ptr<Ui::OdemeForm> m_ui;
    yt::db::Transaction& m_transaction;
    int m_member;
    OdemeContext m_context;
    yt::db::Dataset* m_payments; // child named "IBODEME"
    yt::db::Dataset* m_kinds;    // child named "IBTUR"
    yt::db::Dataset* m_banks;    // child named "IBBANKA"
    yt::db::Dataset* m_koop;     // child named "IBKOOP": the chosen operator's row
    yt::db::Dataset* m_receipt;  // child named "IBMAKBUZ": the payment a receipt prints
    std::unique_ptr<yt::finance::MemberPayments> m_steps;
    std::unique_ptr<yt::ui::DefinitionTable> m_table;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    yt::app::RegisteredName m_name;
    PlanSource m_planSource;
    bool m_shown = false;
};

extern Tfrmodeme* frmodeme;
