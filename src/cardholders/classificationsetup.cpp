/*
 * Fills a DefinitionSetup from the caller's texts and fixes the save and show variants, so windows
 * set up through it cannot differ in how they save or open.
 */
#include "cardholders/classificationsetup.h"

yt::ui::DefinitionSetup classificationSetup(const QString& caption, const QString& table,
                                          const QString& nameTitle, const QString& nameField,
                                          const QString& orderBy)
{
    yt::ui::DefinitionSetup setup;
    setup.caption = caption;
    setup.table = table;
    setup.nameTitle = nameTitle;
    setup.nameField = nameField;
    setup.orderBy = orderBy;
    setup.save = yt::ui::SaveVariant::KaydetBildir;
    setup.show = yt::ui::ShowVariant::AcSonKayit;
    return setup;
}
