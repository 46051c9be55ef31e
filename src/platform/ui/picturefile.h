#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <stdexcept>

namespace yt::ui
{

// A picture refused before anything was stored: not readable, not a picture, or beyond the limits.
// The message is meant for the operator.
class PictureRefused : public std::runtime_error
{
public:
    explicit PictureRefused(const QString& message) : std::runtime_error(message.toUtf8().toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// Pictures that go into a picture column (a bitmap blob). The file's size and the picture's dimensions
// are checked before it is decoded, so a huge or forged file never reaches memory whole.
namespace PictureFile
{

inline constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;
inline constexpr int kMaxSide = 8000;
inline constexpr qint64 kMaxPixels = 25'000'000;

// The picture of a file as a bitmap (BMP bytes). Throws PictureRefused.
QByteArray bitmapFromFile(const QString& path);
// A picture (from the clipboard) as a bitmap. Throws PictureRefused for a null or oversized one.
QByteArray bitmapFromImage(const QImage& image);

} // namespace PictureFile

} // namespace yt::ui
