#pragma once

#include <QColor>

namespace yt::ui
{

// Colours as stored and written in the program's own values: TColor, 0x00BBGGRR.
inline QColor fromTColor(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

inline quint32 toTColor(const QColor& color)
{
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

} // namespace yt::ui
