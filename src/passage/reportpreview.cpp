/*
 * Turns a template and the datasets of a window into prepared pages and moves them to the preview;
 * with no pages it stops before a preview is opened.
 */
#include "passage/reportpreview.h"

#include "platform/report/previewwindow.h"
#include "platform/report/reportengine.h"

namespace yt::passage
{

bool showInPreview(const yt::report::ReportTemplate& report, QObject* window, QWidget* parent)
{
    yt::report::SourceRegistry sources;
    sources.setOwner(window);
    yt::report::PreparedReport pages = yt::report::ReportEngine(report, sources).prepare();
    if (pages.isEmpty())
        return false;
    yt::report::PreviewWindow::showReport(std::move(pages), parent);
    return true;
}

} // namespace yt::passage
