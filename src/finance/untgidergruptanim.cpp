/*
 * Opens the shared definition window on the expense group table; only the caption and the table
 * name are set here.
 */
#include "finance/untgidergruptanim.h"

#include "finance/generalgroups.h"

Tfrmgidergruptanim* frmgidergruptanim = nullptr;

Tfrmgidergruptanim::Tfrmgidergruptanim(yt::db::Transaction& transaction, QWidget* parent)
    : yt::ui::DefinitionWindow(transaction,
                               yt::finance::generalGroupSetup(QStringLiteral("Gider Grup Tanım"),
                                                              QStringLiteral("GIDERGRUPTANIM")),
                               parent)
{
    frmgidergruptanim = this;
}

// A newer window may have taken the global, so only its owner clears it.
Tfrmgidergruptanim::~Tfrmgidergruptanim()
{
    if (frmgidergruptanim == this)
        frmgidergruptanim = nullptr;
}
