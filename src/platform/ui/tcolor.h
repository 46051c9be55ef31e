#pragma once

#include "platform/sys/tcolor.h"

#include <QColor>

namespace yt::ui
{

// Colours as the program writes them, TColor values 0x00BBGGRR, as QColor and back.
inline QColor fromTColor(quint32 value)
{
    return QColor::fromRgb(yt::sys::rgbFromTColor(value));
}

// Swapping red and blue is its own inverse.
inline quint32 toTColor(const QColor& color)
{
    return yt::sys::rgbFromTColor(color.rgb() & 0xFFFFFFu);
}

} // namespace yt::ui
