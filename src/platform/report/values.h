#pragma once

#include <QVariant>

namespace yt::report
{

// A value as a number: numbers as they are, numeric text with "." or "," as the decimal mark, else 0.
double toNumber(const QVariant& value);

} // namespace yt::report
