#pragma once

#include <QString>

namespace yt::app
{

// The program's title: the application's, and the caption of every box that has none of its own.
inline QString programTitle()
{
    return QStringLiteral("Qolvine Yemekhane Takip Programı");
}

} // namespace yt::app
