#include "cardholders/untgruptanim.h"

#include "cardholders/classificationspec.h"

Tfrmgruptanim* frmgruptanim = nullptr;

Tfrmgruptanim::Tfrmgruptanim(yt::db::Transaction& transaction, QWidget* parent)
    : yt::ui::DefinitionWindow(transaction,
                               classificationSpec(QStringLiteral("Grup Tanım"), QStringLiteral("GRUPTANIM"),
                                                  QStringLiteral("Grup Adı"), QStringLiteral("GRUPAD")),
                               parent)
{
    frmgruptanim = this;
}

Tfrmgruptanim::~Tfrmgruptanim()
{
    if (frmgruptanim == this)
        frmgruptanim = nullptr;
}
