#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

// Fixed text forms of dates and times. The program never uses the operating system's locale for them.
namespace yt::sys
{

inline constexpr auto kDateFormat = "dd.MM.yyyy";
inline constexpr auto kTimeFormat = "HH:mm:ss";

QString formatDate(const QDate& date);             // "15.03.2024"; empty for an invalid date
QString formatTime(const QTime& time);             // "08:05:09"; empty for an invalid time
QString formatDateTime(const QDateTime& dateTime); // "15.03.2024 08:05:09"

// Strict readers of the same forms (surrounding blanks allowed); an invalid value when the text does not fit.
QDate parseDate(const QString& text);
QTime parseTime(const QString& text);

// A whole number in decimal digits with an optional sign, surrounding blanks allowed. `digits` tells
// whether the text has that form at all; nullopt also for such a text beyond the 64-bit range.
std::optional<qint64> parseWholeNumber(const QString& text, bool* digits = nullptr);

} // namespace yt::sys
