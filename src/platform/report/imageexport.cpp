/*
 * Encodes the pages one by one in memory with QImageWriter and collects them in one SafeFileSet,
 * which is committed after the last page.
 */
#include "platform/report/exportfilters.h"

#include "platform/report/pagepainter.h"
#include "platform/report/reporterror.h"
#include "platform/report/safefile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>

namespace yt::report
{

ImageExportFilter::ImageExportFilter(QString description, QString mask, QByteArray format)
    : m_description(std::move(description)), m_mask(std::move(mask)), m_format(std::move(format))
{
}

QString ImageExportFilter::pagePath(const QString& path, int page)
{
    if (page == 0)
        return path;
    // completeBaseName cuts only the last suffix: for page 1, "a.b.jpg" becomes "a.b_2.jpg". A
    // name without a suffix just gets the number.
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    return info.path() + u'/' + info.completeBaseName() + QStringLiteral("_%1").arg(page + 1) + suffix;
}

void ImageExportFilter::write(const PreparedReport& report, const QString& path) const
{
    SafeFileSet files;
    for (int p = 0; p < report.pageCount(); ++p) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The format is passed explicitly because a buffer has no file name to derive it from.
        QImageWriter writer(&buffer, m_format);
        // Throwing here skips the commit, so a failure on page 3 also holds back pages 1 and 2.
        if (!writer.write(PagePainter::toImage(report.pages[size_t(p)], kDpi)))
            throw ReportError(QStringLiteral("Resim yazılamadı: %1").arg(writer.errorString()));
        files.write(pagePath(path, p), bytes);
    }
    files.commit();
}

} // namespace yt::report
