/*
 * Sets up a definition window on TIPITANIM through classificationSetup() and adds no fields of its
 * own. The last argument is SIRA, where Tfrmsirkettanim passes ADI; frmtipitanim follows the
 * latest window until that one is destroyed.
 */
#include "cardholders/unttipitanim.h"

#include "cardholders/classificationsetup.h"

Tfrmtipitanim* frmtipitanim = nullptr;

Tfrmtipitanim::Tfrmtipitanim(yt::db::Transaction& transaction, QWidget* parent)
    : yt::ui::DefinitionWindow(transaction,
                               classificationSetup(QStringLiteral("Tipi Tanım"), QStringLiteral("TIPITANIM"),
                                                  QStringLiteral("Adı"), QStringLiteral("ADI"),
                                                  QStringLiteral("SIRA")),
                               parent)
{
    frmtipitanim = this;
}

Tfrmtipitanim::~Tfrmtipitanim()
{
    if (frmtipitanim == this)
        frmtipitanim = nullptr;
}
