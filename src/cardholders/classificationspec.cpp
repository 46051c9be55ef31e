/*
 * Fills a DefinitionSpec from the caller's texts with fixed save and show variants; members not
 * assigned here keep the values a default-constructed DefinitionSpec has.
 */
#include "cardholders/classificationspec.h"

yt::ui::DefinitionSpec classificationSpec(const QString& caption, const QString& table,
                                          const QString& nameTitle, const QString& nameField,
                                          const QString& orderBy)
{
    yt::ui::DefinitionSpec spec;
    spec.caption = caption;
    spec.table = table;
    spec.nameTitle = nameTitle;
    spec.nameField = nameField;
    spec.orderBy = orderBy;
    spec.save = yt::ui::SaveVariant::KaydetBildir;
    spec.show = yt::ui::ShowVariant::AcSonKayit;
    return spec;
}
