/*
 * Sends prepared reports to paper or to PDF files. A direct print goes to the installed sink if
 * there is one, else to a sink built from the workstation settings for that print. The preview's
 * print command asks through a print dialog instead, and paints the pages on the chosen printer.
 */
#include "platform/report/printservice.h"

#include "platform/app/launcher.h"

#include "platform/report/pagepainter.h"
#include "platform/report/reporterror.h"
#include "platform/report/safefile.h"
#include "platform/sys/workstationsettings.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace yt::report
{

namespace
{

// Not owned: whoever installs a sink must keep it alive until setSink() replaces it or clears it
// with nullptr.
PrintSink* g_sink = nullptr;

} // namespace

void PrintService::setSink(PrintSink* sink)
{
    g_sink = sink;
}

void PrintService::removeLeftoverPrints()
{
    const QString folder = yt::sys::WorkstationSettings().directPrintFolder();
    if (!folder.isEmpty())
        SafeFileSet::removeLeftovers(folder);
}

std::unique_ptr<PrintSink> PrintService::sinkFromSettings()
{
    const QString folder = yt::sys::WorkstationSettings().directPrintFolder();
    if (!folder.isEmpty())
        return std::make_unique<PdfFolderSink>(folder);
    return std::make_unique<DefaultPrinterSink>();
}

void PrintService::printDirect(const PreparedReport& report)
{
    if (report.isEmpty())
        return;
    if (g_sink) {
        g_sink->print(report);
        return;
    }
    sinkFromSettings()->print(report);
}

// An empty report also returns false, before the settings or the printers are looked at.
bool PrintService::printWithDialog(const PreparedReport& report, QWidget* parent)
{
    if (report.isEmpty())
        return false;
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        // A workstation without a printer whose prints go to PDF files prints there from the preview too.
        const QString folder = yt::sys::WorkstationSettings().directPrintFolder();
        if (folder.isEmpty())
            throw ReportError(DefaultPrinterSink::noPrinterMessage());
        PdfFolderSink(folder).print(report);
        return true;
    }
    QPrinter printer(QPrinter::HighResolution);
    // The painter's origin becomes the corner of the paper, not of the printable area.
    printer.setFullPage(true);
    printer.setDocName(report.title);
    printer.setFromTo(1, report.pageCount());
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, report.pageCount());
    dialog.setWindowTitle(QStringLiteral("Raporu Yazdır"));
    if (yt::app::Launcher::exec(dialog) != QDialog::Accepted)
        return false;
    if (printer.printRange() != QPrinter::PageRange) {
        PagePainter::paintAll(printer, report);
        return true;
    }
    PreparedReport chosen;
    chosen.title = report.title;
    // The dialog counts pages from 1 and the vector from 0: pages 2 to 3 copy indexes 1 and 2. The
    // clamps keep both ends inside the report.
    for (int p = std::max(1, printer.fromPage()); p <= std::min(printer.toPage(), report.pageCount()); ++p)
        chosen.pages.push_back(report.pages[size_t(p - 1)]);
    PagePainter::paintAll(printer, chosen);
    return true;
}

} // namespace yt::report
