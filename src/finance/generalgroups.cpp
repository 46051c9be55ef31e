/*
 * Builds the setup of a group definition window: the caller gives the caption and table, while the
 * GRUPAD name column, SIRA order and save and show variants stay fixed.
 */
#include "finance/generalgroups.h"

namespace yt::finance
{

yt::ui::DefinitionSetup generalGroupSetup(const QString& caption, const QString& table)
{
    yt::ui::DefinitionSetup setup;
    setup.caption = caption;
    setup.table = table;
    setup.nameTitle = QStringLiteral("Grup Adı");
    setup.nameField = QStringLiteral("GRUPAD");
    setup.orderBy = QStringLiteral("SIRA");
    setup.save = yt::ui::SaveVariant::KaydetSessiz;
    setup.show = yt::ui::ShowVariant::AcYalniz;
    return setup;
}

} // namespace yt::finance
