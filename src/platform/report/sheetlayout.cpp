/*
 * Turns a prepared report into a grid in two passes. The first pass walks pages and bands, groups
 * the texts of a band into rows by their top edge and gathers the left edges of the whole report.
 * Column numbers are handed out in the second pass, because an edge found on a late page can still
 * shift the columns before it.
 */
#include "platform/report/sheetlayout.h"

#include <algorithm>
#include <map>
#include <set>

namespace yt::report
{

namespace
{

// Edges closer than half a millimetre count as one.
qint64 key(double mm)
{
    // Positions snap to steps of half a millimetre, and the integer result can be a map key: 10.1
    // mm gives 20 and 10.4 mm gives 21.
    return qRound64(mm * 2);
}

bool counts(const PreparedBand& band, int page, int pages)
{
    if (band.type == BandType::PageHeader)
        return page == 0;
    if (band.type == BandType::PageFooter)
        return page == pages - 1;
    return true;
}

} // namespace

SheetLayout SheetLayout::from(const PreparedReport& report)
{
    SheetLayout sheet;
    std::set<qint64> edges;
    const int pages = report.pageCount();
    for (int p = 0; p < pages; ++p) {
        bool first = true;
        for (const PreparedBand& band : report.pages[size_t(p)].bands) {
            if (!counts(band, p, pages))
                continue;
            std::map<qint64, SheetRow> lines; // by top edge
            for (const PreparedItem& item : band.items) {
                if (item.kind != PreparedItem::Kind::Text || item.text.trimmed().isEmpty())
                    continue;
                // The map starts a new row at the first text with this top edge and keeps the rows
                // sorted from top to bottom.
                SheetRow& row = lines[key(item.rect.top())];
                row.band = band.type;
                row.page = p;
                SheetCell cell;
                cell.text = item.text;
                cell.value = item.value;
                cell.bold = item.font.bold;
                cell.alignment = item.alignment;
                cell.x = item.rect.left();
                row.cells.push_back(cell);
                edges.insert(key(item.rect.left()));
            }
            // The map lives for one band, so texts of two bands at the same height stay in
            // separate rows.
            for (auto& [top, row] : lines) {
                std::sort(row.cells.begin(), row.cells.end(),
                          [](const SheetCell& a, const SheetCell& b) { return a.x < b.x; });
                row.firstOfPage = first;
                first = false;
                sheet.rows.push_back(std::move(row));
            }
        }
    }
    std::vector<qint64> ordered(edges.begin(), edges.end());
    for (qint64 e : ordered)
        sheet.columnX.push_back(double(e) / 2);
    // The key of each cell went into the edge set above, so lower_bound lands exactly on it. With
    // edges 20, 60 and 110, a cell at 30 mm has key 60 and gets column 1.
    for (SheetRow& row : sheet.rows)
        for (SheetCell& cell : row.cells)
            cell.column =
                int(std::lower_bound(ordered.begin(), ordered.end(), key(cell.x)) - ordered.begin());
    return sheet;
}

} // namespace yt::report
