/*
 * Opens the shared definition window on the income group table; only the caption and the table
 * name are set here.
 */
#include "finance/untgelirgruptanim.h"

#include "finance/generalgroups.h"

Tfrmgelirgruptanim* frmgelirgruptanim = nullptr;

Tfrmgelirgruptanim::Tfrmgelirgruptanim(yt::db::Transaction& transaction, QWidget* parent)
    : yt::ui::DefinitionWindow(transaction,
                               yt::finance::generalGroupSetup(QStringLiteral("Gelir Grup Tanım"),
                                                              QStringLiteral("GELIRGRUPTANIM")),
                               parent)
{
    frmgelirgruptanim = this;
}

// A newer window may have taken the global, so only its owner clears it.
Tfrmgelirgruptanim::~Tfrmgelirgruptanim()
{
    if (frmgelirgruptanim == this)
        frmgelirgruptanim = nullptr;
}
