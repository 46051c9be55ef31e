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

// A yes/no text column ("True"/"False") is on only when it holds "True". The blanks a fixed-width column
// pads its value with do not count; any other spelling, a leading blank included, is off.
inline bool isTrueText(const QString& stored)
{
    return withoutTrailingBlanks(stored) == QLatin1String("True");
}

} // namespace yt::db
