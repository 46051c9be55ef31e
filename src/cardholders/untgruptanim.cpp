/*
 * Builds a DefinitionWindow for GRUPTANIM, whose name column is GRUPAD rather than ADI, and tracks
 * the window built last in frmgruptanim.
 */
#include "cardholders/untgruptanim.h"

#include "cardholders/classificationsetup.h"

Tfrmgruptanim* frmgruptanim = nullptr;

Tfrmgruptanim::Tfrmgruptanim(yt::db::Transaction& transaction, QWidget* parent)
    : yt::ui::DefinitionWindow(transaction,
                               classificationSetup(QStringLiteral("Grup Tanım"), QStringLiteral("GRUPTANIM"),
                                                  QStringLiteral("Grup Adı"), QStringLiteral("GRUPAD")),
                               parent)
{
    frmgruptanim = this;
}

Tfrmgruptanim::~Tfrmgruptanim()
{
    // Only the window still registered here resets the pointer.
    if (frmgruptanim == this)
        frmgruptanim = nullptr;
}
