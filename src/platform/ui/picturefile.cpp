/*
 * Turns a picture file or an image in memory into BMP bytes, throwing PictureRefused at the first
 * check that fails. The file path runs from the cheapest test to the dearest: existence, file
 * size, format, header dimensions, then decoding. It ends in bitmapFromImage(), so both entries
 * share the same final limits and encoding.
 */
#include "platform/ui/picturefile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace yt::ui::PictureFile
{

namespace
{

// Both limits count: 8000 x 3125 is exactly 25,000,000 pixels and passes, while 8000 x 8000 keeps
// to the side limit but is refused for its 64,000,000 pixels.
bool withinLimits(const QSize& size)
{
    return size.width() > 0 && size.height() > 0 && size.width() <= kMaxSide && size.height() <= kMaxSide &&
           qint64(size.width()) * size.height() <= kMaxPixels;
}

QString tooLargeText(const QString& what)
{
    return QStringLiteral("Resim çok büyük (en çok %1 x %1 nokta): %2").arg(kMaxSide).arg(what);
}

} // namespace

QByteArray bitmapFromFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw PictureRefused(QStringLiteral("Resim dosyası bulunamadı: %1").arg(path));
    if (info.size() > kMaxFileBytes)
        throw PictureRefused(QStringLiteral("Resim dosyası çok büyük (en çok %1 MB): %2")
                                 .arg(kMaxFileBytes / (1024 * 1024))
                                 .arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PictureRefused(QStringLiteral("Resim dosyası okunamadı: %1").arg(path));
    QImageReader reader(&file);
    // The content decides, not the file's extension, so a PNG named ".jpg" is still read.
    reader.setDecideFormatFromContent(true);
    // Four bytes for each allowed pixel, in whole megabytes rounded up: 100,000,000 bytes give 95
    // + 1 = 96. Qt keeps this limit for the whole process, so it also holds for other image
    // readers.
    reader.setAllocationLimit(int(kMaxPixels * 4 / (1024 * 1024)) + 1);
    if (!reader.canRead())
        throw PictureRefused(QStringLiteral("Dosya bir resim değil: %1").arg(path));
    // The header's dimensions, before a pixel is decoded; a format that tells none is held by the
    // allocation limit and checked once decoded.
    const QSize size = reader.size();
    if (size.isValid() && !withinLimits(size))
        throw PictureRefused(tooLargeText(path));
    const QImage image = reader.read();
    if (image.isNull())
        throw PictureRefused(QStringLiteral("Resim okunamadı: %1 (%2)").arg(path, reader.errorString()));
    return bitmapFromImage(image);
}

QByteArray bitmapFromImage(const QImage& image)
{
    if (image.isNull())
        throw PictureRefused(QStringLiteral("Resim okunamadı."));
    if (!withinLimits(image.size()))
        throw PictureRefused(tooLargeText(QStringLiteral("%1 x %2").arg(image.width()).arg(image.height())));
    QByteArray bitmap;
    QBuffer out(&bitmap);
    out.open(QIODevice::WriteOnly);
    // RGB32 has no alpha channel, so transparency is not stored.
    if (!image.convertToFormat(QImage::Format_RGB32).save(&out, "BMP"))
        throw PictureRefused(QStringLiteral("Resim saklanamadı."));
    return bitmap;
}

} // namespace yt::ui::PictureFile
