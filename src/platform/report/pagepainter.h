#pragma once

#include "platform/report/preparedreport.h"

class QPainter;
class QPagedPaintDevice;

namespace yt::report
{

// Paints prepared pages. Coordinates are millimetres on the page; dotsPerMm maps them to the painter's
// device, whose own resolution sizes the fonts, so a page looks the same on screen, paper and image.
class PagePainter
{
public:
    static void paint(QPainter& painter, const PreparedPage& page, double dotsPerMm);
    // A page as an image at the given resolution, on white.
    static QImage toImage(const PreparedPage& page, double dpi);
    // Every page on a printer or PDF writer, each with its own paper size. Throws ReportError when the
    // device cannot be painted on.
    static void paintAll(QPagedPaintDevice& device, const PreparedReport& report);
};

} // namespace yt::report
