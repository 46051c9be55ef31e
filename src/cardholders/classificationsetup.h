#pragma once

#include "platform/ui/definitionwindow.h"

// The five classification windows of the card holders (company, department, section, group, type) keep
// one small table each and save and show in the same way: "Kaydet" tells the user, showing the window
// goes to the last row or starts a new one.
yt::ui::DefinitionSetup classificationSetup(const QString& caption, const QString& table,
                                          const QString& nameTitle,
                                          const QString& nameField = QStringLiteral("ADI"),
                                          const QString& orderBy = QString());
