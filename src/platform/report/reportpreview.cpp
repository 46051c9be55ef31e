#include "platform/report/reportpreview.h"

#include "platform/report/previewwindow.h"
#include "platform/report/reportengine.h"

namespace yt::report
{

bool showInPreview(const ReportTemplate& report, QObject* window, QWidget* parent)
{
    SourceRegistry sources;
    sources.setOwner(window);
    // The preview opens on the first page and lays out the rest while it is shown.
    ReportLayout layout(report, sources);
    layout.layOut(1);
    if (layout.isFinished()) {
        PreparedReport pages;
        pages.title = layout.title();
        pages.pages = layout.takeCompletePages();
        if (pages.isEmpty())
            return false;
        PreviewWindow::showReport(std::move(pages), parent);
        return true;
    }
    PreviewWindow::showReport(layout, parent);
    return true;
}

} // namespace yt::report
