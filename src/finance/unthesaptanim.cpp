/*
 * Sets up a window for the HESAPTANIM table on top of DefinitionWindow: chartSetup() fixes the
 * table, the order, the saving and the showing, and the private constructor adds three columns in
 * a read-only grid.
 */
#include "finance/unthesaptanim.h"

#include "finance/formpage.h"
#include "platform/app/enterileilerle.h"
#include "platform/ui/datagrid.h"
#include "ui_unthesaptanim.h"

Tfrmhesaptanim* frmhesaptanim = nullptr;

namespace
{

yt::ui::DefinitionSetup chartSetup()
{
    yt::ui::DefinitionSetup setup;
    setup.caption = QStringLiteral("Hesap Tanım");
    setup.table = QStringLiteral("HESAPTANIM");
    setup.nameField = QStringLiteral("HESAPKODU");
    setup.orderBy = QStringLiteral("HESAPKODU");
    setup.save = yt::ui::SaveVariant::KaydetSessiz;
    setup.show = yt::ui::ShowVariant::AcYeni;
    return setup;
}

} // namespace

Tfrmhesaptanim::Tfrmhesaptanim(yt::db::Transaction& transaction, QWidget* parent)
    : Tfrmhesaptanim(transaction, new Ui::HesapTanimForm, parent)
{
}

// The public constructor delegates here so that one form pointer serves twice: its page goes to
// the base class, which is built first, and m_ui then takes ownership.
Tfrmhesaptanim::Tfrmhesaptanim(yt::db::Transaction& transaction, Ui::HesapTanimForm* form, QWidget* parent)
    : yt::ui::DefinitionWindow(transaction, chartSetup(), yt::finance::formPage(form),
                               {{.field = "SIRA", .caption = "Sıra No", .width = 70},
                                {.field = "HESAPKODU", .caption = "Hesap Kodu", .width = 130},
                                {.field = "HESAPADI", .caption = "Hesap Adı"}},
                               parent),
      m_ui(form)
{
    frmhesaptanim = this;
    grid()->setReadOnly(true);
    yt::app::EnterIleIlerle::install(this);
    resize(620, 520);
}

Tfrmhesaptanim::~Tfrmhesaptanim()
{
    // A newer window may have taken the pointer over; just its current holder clears it.
    if (frmhesaptanim == this)
        frmhesaptanim = nullptr;
}
