#pragma once

#include <initializer_list>

namespace yt::db
{
class Transaction;
}
namespace yt::ui
{
class DefinitionCombo;
}

namespace yt::finance
{

// A picker of a report window's query page, or a pair of them (the two ends of a range, `second` may be
// nullptr), and the fixed SQL text of the window that reads its values (one column, in order).
struct ReportPicker {
    yt::ui::DefinitionCombo* first;
    yt::ui::DefinitionCombo* second;
    const char* sql;
};

// Fills every picker with an empty entry and the values, with nothing chosen.
void fillReportPickers(yt::db::Transaction& transaction, std::initializer_list<ReportPicker> pickers);

} // namespace yt::finance
