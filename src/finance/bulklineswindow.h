#pragma once

#include "finance/bulkbooking.h"
#include "finance/worklines.h"
#include "platform/app/modalwindow.h"

#include <functional>
#include <memory>

namespace Ui
{
class BulkLinesForm;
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
struct InstalmentPlan;
}

// The pending lines of a bulk booking typed in a grid, the card holders they are booked for ("Üye
// Seçimi": the bulk filter fields) and the bar "Ana Menü": the moves, "Yeni Kayıt", "Kaydet", "Sil",
// "Gönder" (books every line for every selected card holder, all or nothing, after saying how many and
// how much), "Dağıtım" (pending lines from an instalment plan) and "Çıkış". The window sees and removes
// only its own lines of the shared work table; closing it removes those that are left. Line editing makes
// no commit. The bulk charge and bulk payment windows are its two kinds.
class BulkLinesWindow : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    using Kind = yt::finance::BulkBooking::Kind;
    // Stores the member selection back into the bulk filter fields whenever the operator changes it.
    using SelectionStore = std::function<void(const yt::finance::BulkSelection& selection)>;

    ~BulkLinesWindow() override;

    void YeniKayit();
    void Kaydet();
    void Sil();
    // "Gönder": the question with the number of members and the total, then the booking; the window
    // closes after it. A booking that fails books nothing and keeps the lines.
    void Gonder();
    // "Dağıtım": the instalment dialog, then one pending line per instalment, all or none.
    void Dagitim();
    // The bank that the bulk payment's instalment lines name (the hand-over field AktifBankaNo); none
    // when empty. The bulk charge's lines name no bank.
    void setDistributionBank(const QString& bank) { m_distributionBank = bank.trimmed(); }

    yt::finance::BulkSelection selection() const;
    void setSelection(const yt::finance::BulkSelection& selection);

    // Tests: the instalment dialog's answer instead of the dialog.
    using PlanSource = std::function<bool(yt::finance::InstalmentPlan& plan)>;
    void setPlanSource(PlanSource source) { m_planSource = std::move(source); }

    Kind kind() const { return m_kind; }
    const yt::finance::WorkLines& workLines() const { return m_work; }
    yt::db::Dataset& lines() const { return *m_lines; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

    void done(int result) override;

protected:
    BulkLinesWindow(yt::db::Transaction& transaction, Kind kind, const QString& className,
                    QString operatorCode, const yt::finance::BulkSelection& selection, SelectionStore store,
                    QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    void addCommands(const QString& className);
    void setUpGrid();
    void fillPickers();
    void postPending();

    std::unique_ptr<Ui::BulkLinesForm> m_ui;
    yt::db::Transaction& m_transaction;
    Kind m_kind;
    QString m_operator;
    SelectionStore m_store;
    yt::finance::WorkLines m_work;
    yt::db::Dataset* m_lines; // child named "IBTEMP"
    yt::db::Dataset* m_kinds; // child named "IBTUR"
    std::unique_ptr<yt::ui::DefinitionTable> m_table;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars = nullptr;
    PlanSource m_planSource;
    QString m_distributionBank;
    bool m_shown = false;
};
