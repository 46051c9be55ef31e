/*
 * Turns numbers, dates and times into text by a pattern. A number pattern is split into sections
 * for positive, negative and zero; the chosen section is scanned for its placeholders, the value
 * is rounded to that many decimals, and the digits are written into the section. Date and time
 * patterns are read in one pass, where the length of a run of equal letters selects the form.
 * formatValue() picks the route by the type of the value and supplies default patterns.
 */
#include "platform/ui/displayformat.h"

#include "platform/db/numbers.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace yt::ui
{

namespace
{

// Splits a pattern at the ";" that stand outside quoted text.
QStringList splitSections(const QString& pattern)
{
    // Starting with one empty section means that the result is never empty, so first() can be
    // called on it even for an empty pattern.
    QStringList sections{QString()};
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            // The quote is also copied into the section below, since scanSection() and
            // applySection() have to recognize quoted text again. A quote left open runs to the
            // end of the pattern.
            quote = c;
        } else if (c == u';') {
            sections.append(QString());
            continue;
        }
        sections.last().append(c);
    }
    return sections;
}

// What a number section asks for.
struct NumberSection {
    int intPlaceholders = 0;
    int fracPlaceholders = 0;
    int minIntDigits = 0;  // from the leftmost '0' before the decimal point
    int minFracDigits = 0; // up to the rightmost '0' after it
    bool grouping = false;
};

// Counts placeholders outside quoted text. "#,##0.00" gives four before the point and two after
// it, at least one integer digit, at least two decimals, and grouping.
NumberSection scanSection(const QString& section)
{
    NumberSection s;
    bool afterPoint = false;
    int firstIntZero = -1;
    QChar quote;
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'0' || c == u'#') {
            if (afterPoint) {
                ++s.fracPlaceholders;
                if (c == u'0')
                    s.minFracDigits = s.fracPlaceholders;
            } else {
                if (c == u'0' && firstIntZero < 0)
                    firstIntZero = s.intPlaceholders;
                ++s.intPlaceholders;
            }
        } else if (c == u'.') {
            afterPoint = true;
        } else if (c == u',') {
            // Grouping holds for the whole section wherever the comma stands; its position is not
            // kept.
            s.grouping = true;
        }
    }
    // Every place from the first '0' on must be filled, even if a '#' follows: "#0#" has three
    // places and asks for at least two digits.
    if (firstIntZero >= 0)
        s.minIntDigits = s.intPlaceholders - firstIntZero;
    return s;
}

// A non-negative value as decimal digits, rounded half away from zero to a number
// of decimals. The value is first read at 15 significant digits, so that 2.675
// rounds to 2.68 as a person would expect, not by its binary neighbour.
struct Digits {
    QString integer;  // without leading zeros; empty for zero
    QString fraction; // exactly `decimals` digits
    bool isZero() const
    {
        return integer.isEmpty() &&
               std::all_of(fraction.begin(), fraction.end(), [](QChar c) { return c == u'0'; });
    }
};

// Works on decimal text: 2.675 with two decimals becomes the digits 267500000000000 with one
// before the point. Three are kept, the next is 5, so 267 becomes 268 and the result is "2" and
// "68".
Digits roundedDigits(double absValue, int decimals)
{
    Digits d;
    QString kept;
    int pointPos = 0; // digits of `kept` before the decimal point
    if (absValue != 0) {
        const QString e = QString::number(absValue, 'e', 14); // d.dddddddddddddde±x
        const QString mantissa = e.left(1) + e.mid(2, 14);
        // The exponent plus one: 1 for 2.675, -1 for 0.05, where one zero stands between the point
        // and the first digit.
        pointPos = e.mid(e.indexOf(u'e') + 1).toInt() + 1;
        const int keep = pointPos + decimals;
        // All 15 digits lie within the wanted decimals, so there is nothing to round.
        if (keep >= mantissa.size()) {
            kept = mantissa;
        } else if (keep >= 0) {
            // With keep at 0 nothing is kept, yet the first digit still decides: 0.05 with one
            // decimal becomes 0.1. A negative keep is too small to round up and leaves zero.
            kept = mantissa.left(keep);
            if (mantissa.at(keep) >= u'5') {
                int i = kept.size() - 1;
                // Carries through nines. 9.995 with two decimals keeps 999, turns it into 000,
                // gets a 1 in front and one more digit before the point: 10.00.
                while (i >= 0 && kept.at(i) == u'9')
                    kept[i--] = u'0';
                if (i >= 0) {
                    kept[i] = QChar(kept.at(i).unicode() + 1);
                } else {
                    kept.prepend(u'1');
                    ++pointPos;
                }
            }
        }
    }
    if (pointPos > 0) {
        // A large value can have more places before the point than the 15 digits read, and zeros
        // fill them.
        d.integer = kept.left(pointPos).leftJustified(pointPos, u'0');
        d.fraction = kept.mid(pointPos);
    } else {
        // Puts back the zeros after the point: 0.05 has pointPos -1, so "5" becomes "05".
        d.fraction = QString(-pointPos, u'0') + kept;
    }
    // The last argument also cuts text that is too long, as when 0.004 with one decimal yields two
    // zeros here.
    d.fraction = d.fraction.leftJustified(decimals, u'0', true);
    while (d.integer.startsWith(u'0'))
        d.integer.remove(0, 1);
    return d;
}

