#pragma once

#include <QString>

namespace yt::sys
{

// Upper case with the Turkish letters: "i" becomes "İ", "ı" becomes "I" (QString::toUpper would make
// both "I"); every other letter as Unicode maps it.
QString turkishUpper(const QString& text);

// Whether `text` begins with `prefix`, letter case aside in the Turkish way ("istanbul" begins
// "İST", "ırmak" begins "IR").
bool startsWithTurkish(const QString& text, const QString& prefix);

} // namespace yt::sys
