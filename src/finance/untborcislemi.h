#pragma once

#include "platform/app/modalwindow.h"
#include "platform/app/nameregistry.h"

#include <QDate>

#include <functional>
#include <memory>

namespace Ui
{
class BorcIslemiForm;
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
} // namespace yt::ui
namespace yt::finance
{
class MemberDebts;
struct InstalmentPlan;
} // namespace yt::finance
namespace yt::report
{
class PreparedReport;
}

// "Borç Giriş İşlemi": the debts (BORC) of one member, typed in the grid with the amount rule (the price,
// or the price times the rate for another currency than "TL"), split into instalments ("Dağıtım"),
// deleted one by one and listed ("Borç Listesi"). The member and its page come from the KART row; the
// debts' rate from the chosen operator's row. Templates address the window as "frmborcislemi".
class Tfrmborcislemi : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    // The window needs a member: create() checks the hand-over key first.
    Tfrmborcislemi(yt::db::Transaction& transaction, int member, const QString& aktifKoopKodu,
                   QWidget* parent = nullptr);
    ~Tfrmborcislemi() override;

    // The window for the member AktifKartSira names; for an unset or non-numeric key, or a key no card
    // holder has, it says so and returns nullptr (no window opens).
    static Tfrmborcislemi* create(yt::db::Transaction& transaction, const QString& aktifKartSira,
                                  const QString& aktifKoopKodu);

    void IlkKayit();
    void OncekiKayit();
    void SonrakiKayit();
    void SonKayit();
    void YeniKayit();
    void Kaydet();
    void Sil();
    // "Dağıtım": the instalment dialog, then its plan booked as the member's debts.
    void Dagitim();
    // "Borç Listesi": the member's debts of defined kinds in the preview.
    void BorcListesi();
    // The list as "Borç Listesi" shows it; empty (no page) when the member has no listed debt.
    yt::report::PreparedReport prepareDebtList();
    // The member's debt total as the grid's footer shows it ("#,###.##").
    QString borcToplami() const;

    // Tests: the instalment dialog's answer instead of the dialog.
    using PlanSource = std::function<bool(yt::finance::InstalmentPlan& plan)>;
    void setPlanSource(PlanSource source) { m_planSource = std::move(source); }

    int member() const { return m_member; }
    yt::db::Dataset& debts() const { return *m_debts; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addCommands();
    void setUpGrid();

    std::unique_ptr<Ui::BorcIslemiForm> m_ui;
    yt::db::Transaction& m_transaction;
    int m_member;
    yt::db::Dataset* m_debts; // child named "IBBORC"
    yt::db::Dataset* m_kinds; // child named "IBTUR"
    std::unique_ptr<yt::finance::MemberDebts> m_steps;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    yt::app::RegisteredName m_name;
    PlanSource m_planSource;
    bool m_shown = false;
};

extern Tfrmborcislemi* frmborcislemi;
