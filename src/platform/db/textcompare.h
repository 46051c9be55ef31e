#pragma once

#include <QString>

namespace yt::db
{

// A text as the database compares it: the shorter of two texts is padded with blanks, so trailing
// blanks make no difference.
inline QString withoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

} // namespace yt::db
