/*
 * Exports a prepared report as RTF, with one paragraph for each row of the sheet layout and tab
 * stops in place of columns. Cell text passes through escaped(), and the whole document is built
 * in memory before SafeFileSet puts it on disk.
 */
#include "platform/report/exportfilters.h"

#include "platform/db/win1254.h"

#include "platform/report/safefile.h"
#include "platform/report/sheetlayout.h"

namespace yt::report
{

namespace
{

constexpr double kTwipsPerMm = 1440.0 / 25.4;

QByteArray escaped(const QString& text)
{
    QByteArray out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\n') {
            out += "\\line ";
        } else if (u < 0x80) {
            out += char(u);
        } else if (c == u'?' || yt::db::win1254::encode(QString(c)) != "?") {
            out += QByteArray("\\'") + yt::db::win1254::encode(QString(c)).toHex();
        } else {
            // RTF takes a signed 16-bit number here, so U+FFFD is written as -3. The question mark
            // is what a reader without Unicode support shows instead.
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

} // namespace

void RtfExportFilter::write(const PreparedReport& report, const QString& path) const
{
    const SheetLayout sheet = SheetLayout::from(report);
    // The leftmost column becomes the page's left margin, and tab stops are measured from it.
    const double left = report.pages.empty() ? 0.0 : [&] {
        double m = 1e9;
        for (double x : sheet.columnX)
            m = std::min(m, x);
        return m;
    }();
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1254\\deff0{\\fonttbl{\\f0\\froman\\fcharset162 Cambria;}}\n";
    if (!report.pages.empty()) {
        const QSizeF size = report.pages.front().size;
        // RTF measures in twips, 1440 to the inch: a width of 210 mm becomes 11906. The first
        // page's size serves the whole document.
        out += "\\paperw" + QByteArray::number(qRound(size.width() * kTwipsPerMm)) + "\\paperh" +
               QByteArray::number(qRound(size.height() * kTwipsPerMm)) + "\\margl" +
               QByteArray::number(qRound(left * kTwipsPerMm)) + "\\margr567\\margt567\\margb567\n";
    }
    for (const SheetRow& row : sheet.rows) {
        if (row.firstOfPage && row.page > 0)
            out += "\\page\n";
        out += "\\pard\\plain\\f0\\fs20";
        // Stops and tabs must pair up. With left at 10 mm and cells at 10 and 50 mm, one stop is
        // set at 40 mm (2268 twips) and one tab is written, before the second cell.
        for (const SheetCell& cell : row.cells)
            if (cell.x > left)
                out += "\\tx" + QByteArray::number(qRound((cell.x - left) * kTwipsPerMm));
        // Ends the last control word; without it, a cell starting with a digit would run into its
        // number.
        out += ' ';
        bool first = true;
        for (const SheetCell& cell : row.cells) {
            if (!first || cell.x > left)
                out += "\\tab ";
            first = false;
            out += cell.bold ? "{\\b " + escaped(cell.text) + "}" : escaped(cell.text);
        }
        out += "\\par\n";
    }
    out += "}\n";
    SafeFileSet files;
    files.write(path, out);
    files.commit();
}

} // namespace yt::report
