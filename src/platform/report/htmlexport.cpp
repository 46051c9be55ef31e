/*
 * Writes the report as one HTML table. SheetLayout turns the pages into rows of cells with column
 * numbers, and write pads each row with empty cells so that the columns line up. The document is
 * built completely in memory before SafeFileSet receives and commits it.
 */
#include "platform/report/exportfilters.h"

#include "platform/report/safefile.h"
#include "platform/report/sheetlayout.h"

namespace yt::report
{

namespace
{

QString cellStyle(const SheetCell& cell)
{
    QString style;
    if (cell.alignment & Qt::AlignRight)
        style += QStringLiteral("text-align:right;");
    else if (cell.alignment & Qt::AlignHCenter)
        style += QStringLiteral("text-align:center;");
    if (cell.bold)
        style += QStringLiteral("font-weight:bold;");
    return style.isEmpty() ? QString() : QStringLiteral(" style=\"%1\"").arg(style);
}

} // namespace

void HtmlExportFilter::write(const PreparedReport& report, const QString& path) const
{
    const SheetLayout sheet = SheetLayout::from(report);
    const int columns = int(sheet.columnX.size());
    QString out =
        QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\"/>\n<title>%1</title>\n"
                       "<style>body{font-family:Cambria,serif}td{padding:1px 4px}</style>\n"
                       "</head>\n<body>\n<table>\n")
            .arg(report.title.toHtmlEscaped());
    for (const SheetRow& row : sheet.rows) {
        out += QStringLiteral("<tr>");
        // The next column to be written. With four columns and cells at 0 and 2, an empty cell is
        // added at 1 before the second text and another at 3 after it.
        int column = 0;
        for (const SheetCell& cell : row.cells) {
            for (; column < cell.column; ++column)
                out += QStringLiteral("<td></td>");
            if (column > cell.column) // two texts at one edge share the cell
                continue;
            // Escaping must precede the line breaks, or the break tags would be escaped too. The
            // two-argument arg fills both places in one pass, so "%1" inside a cell text stays as
            // it is.
            out +=
                QStringLiteral("<td%1>%2</td>")
                    .arg(cellStyle(cell), cell.text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br/>")));
            ++column;
        }
        for (; column < columns; ++column)
            out += QStringLiteral("<td></td>");
        out += QStringLiteral("</tr>\n");
    }
    out += QStringLiteral("</table>\n</body>\n</html>\n");
    SafeFileSet files;
    files.write(path, out.toUtf8());
    files.commit();
}

} // namespace yt::report
