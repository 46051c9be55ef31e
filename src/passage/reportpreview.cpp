#include "passage/reportpreview.h"

#include "platform/report/previewwindow.h"
#include "platform/report/reportengine.h"

namespace yt::passage
{

bool showInPreview(const yt::report::ReportTemplate& report, QObject* window, QWidget* parent)
{
    yt::report::SourceRegistry sources;
    sources.setOwner(window);
    // The preview opens on the first page and lays out the rest while it is shown.
    yt::report::ReportLayout layout(report, sources);
    layout.layOut(1);
    if (layout.isFinished()) {
        yt::report::PreparedReport pages;
        pages.title = layout.title();
        pages.pages = layout.takeCompletePages();
        if (pages.isEmpty())
            return false;
        yt::report::PreviewWindow::showReport(std::move(pages), parent);
        return true;
    }
    yt::report::PreviewWindow::showReport(layout, parent);
    return true;
}

} // namespace yt::passage