QString generalNumber(double value)
{
    // At most 15 significant digits, with an exponent where the 'g' form needs one, and no
    // grouping.
    QString text = QString::number(value, 'g', 15);
    text.replace(u'.', DisplayFormat::decimalSeparator);
    return text;
}

// Writes the digits into the section's placeholders, keeping its literal text.
QString applySection(const QString& section, const NumberSection& s, const Digits& d)
{
    QString intDigits = d.integer;
    if (intDigits.size() < s.minIntDigits)
        intDigits = intDigits.rightJustified(s.minIntDigits, u'0');
    QString fracDigits = d.fraction;
    // Drops trailing zeros that only a '#' stands for: 2.5 gives "5" under "0.##" but "50" under
    // "0.00".
    while (fracDigits.size() > s.minFracDigits && fracDigits.endsWith(u'0'))
        fracDigits.chop(1);

    QString out;
    const int length = intDigits.size();
    int intSlot = 0;   // placeholders before the point seen so far
    int fracSlot = 0;  // placeholders after it
    int nextDigit = 0; // next digit of intDigits to write
    bool afterPoint = false;
    // Writes integer digits up to a position and a separator wherever a multiple of three digits
    // remains: in 1234567 after the 1 and after the 4.
    auto writeIntDigit = [&](int upTo) {
        for (; nextDigit < upTo && nextDigit < length; ++nextDigit) {
            out.append(intDigits.at(nextDigit));
            const int left = length - 1 - nextDigit;
            if (s.grouping && left > 0 && left % 3 == 0)
                out.append(DisplayFormat::thousandsSeparator);
        }
    };
    QChar quote;
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out.append(c);
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'0' || c == u'#') {
            if (afterPoint) {
                if (fracSlot < fracDigits.size())
                    out.append(fracDigits.at(fracSlot));
                ++fracSlot;
            } else {
                // The digits beyond the placeholders all go at the first one.
                ++intSlot;
                // Leaves one digit for each placeholder still to come. 1234567 in "#,##0" writes
                // four digits at the first place and one at each of the others. For 42 the limit
                // is -1, then 0, 1 and 2, so the first two places stay empty.
                writeIntDigit(length - (s.intPlaceholders - intSlot));
            }
        } else if (c == u'.') {
            if (!afterPoint) {
                afterPoint = true;
                // Digits not yet placed must come out before the separator, as in a section such
                // as ".00" that has no place for them.
                writeIntDigit(length);
                // No decimals left means no separator: 3 under "0.##" is just "3".
                if (!fracDigits.isEmpty())
                    out.append(DisplayFormat::decimalSeparator);
            }
        } else if (c != u',') {
            out.append(c);
        }
    }
    // A section with neither integer places nor a point still shows its number, after the literal
    // text. Zero has no digits then, so only the text appears.
    writeIntDigit(length);
    return out;
}

QString shortDayName(int dayOfWeek)
{
    // Numbered as in QDate, from 1 for Monday to 7 for Sunday.
    static const char* const names[] = {"Pzt", "Sal", "Çar", "Per", "Cum", "Cmt", "Paz"};
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? QString::fromUtf8(names[dayOfWeek - 1]) : QString();
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

} // namespace

QString DisplayFormat::formatNumber(double value, const QString& pattern)
{
    // An empty pattern, infinity, NaN and magnitudes from 1e18 on bypass the pattern.
    if (pattern.isEmpty() || !std::isfinite(value) || std::fabs(value) >= 1e18)
        return generalNumber(value);

    const QStringList sections = splitSections(pattern);
    // A section that is absent counts the same as one left empty.
    auto sectionAt = [&](int i) { return i < sections.size() ? sections.at(i) : QString(); };
    const QString positive = sections.first();
    const QString negative = sectionAt(1);
    const QString zero = sectionAt(2);

    QString section = positive;
    QString sign;
    if (value < 0) {
        // A negative section carries its own marking, so the minus is added only when the positive
        // section is used.
        if (negative.isEmpty())
            sign = QStringLiteral("-");
        else
            section = negative;
    }
    NumberSection scanned = scanSection(section);
    // Rounding comes before the zero test, so -0.004 under "0.00" counts as zero.
    Digits digits = roundedDigits(std::fabs(value), scanned.fracPlaceholders);
    if (digits.isZero()) {
        // A value that shows as zero takes the zero section, and never a minus sign.
        sign.clear();
        section = zero.isEmpty() ? positive : zero;
        // The new section may have a different number of decimals, so both the scan and the digits
        // are made again.
        scanned = scanSection(section);
        digits = roundedDigits(0, scanned.fracPlaceholders);
    }
    return sign + applySection(section, scanned, digits);
}

