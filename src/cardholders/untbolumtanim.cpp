/*
 * Builds a DefinitionWindow for the ADI column of BOLUMTANIM from classificationSetup() and keeps
 * frmbolumtanim pointing to the window built last.
 */
#include "cardholders/untbolumtanim.h"

#include "cardholders/classificationsetup.h"

Tfrmbolumtanim* frmbolumtanim = nullptr;

Tfrmbolumtanim::Tfrmbolumtanim(yt::db::Transaction& transaction, QWidget* parent)
    : yt::ui::DefinitionWindow(transaction,
                               classificationSetup(QStringLiteral("Bölüm Tanımı"),
                                                  QStringLiteral("BOLUMTANIM"), QStringLiteral("Bölüm Adı"),
                                                  QStringLiteral("ADI")),
                               parent)
{
    frmbolumtanim = this;
}

Tfrmbolumtanim::~Tfrmbolumtanim()
{
    // Leaves the pointer alone when a later window has taken it.
    if (frmbolumtanim == this)
        frmbolumtanim = nullptr;
}
