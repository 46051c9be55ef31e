#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

namespace yt::ui
{

// Display formats in the Delphi pattern language, always written with the
// Turkish separators (thousands ".", decimal ","), never the OS locale.
//
// Numbers: "0" and "#" are digit placeholders, the first "." places the decimal
// separator, any "," turns on thousands grouping, text in quotes and any other
// character is copied as it stands, ";" separates the sections for positive,
// negative and zero values (",0.00;-,0.00", "#,###.##", "000000", ...).
// Dates and times: d dd ddd dddd, m mm mmm mmmm (minutes right after an hour),
// yy yyyy, h hh, n nn, s ss, z zzz, "/" as the date separator ".", quoted text.
class DisplayFormat
{
public:
    static QString formatNumber(double value, const QString& pattern);
    static QString formatDateTime(const QDateTime& value, const QString& pattern);
    static QString formatDate(const QDate& value, const QString& pattern);
    static QString formatTime(const QTime& value, const QString& pattern);

    // Formats what a field holds: null gives "", numbers and numeric text go through
    // formatNumber, dates and times through formatDateTime; an empty pattern gives
    // the value's plain text (numbers with a decimal comma, dates "dd.mm.yyyy").
    static QString formatValue(const QVariant& value, const QString& pattern);

    // Whether a value holds a number type (not numeric text).
    static bool isNumber(const QVariant& value);

    // 1 = "Ocak" ... 12 = "Aralık"; "" outside that range.
    static QString monthName(int month);
    // Qt's day of week: 1 = "Pazartesi" ... 7 = "Pazar".
    static QString dayName(int dayOfWeek);

    static constexpr QChar decimalSeparator{u','};
    static constexpr QChar thousandsSeparator{u'.'};
};

} // namespace yt::ui
