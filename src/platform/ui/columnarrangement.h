#pragma once

class QTableView;

namespace yt::ui
{

class GridModel;

// Shows a grid model's listed columns in their listed order and widths and hides the rest.
void arrangeColumns(QTableView* view, const GridModel& model);

} // namespace yt::ui
