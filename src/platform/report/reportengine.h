#pragma once

#include "platform/report/preparedreport.h"
#include "platform/report/reporttemplate.h"
#include "platform/report/sourceregistry.h"

#include <QDateTime>

#include <memory>
#include <vector>

namespace yt::report
{

// Lays a template out into pages over the data sources of one run.
//
// Bands print in this order: the report title once at the top of the first page, the page header at the
// top of every page (below the title on the first); then each master data band in the template's order:
// its master header, for each record of its dataset the group headers whose condition changed (outer
// levels first) and the master data band, the group footers when their group ends (inner levels first)
// and its master footer; the summary once at the end and the page footer at the bottom of every page. A
// band that does not fit above the page footer starts a new page, and one taller than a page goes on
// over the next pages; headers marked "repeat" are printed again below its page header. Memos that grow
// make their band taller and move what lies below them down.
//
// SUM/COUNT/AVG/MIN/MAX add up the master records of their band's scope: the group in a group footer,
// the page in a page header or footer, the report so far anywhere else; in the bands of a master data
// band only its records. CURRENT# is the number of the record under the cursor in its master data band
// (from 1): in a footer or the summary the cursor already stands on the next record, so there
// "[CURRENT#-1]" is the count of records printed. LINE# counts the records of the innermost group.
// Fields read in a footer or the summary show the last record printed. TOTALPAGES# is filled in once
// the last page is laid out.
class ReportEngine;

// The layout of ReportEngine a page at a time, so that the first pages can be shown while the rest is
// laid out. The template and the sources must outlive it; the master dataset moves as pages are laid
// out. The constructor checks the template against the sources and throws ReportError, as prepare() does.
//
//   ReportLayout layout(report, sources);
//   layout.layOut(1);                               // the first page, or the whole report if shorter
//   std::vector<PreparedPage> first = layout.takeCompletePages();
//   layout.finish();                                // the rest
class ReportLayout
{
public:
    ReportLayout(const ReportTemplate& report, const SourceRegistry& sources, const QDateTime& now = {});
    ~ReportLayout();
    ReportLayout(const ReportLayout&) = delete;
    ReportLayout& operator=(const ReportLayout&) = delete;

    // Lays out until `pages` pages (counted from the first, taken ones included) are complete or the
    // report has ended. Throws ReportError.
    void layOut(int pages);
    void finish();
    bool isFinished() const;
    QString title() const;

    // The pages completed since the last call; the page still being laid out stays.
    std::vector<PreparedPage> takeCompletePages();
    // Pages taken before the report ended were laid out before its page count was known: once it has
    // ended, this prints the count into them. `pages` are the pages taken, from the first.
    void completeTakenPages(std::vector<PreparedPage>& pages) const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

class ReportEngine
{
public:
    ReportEngine(const ReportTemplate& report, const SourceRegistry& sources);

    // The moment DATE and TIME print; the program's clock unless set.
    void setNow(const QDateTime& now) { m_now = now; }

    // Checks every field of the template against the registered sources first, so a template with an
    // unknown source or field fails before anything prints. Throws ReportError.
    PreparedReport prepare();

private:
    const ReportTemplate& m_report;
    const SourceRegistry& m_sources;
    QDateTime m_now;
};

} // namespace yt::report
