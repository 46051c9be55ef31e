/*
 * Builds the list of export filters, one shared object per format, in a fixed order with TIFF,
 * when present, at the end.
 */
#include "platform/report/exportfilter.h"

#include "platform/report/exportfilters.h"

#include <QImageWriter>

namespace yt::report
{

ExportFilterList standardExportFilters()
{
    ExportFilterList filters{
        std::make_shared<XlsExportFilter>(),
        std::make_shared<RtfExportFilter>(),
        std::make_shared<HtmlExportFilter>(),
        std::make_shared<CsvExportFilter>(),
        std::make_shared<ImageExportFilter>(QStringLiteral("BMP file (*.bmp)"), QStringLiteral("*.bmp"),
                                            "bmp"),
        std::make_shared<ImageExportFilter>(QStringLiteral("JPEG file (*.jpg)"), QStringLiteral("*.jpg"),
                                            "jpeg"),
    };
    // Qt writes TIFF only when its image plugin is installed, so the list holds six or seven
    // entries; the first six keep their positions either way.
    if (QImageWriter::supportedImageFormats().contains("tiff"))
        filters.push_back(std::make_shared<ImageExportFilter>(QStringLiteral("TIFF file (*.tif)"),
                                                              QStringLiteral("*.tif"), "tiff"));
    return filters;
}

} // namespace yt::report
