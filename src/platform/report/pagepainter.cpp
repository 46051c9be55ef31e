/*
 * Draws prepared pages on any painter, and from there on images and on printers or PDF writers.
 * Items are placed in a fixed reference unit, kReference dots per millimetre, and a single scale
 * on the painter turns that unit into device dots. Line breaks and proportions therefore do not
 * depend on the device. toImage and paintAll only prepare their device and hand each page to
 * paint, which walks the bands and items in their stored order, so later items cover earlier ones.
 */
#include "platform/report/pagepainter.h"

#include "platform/report/reporterror.h"
#include "platform/report/textlines.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace yt::report
{

namespace
{

constexpr double kReference = kReferenceDotsPerMm;

QRectF scaled(const QRectF& r)
{
    return QRectF(r.x() * kReference, r.y() * kReference, r.width() * kReference, r.height() * kReference);
}

// Expects r in reference units, while frame.width is still in millimetres. The sides are drawn one
// by one because a frame may have just some of them.
void paintFrame(QPainter& painter, const QRectF& r, const FrameSpec& frame, double dotsPerMm)
{
    if (!frame.any())
        return;
    QPen pen(Qt::black);
    // At 96 dpi there are about 3.78 dots per mm, so a 0.1 mm line would be 0.38 pixel wide and
    // takes the cosmetic pen, which ignores the painter's scale. At 600 dpi the same line is about
    // 2.4 dots wide and keeps its real width.
    if (frame.width * dotsPerMm < 1.0) {
        pen.setCosmetic(true); // never thinner than one device pixel
        pen.setWidth(1);
    } else {
        pen.setWidthF(frame.width * kReference);
    }
    painter.setPen(pen);
    if (frame.top)
        painter.drawLine(r.topLeft(), r.topRight());
    if (frame.bottom)
        painter.drawLine(r.bottomLeft(), r.bottomRight());
    if (frame.left)
        painter.drawLine(r.topLeft(), r.bottomLeft());
    if (frame.right)
        painter.drawLine(r.topRight(), r.bottomRight());
}

// A text that fits prints as it always has; wrapped text, and text that does not fit, print through the
// lines the layout measures, and where they are cut they end in "…".
void paintText(QPainter& painter, const PreparedItem& item, const QRectF& r, FontCache& fonts)
{
    painter.setPen(item.color);
    FontCache::Font& font = fonts.of(item.font);
    const double pad = kTextInset * kReference;
    const QRectF inner = r.adjusted(pad, 0, -pad, 0);
    // The fit is measured with the item's width in millimetres, whereas inner, used for drawing,
    // is in reference units.
    if (!item.wordWrap && !item.text.contains(u'\n') && font.fitsLine(item.text, item.rect.width())) {
        painter.setFont(font.font);
        painter.drawText(inner, int(item.alignment), item.text);
        return;
    }
    const TextLines lines(item.text, item.font, item.rect.width(), item.wordWrap);
    // Text with its own line breaks but no wrapping still goes through drawText when all its lines
    // fit the item.
    if (!item.wordWrap && lines.fits(item.rect.height())) {
        painter.setFont(font.font);
        painter.drawText(inner, int(item.alignment), item.text);
        return;
    }
    lines.paint(painter, r, item.alignment);
}

// A picture gets no fill and no text, just the image and its frame. The frame comes last in both
// cases, so that neither fill nor image covers its lines.
void paintItem(QPainter& painter, const PreparedItem& item, double dotsPerMm, FontCache& fonts)
{
    const QRectF r = scaled(item.rect);
    if (item.kind == PreparedItem::Kind::Picture) {
        if (!item.image.isNull()) {
            QRectF target = r;
            if (item.keepAspect) {
                // The largest size of the image's own shape that fits is centred: a 100 x 50 image
                // in a 200 x 200 area becomes 200 x 100, with 50 left free above and below.
                const QSizeF size = QSizeF(item.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                target = QRectF(r.center() - QPointF(size.width() / 2, size.height() / 2), size);
            }
            painter.drawImage(target, item.image);
        }
        paintFrame(painter, r, item.frame, dotsPerMm);
        return;
    }
    if (item.fill.isValid())
        painter.fillRect(r, item.fill);
    if (!item.text.isEmpty())
        paintText(painter, item, r, fonts);
    paintFrame(painter, r, item.frame, dotsPerMm);
}

} // namespace

void PagePainter::paint(QPainter& painter, const PreparedPage& page, double dotsPerMm)
{
    // The scale multiplies whatever transform the caller has set, so a page can be moved by
    // translating the painter first. The restore at the end gives the caller its units back.
    painter.save();
    painter.scale(dotsPerMm / kReference, dotsPerMm / kReference);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    FontCache fonts; // most texts of a page share a few
    for (const PreparedBand& band : page.bands)
        for (const PreparedItem& item : band.items)
            paintItem(painter, item, dotsPerMm, fonts);
    painter.restore();
}

QImage PagePainter::toImage(const PreparedPage& page, double dpi)
{
    const double k = dpi / 25.4;
    // A page 210 mm wide at 96 dpi is 793.7 dots, which rounds to 794 pixels.
    QImage image(qRound(page.size.width() * k), qRound(page.size.height() * k), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, page, k);
    return image;
}

void PagePainter::paintAll(QPagedPaintDevice& device, const PreparedReport& report)
{
    auto layoutOf = [](const PreparedPage& page) {
        const bool landscape = page.size.width() > page.size.height();
        // The page size is given upright and the orientation separately: a 297 x 210 page becomes
        // 210 x 297 marked as landscape.
        const QSizeF portrait = landscape ? page.size.transposed() : page.size;
        return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                           landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
    };
    if (report.pages.empty())
        return;
    // A layout counts for the page that starts after it, so the first one is set before the
    // painter begins and each later one before newPage.
    device.setPageLayout(layoutOf(report.pages.front()));
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("Yazdırma başlatılamadı"));
    for (size_t i = 0; i < report.pages.size(); ++i) {
        if (i > 0) {
            device.setPageLayout(layoutOf(report.pages[i]));
            if (!device.newPage())
                throw ReportError(QStringLiteral("Yazdırma sırasında yeni sayfa açılamadı"));
        }
        const double k = device.logicalDpiX() / 25.4;
        paint(painter, report.pages[i], k);
    }
    if (!painter.end())
        throw ReportError(QStringLiteral("Yazdırma tamamlanamadı"));
}

} // namespace yt::report
