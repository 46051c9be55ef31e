#pragma once

#include "platform/ui/definitionwindow.h"

#include <memory>

namespace Ui
{
class HesapTanimForm;
}

// "Hesap Tanım": the chart of accounts (HESAPTANIM) kept by hand, in the order of the account codes;
// saved silently, and every showing starts a new account.
class Tfrmhesaptanim : public yt::ui::DefinitionWindow
{
    Q_OBJECT
public:
    explicit Tfrmhesaptanim(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmhesaptanim() override;

private:
    Tfrmhesaptanim(yt::db::Transaction& transaction, Ui::HesapTanimForm* form, QWidget* parent);

    std::unique_ptr<Ui::HesapTanimForm> m_ui;
};

extern Tfrmhesaptanim* frmhesaptanim;
