#include "platform/sys/formats.h"

#include <QRegularExpression>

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

std::optional<qint64> parseWholeNumber(const QString& text, bool* digits)
{
    static const QRegularExpression form(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    const bool fits = form.match(trimmed).hasMatch();
    if (digits)
        *digits = fits;
    bool ok = false;
    const qint64 value = fits ? trimmed.toLongLong(&ok) : 0;
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace yt::sys
