/*
 * Sets up a definition window on SIRKETTANIM purely through the arguments of classificationSetup()
 * and adds no fields of its own. ADI fills both of the last two arguments, where Tfrmtipitanim
 * passes ADI and SIRA.
 */
#include "cardholders/untsirkettanim.h"

#include "cardholders/classificationsetup.h"

Tfrmsirkettanim* frmsirkettanim = nullptr;

Tfrmsirkettanim::Tfrmsirkettanim(yt::db::Transaction& transaction, QWidget* parent)
    : yt::ui::DefinitionWindow(transaction,
                               classificationSetup(QStringLiteral("Şirket Tanım"),
                                                  QStringLiteral("SIRKETTANIM"), QStringLiteral("Şirket Adı"),
                                                  QStringLiteral("ADI"), QStringLiteral("ADI")),
                               parent)
{
    frmsirkettanim = this;
}

Tfrmsirkettanim::~Tfrmsirkettanim()
{
    if (frmsirkettanim == this)
        frmsirkettanim = nullptr;
}
