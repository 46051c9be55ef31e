#pragma once

#include <QByteArray>
#include <QString>

namespace yt::db::win1254
{

// Windows code page 1254 (Turkish) <-> UTF-16, from a fixed 256-entry table. The five bytes the
// code page leaves unassigned map to the C1 controls of the same value, so every byte survives a
// round trip. Characters the code page cannot hold become '?'.
QString decode(const char* bytes, qsizetype length);
inline QString decode(const QByteArray& bytes)
{
    return decode(bytes.constData(), bytes.size());
}
QByteArray encode(const QString& text);
void encodeInto(const QString& text, char* out); // out holds text.size() bytes

} // namespace yt::db::win1254
