#include "cardholders/untbolumtanim.h"

#include "cardholders/classificationspec.h"

Tfrmbolumtanim* frmbolumtanim = nullptr;

Tfrmbolumtanim::Tfrmbolumtanim(yt::db::Transaction& transaction, QWidget* parent)
    : yt::ui::DefinitionWindow(transaction,
                               classificationSpec(QStringLiteral("Bölüm Tanımı"),
                                                  QStringLiteral("BOLUMTANIM"), QStringLiteral("Bölüm Adı"),
                                                  QStringLiteral("ADI")),
                               parent)
{
    frmbolumtanim = this;
}

Tfrmbolumtanim::~Tfrmbolumtanim()
{
    if (frmbolumtanim == this)
        frmbolumtanim = nullptr;
}
