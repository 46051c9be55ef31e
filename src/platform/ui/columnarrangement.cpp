/*
 * Applies a grid model's column list to a view's header: visibility first, then order and widths.
 */
#include "platform/ui/columnarrangement.h"

#include "platform/ui/gridmodel.h"

#include <QHeaderView>
#include <QTableView>

namespace yt::ui
{

void arrangeColumns(QTableView* view, const GridModel& model)
{
    QHeaderView* header = view->horizontalHeader();
    for (int c = 0; c < model.columnCount(); ++c) {
        const GridColumn* described = model.columnOf(c);
        view->setColumnHidden(c, !described || !described->visible);
    }
    int visual = 0;
    for (int i = 0; i < model.columns().size(); ++i) {
        const int c = model.modelColumn(i);
        if (c < 0)
            continue;
        // Each move shifts other sections, so the visual index is read afresh. With A, B, C shown
        // and C, A listed, C goes from 2 to 0 and A stays at 1.
        header->moveSection(header->visualIndex(c), visual++);
        if (model.columns().at(i).width > 0)
            header->resizeSection(c, model.columns().at(i).width);
    }
}

} // namespace yt::ui
