#pragma once

#include "platform/ui/definitionwindow.h"

#include <memory>

namespace Ui
{
class TurTanimForm;
}
namespace yt::ui
{
class LookupEdit;
}

// "Ödeme Tür Tanımları": the payment kinds (TURTANIM) with the account of the chart each is booked to,
// copied from the chart by a double-click in the account list; "Hesapları Aktar" replaces the chart by the
// built-in one. Saved silently; every showing starts a new kind. A code that another kind holds is
// refused whenever the kind is stored.
class Tfrmturtanim : public yt::ui::DefinitionWindow
{
    Q_OBJECT
public:
    explicit Tfrmturtanim(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmturtanim() override;

    // "Hesapları Aktar" (asks first: the accounts typed by hand are lost).
    void HesaplariAktar();
    // A double-click on an account of the drop-down: its code and name go into the current kind.
    void hesapSecildi(int accountRow);

    yt::db::Dataset& accounts() const { return *m_accounts; }
    yt::ui::LookupEdit* accountPicker() const { return m_accountPicker; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    Tfrmturtanim(yt::db::Transaction& transaction, Ui::TurTanimForm* form, QWidget* parent);
    void checkCode();

    std::unique_ptr<Ui::TurTanimForm> m_ui;
    yt::db::Dataset* m_accounts;
    yt::ui::LookupEdit* m_accountPicker;
};

extern Tfrmturtanim* frmturtanim;
