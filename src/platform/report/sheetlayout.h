#pragma once

#include "platform/report/preparedreport.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace yt::report
{

// The printed texts of a report as rows and columns, for the table-like exports. Every band line
// (texts of a band that share their top) is a row; every distinct left edge is a column. The page header
// counts once (first page) and the page footer once (last page); pictures are left out.
struct SheetCell {
    int column = 0;
    QString text;
    QVariant value; // a number, when the text printed one
    bool bold = false;
    Qt::Alignment alignment;
    double x = 0; // mm from the page's left edge
};

struct SheetRow {
    BandType band = BandType::MasterData;
    int page = 0;
    bool firstOfPage = false;
    std::vector<SheetCell> cells;
};

struct SheetLayout {
    std::vector<double> columnX; // mm, ascending
    std::vector<SheetRow> rows;

    static SheetLayout from(const PreparedReport& report);
};

} // namespace yt::report
