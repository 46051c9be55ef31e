#pragma once

#include <QtGlobal>

namespace yt::sys
{

// Colour values of the program's texts and templates are Delphi TColor numbers, 0x00BBGGRR.
// Returns the same colour as 0x00RRGGBB (a QRgb without alpha).
constexpr quint32 rgbFromTColor(quint32 tcolor)
{
    return ((tcolor & 0xFFu) << 16) | (tcolor & 0xFF00u) | ((tcolor >> 16) & 0xFFu);
}

static_assert(rgbFromTColor(14803425) == 0xE1E1E1);
static_assert(rgbFromTColor(8454143) == 0xFFFF80);
static_assert(rgbFromTColor(12189695) == 0xFFFFB9);

} // namespace yt::sys
