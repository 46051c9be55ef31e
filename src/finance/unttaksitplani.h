#pragma once

#include "finance/debtrules.h"
#include "platform/app/modalwindow.h"

#include <memory>

namespace Ui
{
class TaksitPlaniForm;
}
namespace yt::db
{
class Dataset;
class Transaction;
} // namespace yt::db
namespace yt::ui
{
class LookupEdit;
}

// "Borç Dağıtım": the instalment plan of the member debt window. It takes what the Taksit hand-over
// fields hold (the amount, the count, the first due date and the month and day steps, the kind, payment
// type, currency, rate and text) and checks it whole; "Dağıt" accepts the window only with a plan that can
// be booked, otherwise it says what is wrong and stays open.
class Tfrmtaksitplani : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    Tfrmtaksitplani(yt::db::Transaction& transaction, QDate today, QWidget* parent = nullptr);
    ~Tfrmtaksitplani() override;

    // Shows the dialog over `parent`; true with the accepted plan in `plan`, false when it was closed
    // without one.
    static bool ask(yt::db::Transaction& transaction, QWidget* parent, yt::finance::InstalmentPlan& plan);

    // "Dağıt": reads and checks the plan; accepts the window when it can be booked.
    void Dagit();
    // The plan as typed; throws FinanceError with the operator's message when it cannot be booked.
    yt::finance::InstalmentPlan plan() const;
    // The plan accepted by "Dağıt".
    const yt::finance::InstalmentPlan& acceptedPlan() const { return m_accepted; }

    yt::ui::LookupEdit* kindPicker() const { return m_kindPicker; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TaksitPlaniForm> m_ui;
    yt::db::Dataset* m_kinds;
    yt::ui::LookupEdit* m_kindPicker;
    yt::finance::InstalmentPlan m_accepted;
};
