#pragma once

class QObject;
class QWidget;

namespace yt::report
{

class ReportTemplate;

// Prepares a report window's template over the window's datasets (found by their object names) and
// dm.IBKOOP, and shows it in the preview on its first page while the rest is laid out. A report whose
// dataset printed nothing is not shown.
// Returns whether the preview was shown.
bool showInPreview(const ReportTemplate& report, QObject* window, QWidget* parent);

} // namespace yt::report
