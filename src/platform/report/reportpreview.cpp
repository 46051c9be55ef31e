/*
 * Runs a report template over the datasets of a window, either whole into prepared pages or page
 * by page into the preview. Sources are registered first, since the engine and the layout only
 * refer to them.
 */
#include "platform/report/reportpreview.h"

#include "platform/report/previewwindow.h"
#include "platform/report/reportengine.h"
#include "platform/report/reporttemplate.h"

namespace yt::report
{

PreparedReport prepareForWindow(const ReportTemplate& report, QObject* window, const ExtraSources& extra)
{
    SourceRegistry sources;
    sources.setOwner(window);
    for (const auto& [name, source] : extra)
        sources.add(name, source);
    return ReportEngine(report, sources).prepare();
}

PreparedReport prepareForWindow(const QString& templatePath, QObject* window, const ExtraSources& extra)
{
    // The loaded template is a temporary that lives until this call returns, long enough because
    // the pages come back by value.
    return prepareForWindow(ReportTemplate::load(templatePath), window, extra);
}

bool showInPreview(const ReportTemplate& report, QObject* window, QWidget* parent)
{
    SourceRegistry sources;
    sources.setOwner(window);
    // The preview opens on the first page and lays out the rest while it is shown.
    ReportLayout layout(report, sources);
    layout.layOut(1);
    // A short report may already have ended here, and only then can it turn out empty. Otherwise
    // the first page is complete and there is something to show.
    if (layout.isFinished()) {
        PreparedReport pages;
        pages.title = layout.title();
        pages.pages = layout.takeCompletePages();
        if (pages.isEmpty())
            return false;
        PreviewWindow::showReport(std::move(pages), parent);
        return true;
    }
    // The layout and its sources are locals, so nothing may use them once this function returns.
    PreviewWindow::showReport(layout, parent);
    return true;
}

bool showInPreview(const PreparedReport& pages, QWidget* parent)
{
    if (pages.pageCount() == 0)
        return false;
    PreviewWindow::showReport(pages, parent);
    return true;
}

} // namespace yt::report
