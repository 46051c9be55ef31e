/*
 * Lays the report out as a sheet and writes it as semicolon-separated lines in code page 1254.
 */
#include "platform/report/exportfilters.h"

#include "platform/db/win1254.h"

#include "platform/report/safefile.h"
#include "platform/report/sheetlayout.h"

namespace yt::report
{

namespace
{

QString field(const QString& text)
{
    // A separator, quote or line break inside a text would split the field, so such a text is
    // quoted: a"b becomes "a""b".
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

void CsvExportFilter::write(const PreparedReport& report, const QString& path) const
{
    const SheetLayout sheet = SheetLayout::from(report);
    QString out;
    for (const SheetRow& row : sheet.rows) {
        // One slot per column keeps the fields aligned: a lone x in the third of three columns
        // gives ;;x.
        QStringList fields(int(sheet.columnX.size()));
        for (const SheetCell& cell : row.cells)
            fields[cell.column] = field(cell.text);
        out += fields.join(u';') + QStringLiteral("\r\n");
    }
    SafeFileSet files;
    files.write(path, yt::db::win1254::encode(out));
    files.commit();
}

} // namespace yt::report
