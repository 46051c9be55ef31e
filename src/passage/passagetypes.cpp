/*
 * Renders a card holder's floating-point key as text, rounded to a whole number.
 */
#include "passage/passagetypes.h"

#include <cmath>

namespace yt::passage
{

QString CardHolder::keyText() const
{
    return QString::number(static_cast<qint64>(std::llround(key)));
}

} // namespace yt::passage
