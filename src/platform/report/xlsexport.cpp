/*
 * Lays the report out as a grid, copies the grid into a workbook in memory and writes the finished
 * bytes to the path.
 */
#include "platform/report/exportfilters.h"

#include "platform/report/reporterror.h"
#include "platform/report/safefile.h"
#include "platform/report/sheetlayout.h"
#include "platform/report/xlsworkbook.h"

namespace yt::report
{

void XlsExportFilter::write(const PreparedReport& report, const QString& path) const
{
    const SheetLayout sheet = SheetLayout::from(report);
    // Checked up front because the workbook silently ignores rows beyond its limit, and the export
    // would lose them without a message.
    if (sheet.rows.size() > size_t(XlsWorkbook::kMaxRows))
        throw ReportError(QStringLiteral("Rapor Excel'in %1 satırına sığmıyor").arg(XlsWorkbook::kMaxRows));
    XlsWorkbook book(report.title);
    for (size_t r = 0; r < sheet.rows.size(); ++r)
        for (const SheetCell& cell : sheet.rows[r].cells) {
            if (cell.value.isValid())
                book.setNumber(int(r), cell.column, cell.value.toDouble());
            else
                book.setText(int(r), cell.column, cell.text);
        }
    SafeFileSet files;
    // The workbook bytes are complete before the file set is given them, and commit() comes last.
    files.write(path, book.toFile());
    files.commit();
}

} // namespace yt::report
