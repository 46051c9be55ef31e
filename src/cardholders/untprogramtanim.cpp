#include "cardholders/untprogramtanim.h"

#include "platform/ui/gridcolumn.h"

#include <QLineEdit>

Tfrmprogramtanim* frmprogramtanim = nullptr;

namespace
{
yt::ui::DefinitionSpec programmeSpec()
{
    yt::ui::DefinitionSpec spec;
    spec.caption = QStringLiteral("Program Tanım");
    spec.table = QStringLiteral("PROGRAMTANIM");
    spec.nameTitle = QStringLiteral("Program Adı");
    spec.nameField = QStringLiteral("PROGRAMADI");
    spec.orderBy = QStringLiteral("SIRA");
    spec.save = yt::ui::SaveVariant::KaydetSessiz;
    spec.show = yt::ui::ShowVariant::AcYalniz;
    return spec;
}
} // namespace

Tfrmprogramtanim::Tfrmprogramtanim(yt::db::Transaction& transaction, QWidget* parent)
    : yt::ui::DefinitionWindow(transaction, programmeSpec(), parent)
{
    frmprogramtanim = this;
    auto* exercise = new QLineEdit;
    exercise->setObjectName(QStringLiteral("hareketAdi"));
    addField(QStringLiteral("Hareket Adı"), exercise, {.field = "HAREKETADI", .caption = "Hareket Adı"});
}

Tfrmprogramtanim::~Tfrmprogramtanim()
{
    if (frmprogramtanim == this)
        frmprogramtanim = nullptr;
}
