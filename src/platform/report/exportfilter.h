#pragma once

#include "platform/report/preparedreport.h"

#include <QString>

#include <memory>
#include <vector>

namespace yt::report
{

// One export format of the preview's save dialog. A filter writes the whole file set or nothing: on
// failure no half-written file is left and ReportError says what went wrong.
class ExportFilter
{
public:
    virtual ~ExportFilter() = default;
    // The text of the save dialog's list, which is also its Qt name filter: "Excel file OLE (*.xls)".
    virtual QString description() const = 0;
    // The file mask, "*.xls".
    virtual QString mask() const = 0;
    virtual void write(const PreparedReport& report, const QString& path) const = 0;

    // The mask without its leading "*": ".xls".
    QString extension() const { return mask().mid(1); }
};

using ExportFilterList = std::vector<std::shared_ptr<const ExportFilter>>;

// The filters the engine offers, in its order: Excel, RTF, HTML, CSV, BMP, JPEG, TIFF (TIFF only where
// the image library can write it).
ExportFilterList standardExportFilters();

} // namespace yt::report
