/*
 * Builds a DefinitionWindow for the ADI column of DEPARTMANTANIM from classificationSetup() and
 * keeps frmdepartmantanim pointing to the window built last.
 */
#include "cardholders/untdepartman.h"

#include "cardholders/classificationsetup.h"

Tfrmdepartmantanim* frmdepartmantanim = nullptr;

Tfrmdepartmantanim::Tfrmdepartmantanim(yt::db::Transaction& transaction, QWidget* parent)
    : yt::ui::DefinitionWindow(transaction,
                               classificationSetup(QStringLiteral("Departman Tanım"),
                                                  QStringLiteral("DEPARTMANTANIM"),
                                                  QStringLiteral("Departman Tanım"), QStringLiteral("ADI")),
                               parent)
{
    frmdepartmantanim = this;
}

Tfrmdepartmantanim::~Tfrmdepartmantanim()
{
    // An older window that closes must not clear the pointer of a newer one.
    if (frmdepartmantanim == this)
        frmdepartmantanim = nullptr;
}
