#pragma once

#include "platform/report/preparedreport.h"

#include <QList>
#include <QPair>
#include <QString>

class QObject;
class QWidget;

namespace yt::report
{

class DataSource;
class ReportTemplate;

// Sources a report window gives its template besides its own datasets, under the names the template
// uses. They are not owned.
using ExtraSources = QList<QPair<QString, DataSource*>>;

// Prepares a report window's template whole over the window's datasets (found by their object names),
// the extra sources and dm.IBKOOP: the pages the preview, the printer and the tests get. `window` may
// be null for a report that reads only its extra sources.
PreparedReport prepareForWindow(const ReportTemplate& report, QObject* window,
                                const ExtraSources& extra = {});
// The same for the template in `templatePath` (under reports/), as it stands.
PreparedReport prepareForWindow(const QString& templatePath, QObject* window, const ExtraSources& extra = {});

// Prepares a report window's template over the window's datasets (found by their object names) and
// dm.IBKOOP, and shows it in the preview on its first page while the rest is laid out. A report whose
// dataset printed nothing is not shown.
// Returns whether the preview was shown.
bool showInPreview(const ReportTemplate& report, QObject* window, QWidget* parent);
// Shows prepared pages in the preview, unless the report printed nothing. Returns whether it was shown.
bool showInPreview(const PreparedReport& pages, QWidget* parent);

} // namespace yt::report
