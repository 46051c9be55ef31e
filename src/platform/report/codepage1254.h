#pragma once

#include <QByteArray>
#include <QString>

namespace yt::report
{

// Text in Windows code page 1254 (Turkish); characters the code page lacks become "?".
QByteArray toCodePage1254(const QString& text);
// Whether the code page holds the character.
bool inCodePage1254(QChar c);

} // namespace yt::report
