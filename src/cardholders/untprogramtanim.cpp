/*
 * Builds a definition window over PROGRAMTANIM. programmeSpec() is a free function because its
 * result goes to the DefinitionWindow constructor before the derived part of the object exists.
 * The constructor body then adds HAREKETADI as a further field beside PROGRAMADI.
 */
#include "cardholders/untprogramtanim.h"

#include "platform/ui/gridcolumn.h"

#include <QLineEdit>

Tfrmprogramtanim* frmprogramtanim = nullptr;

namespace
{
yt::ui::DefinitionSetup programmeSpec()
{
    yt::ui::DefinitionSetup setup;
    setup.caption = QStringLiteral("Program Tanım");
    setup.table = QStringLiteral("PROGRAMTANIM");
    setup.nameTitle = QStringLiteral("Program Adı");
    setup.nameField = QStringLiteral("PROGRAMADI");
    setup.orderBy = QStringLiteral("SIRA");
    setup.save = yt::ui::SaveVariant::KaydetSessiz;
    setup.show = yt::ui::ShowVariant::AcYalniz;
    return setup;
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
    // A newer window may have taken the pointer over, and destroying this one must not clear it.
    if (frmprogramtanim == this)
        frmprogramtanim = nullptr;
}