QString DisplayFormat::formatDateTime(const QDateTime& value, const QString& pattern)
{
    if (!value.isValid())
        return QString();
    const QDate date = value.date();
    const QTime time = value.time();
    const QString p = pattern.isEmpty() ? QStringLiteral("dd.mm.yyyy hh:nn:ss") : pattern;

    QString out;
    bool afterHour = false; // "m" right after an hour means minutes
    int i = 0;
    while (i < p.size()) {
        const QChar c = p.at(i);
        if (c == u'"' || c == u'\'') {
            // Quoted text is copied without its quotes; an unclosed quote takes the rest of the
            // pattern.
            const int end = p.indexOf(c, i + 1);
            const int stop = end < 0 ? p.size() : end;
            out += p.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const QChar lower = c.toLower();
        // Letters are compared without case, so "Dd" is one run of two.
        int run = 1;
        while (i + run < p.size() && p.at(i + run).toLower() == lower)
            ++run;
        switch (lower.unicode()) {
        case u'd':
            out += run == 1   ? QString::number(date.day())
                   : run == 2 ? twoDigits(date.day())
                   : run == 3 ? shortDayName(date.dayOfWeek())
                              : dayName(date.dayOfWeek());
            break;
        case u'm':
            // In "hh:mm" the second part is minutes, while three or more letters give the month
            // name even after an hour.
            if (afterHour && run <= 2)
                out += run == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            else
                out += run == 1   ? QString::number(date.month())
                       : run == 2 ? twoDigits(date.month())
                       : run == 3 ? monthName(date.month()).left(3)
                                  : monthName(date.month());
            break;
        case u'y':
            // One or two letters give the last two digits, so 2024 becomes 24; longer runs give
            // the full year.
            out += run <= 2 ? twoDigits(date.year() % 100)
                            : QString::number(date.year()).rightJustified(4, u'0');
            break;
        case u'h':
            out += run == 1 ? QString::number(time.hour()) : twoDigits(time.hour());
            break;
        case u'n':
            out += run == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            break;
        case u's':
            out += run == 1 ? QString::number(time.second()) : twoDigits(time.second());
            break;
        case u'z':
            // 7 milliseconds show as "7" for one or two letters and as "007" for three or more.
            out +=
                run < 3 ? QString::number(time.msec()) : QString::number(time.msec()).rightJustified(3, u'0');
            break;
        case u'/':
            out += QString(run, u'.');
            break;
        default:
            // Copies from the pattern itself, so other letters keep their case.
            out += p.mid(i, run);
            break;
        }
        // Set after the switch, so that 'm' sees what came before it. Punctuation and spaces leave
        // the flag alone, which carries it across the ":" in "hh:mm"; any other letter clears it.
        if (lower == u'h')
            afterHour = true;
        else if (lower.isLetter())
            afterHour = false;
        i += run;
    }
    return out;
}

QString DisplayFormat::formatDate(const QDate& value, const QString& pattern)
{
    return value.isValid() ? formatDateTime(QDateTime(value, QTime(0, 0)), pattern) : QString();
}

QString DisplayFormat::formatTime(const QTime& value, const QString& pattern)
{
    // A time needs some date to travel with; this one shows only if the pattern has date codes.
    return value.isValid() ? formatDateTime(QDateTime(QDate(1899, 12, 30), value), pattern) : QString();
}

QString DisplayFormat::formatValue(const QVariant& value, const QString& pattern)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return formatDate(value.toDate(), pattern.isEmpty() ? QStringLiteral("dd.mm.yyyy") : pattern);
    case QMetaType::QTime:
        return formatTime(value.toTime(), pattern.isEmpty() ? QStringLiteral("hh:nn:ss") : pattern);
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        // Without a pattern, a time of exactly midnight is taken as a plain date and left out.
        if (pattern.isEmpty() && dateTime.time() == QTime(0, 0))
            return formatDateTime(dateTime, QStringLiteral("dd.mm.yyyy"));
        return formatDateTime(dateTime, pattern);
    }
    default:
        break;
    }
    if (isNumber(value))
        return formatNumber(value.toDouble(), pattern);
    if (!pattern.isEmpty()) {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        if (ok)
            return formatNumber(number, pattern);
    }
    return value.toString();
}

bool DisplayFormat::isNumber(const QVariant& value)
{
    return db::isNumber(value);
}

QString DisplayFormat::monthName(int month)
{
    static const char* const names[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                        "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

QString DisplayFormat::dayName(int dayOfWeek)
{
    static const char* const names[] = {"Pazartesi", "Salı",      "Çarşamba", "Perşembe",
                                        "Cuma",      "Cumartesi", "Pazar"};
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? QString::fromUtf8(names[dayOfWeek - 1]) : QString();
}

} // namespace yt::ui
