/*
 * Writes and reads dates and times by fixed patterns, with empty text and an invalid value
 * standing for each other.
 */
#include "platform/sys/formats.h"

namespace yt::sys
{

QString formatDate(const QDate& date)
{
    return date.isValid() ? date.toString(QLatin1String(kDateFormat)) : QString();
}

QString formatTime(const QTime& time)
{
    return time.isValid() ? time.toString(QLatin1String(kTimeFormat)) : QString();
}

QString formatDateTime(const QDateTime& dateTime)
{
    // Tested before joining, because two empty halves would still leave the blank between them.
    if (!dateTime.isValid())
        return {};
    return formatDate(dateTime.date()) + QLatin1Char(' ') + formatTime(dateTime.time());
}

QDate parseDate(const QString& text)
{
    return QDate::fromString(text.trimmed(), QLatin1String(kDateFormat));
}

QTime parseTime(const QString& text)
{
    return QTime::fromString(text.trimmed(), QLatin1String(kTimeFormat));
}

} // namespace yt::sys
