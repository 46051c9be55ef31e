#pragma once

#include "platform/ui/definitionwindow.h"

namespace yt::finance
{

// The definition of the expense and income group windows: "Grup Adı" (GRUPAD) and "Açıklama" of the
// group table, saved silently, opened without a new row.
yt::ui::DefinitionSetup generalGroupSetup(const QString& caption, const QString& table);

} // namespace yt::finance
