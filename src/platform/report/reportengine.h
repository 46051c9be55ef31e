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
// top of every page (below the title on the first), for each
// record of the master dataset the group headers whose condition changed (outer levels first) and the
// master data band, the group footers when their group ends (inner levels first), the summary once at
// the end and the page footer at the bottom of every page. A band that does not fit above the page
// footer starts a new page; group headers marked "repeat" are printed again below its page header.
//
// SUM/COUNT/AVG/MIN/MAX add up the master records of their band's scope: the group in a group footer,
// the page in a page header or footer, the report so far anywhere else. CURRENT# is the number of the
// master record under the cursor (from 1): in a footer or the summary the cursor already stands on the
// next record, so there "[CURRENT#-1]" is the count of records printed. LINE# counts the records of the
// innermost group. Fields read in a group footer or the summary show the group's last record.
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
