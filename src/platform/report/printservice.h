#pragma once

#include "platform/report/preparedreport.h"
#include "platform/report/printsink.h"

#include <memory>

class QWidget;

namespace yt::report
{

// Printing of prepared reports.
//
// Direct prints (tickets and slips) go without a dialog to the sink in force: one installed by a test or
// the program, else PDF files in the workstation's direct-print folder when that setting is made, else the
// default printer. An empty report prints nothing.
class PrintService
{
public:
    static void printDirect(const PreparedReport& report);

    // Installs a sink for direct prints (not owned; nullptr goes back to the settings).
    static void setSink(PrintSink* sink);
    // Removes from the workstation's direct-print folder the temporary files of prints that a killed
    // program left there. Run at start.
    static void removeLeftoverPrints();
    // The sink the settings choose when none is installed.
    static std::unique_ptr<PrintSink> sinkFromSettings();

    // The preview's print command: the print dialog, then the chosen printer. False when cancelled.
    // Without an installed printer the report goes to the PDF folder of the settings when one is set
    // (no dialog); otherwise it throws ReportError.
    static bool printWithDialog(const PreparedReport& report, QWidget* parent);
};

// Installs a sink for direct prints for the lifetime of a scope (tests).
class ScopedPrintSink
{
public:
    explicit ScopedPrintSink(PrintSink& sink) { PrintService::setSink(&sink); }
    ~ScopedPrintSink() { PrintService::setSink(nullptr); }
    ScopedPrintSink(const ScopedPrintSink&) = delete;
    ScopedPrintSink& operator=(const ScopedPrintSink&) = delete;
};

} // namespace yt::report
