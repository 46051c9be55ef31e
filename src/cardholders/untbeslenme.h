#pragma once

#include "cardholders/memberrecordwindow.h"

#include <memory>

namespace Ui
{
class BeslenmeForm;
}
namespace yt::ui
{
class DatasetBinding;
}

// "Üye Beslenme ve Diyet Programı": a member's diet entries (BESLENME, KARTID = the member's key),
// the current one in the editors, all of them in the grid, with the diet card report.
class Tfrmbeslenme : public MemberRecordWindow
{
    Q_OBJECT
public:
    // member: the card holder's key (AktifKartSira).
    Tfrmbeslenme(yt::db::Transaction& transaction, int member, QWidget* parent = nullptr);
    ~Tfrmbeslenme() override;

    // "Beslenme ve Diyet Raporu".
    void BeslenmeRaporu();

private:
    std::unique_ptr<Ui::BeslenmeForm> m_ui;
    yt::ui::DatasetBinding* m_binding;
};

extern Tfrmbeslenme* frmbeslenme;
