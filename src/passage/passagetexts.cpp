/*
 * Gives a date's Turkish weekday name, or an empty string when invalid.
 */
#include "passage/passagetexts.h"

namespace yt::passage
{

QString weekdayName(const QDate& date)
{
    static const QString names[] = {
        QStringLiteral("Pazartesi"), QStringLiteral("Salı"), QStringLiteral("Çarşamba"),
        QStringLiteral("Perşembe"),  QStringLiteral("Cuma"), QStringLiteral("Cumartesi"),
        QStringLiteral("Pazar"),
    };
    // dayOfWeek() runs from 1 for Monday to 7, hence the minus 1.
    return date.isValid() ? names[date.dayOfWeek() - 1] : QString();
}

} // namespace yt::passage
