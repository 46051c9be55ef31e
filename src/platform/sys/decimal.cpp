/*
 * Does exact decimal arithmetic on a 128-bit count of units and a number of decimal places, so
 * 12.5 is 125 units at one place. Text and doubles go through one digit reader, and results pass
 * through a constructor that strips trailing zeros, which equality relies on. Sums and comparisons
 * first bring both values to the same places. Checked helpers throw std::overflow_error when a
 * product or sum no longer fits, while unreadable input comes back as an empty optional.
 */
#include "platform/sys/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace yt::sys
{

namespace
{

// Holds up to about 1.7e38, so any number of 38 digits fits but not every one of 39. The limits of
// 38 below come from this.
__extension__ using Units = __int128;

// Values below 10^-kMaxPlaces are far below any amount; a double that small reads as 0.
constexpr int kMaxPlaces = 30;

// n must be at most 38, since 10^39 no longer fits in Units. Zero or less gives 1.
Units pow10(int n)
{
    Units p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

[[noreturn]] void tooLarge()
{
    throw std::overflow_error("Decimal: the number is too large");
}

// Signed overflow is undefined in C++, so the builtin detects it and the caller gets an exception
// instead of a wrong amount.
Units multiplied(Units a, Units b)
{
    Units r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        tooLarge();
    return r;
}

Units added(Units a, Units b)
{
    Units r = 0;
    if (__builtin_add_overflow(a, b, &r))
        tooLarge();
    return r;
}

// Divides by 10^n, the remainder going to the even neighbour at a half.
Units dividedHalfEven(Units units, int n)
{
    if (n <= 0)
        return units;
    // Dividing any Units by 10^39 or more gives less than half, so the result is 0, and pow10 is
    // never asked for a power it cannot hold.
    if (n > 38)
        return 0;
    const Units divisor = pow10(n);
    Units quotient = units / divisor;
    const Units remainder = units % divisor; // the sign of units
    const Units twice = (remainder < 0 ? -remainder : remainder) * 2;
    // Integer division cuts toward zero, so rounding moves one step away from zero. With n = 1, 25
    // gives 2 remainder 5, a tie that stays at the even 2, while 35 gives 3 and moves to 4.
    if (twice > divisor || (twice == divisor && quotient % 2 != 0))
        quotient += units < 0 ? -1 : 1;
    return quotient;
}

// Reads digits with an optional point and an optional exponent ("-12.5", "1e-07", "1.25e+20").
std::optional<std::pair<Units, int>> readDecimal(const std::string& s, bool exponentAllowed)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    std::string digits;
    int places = 0;
    bool point = false;
    bool any = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            any = true;
            // Leading zeros are not stored, so they don't use up the 38 digits, but those after
            // the point still count as places: "0.05" becomes digits "5" with 2 places.
            if (digits.empty() && c == '0') {
                if (point)
                    ++places;
                continue;
            }
            digits += c;
            if (point)
                ++places;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // A lone sign or point has no digit and is refused, whereas "0" passes with an empty digit
    // string that later reads as 0 units.
    if (!any)
        return std::nullopt;
    int exponent = 0;
    if (i < s.size()) {
        if (!exponentAllowed || (s[i] != 'e' && s[i] != 'E'))
            return std::nullopt;
        const char* first = s.data() + i + 1;
        // std::from_chars accepts a minus but not a plus, so the plus of "1e+20" has to be skipped
        // first.
        if (*first == '+')
            ++first;
        const auto [end, ec] = std::from_chars(first, s.data() + s.size(), exponent);
        if (ec != std::errc() || end != s.data() + s.size())
            return std::nullopt;
    }
    // The exponent only moves the point. "1e-07" ends with digit "1" at 7 places; "1.25e+20" goes
    // from 2 places to -18, and the loop below appends 18 zeros to bring it back to 0.
    places -= exponent;
    // Whole numbers with trailing zeros beyond the digits.
    while (places < 0) {
        digits += '0';
        ++places;
    }
    // Too many places: round the digit string at kMaxPlaces.
    if (places > kMaxPlaces) {
        const int drop = places - kMaxPlaces;
        if (drop >= int(digits.size())) {
            digits.clear();
        } else {
            std::string kept = digits.substr(0, digits.size() - drop);
            Units u = 0;
            for (char c : kept)
                u = added(multiplied(u, 10), c - '0');
            const std::string tail = digits.substr(digits.size() - drop);
            // The first dropped digit decides, and the rest matters only after a 5: a tail of "50"
            // is a tie and goes to the even neighbour, "51" rounds up. The sign is applied
            // afterwards, so negative values round symmetrically.
            const bool aboveHalf =
                tail[0] > '5' || (tail[0] == '5' && tail.find_first_not_of('0', 1) != std::string::npos);
            const bool half = tail[0] == '5' && !aboveHalf;
            if (aboveHalf || (half && u % 2 != 0))
                u += 1;
            return std::make_pair(negative ? -u : u, kMaxPlaces);
        }
        places = kMaxPlaces;
    }
    if (digits.size() > 38)
        tooLarge();
    Units units = 0;
    for (char c : digits)
        units = added(multiplied(units, 10), c - '0');
    return std::make_pair(negative ? -units : units, places);
}

std::string digitsOf(Units units)
{
    if (units == 0)
        return "0";
    std::string s;
    Units u = units < 0 ? -units : units;
    while (u > 0) {
        s.insert(s.begin(), char('0' + int(u % 10)));
        u /= 10;
    }
    return s;
}

// Both values on the larger count of places.
std::pair<Units, Units> aligned(Units a, int aPlaces, Units b, int bPlaces)
{
    // Scaling up loses nothing, but it can overflow and throw: 1.5 and 0.25 become 150 and 25,
    // both at 2 places.
    if (aPlaces < bPlaces)
        a = multiplied(a, pow10(bPlaces - aPlaces));
    else if (bPlaces < aPlaces)
        b = multiplied(b, pow10(aPlaces - bPlaces));
    return {a, b};
}

} // namespace

Decimal::Decimal(qint64 value) : m_units(value), m_places(0) {}

Decimal::Decimal(Units units, int places) : m_units(units), m_places(places)
{
    normalise();
}

// Gives each value one representation: 150 units at 2 places become 15 at 1. It stops at 0 places,
// so the whole number 100 stays 100 units, and zero ends with no places.
void Decimal::normalise()
{
    while (m_places > 0 && m_units % 10 == 0) {
        m_units /= 10;
        --m_places;
    }
    if (m_units == 0)
        m_places = 0;
}

// Uses the shortest text that reads back as the same double, so 0.1 becomes exactly 1 unit at 1
// place, not its long binary expansion. Infinity and NaN give nullopt, but a finite value too
// large for Units, such as 1e300, throws.
std::optional<Decimal> Decimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc())
        return std::nullopt;
    const auto read = readDecimal(std::string(buffer, end), true);
    if (!read)
        return std::nullopt;
    return Decimal(read->first, read->second);
}

std::optional<Decimal> Decimal::parse(const QString& text)
{
    QString t = text.trimmed();
    // A comma counts as the decimal point, so "12,50" reads as 12.5. Grouped text such as
    // "1.234,5" then has two points and is refused.
    t.replace(u',', u'.');
    if (t.isEmpty())
        return std::nullopt;
    const auto read = readDecimal(t.toStdString(), false);
    if (!read)
        return std::nullopt;
    return Decimal(read->first, read->second);
}

// Null, unreadable text and unconvertible types all become 0, so a caller cannot tell them from a
// real zero. Integers and strings are handled separately to avoid the detour through double, but
// too large a number still throws.
Decimal Decimal::fromVariant(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        return Decimal(value.toLongLong());
    case QMetaType::QString:
        return parse(value.toString()).value_or(Decimal());
    default: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        return ok ? fromDouble(d).value_or(Decimal()) : Decimal();
    }
    }
}

double Decimal::toDouble() const
{
    // The decimal text read back by the library: correctly rounded to the nearest double.
    const std::string text = (m_units < 0 ? "-" : "") + digitsOf(m_units) + "e-" + std::to_string(m_places);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

QString Decimal::toString() const
{
    std::string digits = digitsOf(m_units);
    if (m_places > 0) {
        // Pads so that a digit stands before the point: 5 units at 3 places become "0005", then
        // "0.005".
        if (int(digits.size()) <= m_places)
            digits.insert(0, std::size_t(m_places - int(digits.size()) + 1), '0');
        digits.insert(digits.size() - std::size_t(m_places), 1, '.');
    }
    if (m_units < 0)
        digits.insert(0, 1, '-');
    return QString::fromStdString(digits);
}

Decimal Decimal::roundedHalfEven(int places) const
{
    if (places >= m_places)
        return *this;
    return Decimal(dividedHalfEven(m_units, m_places - places), places);
}

// Cuts toward zero: -1.29 at 1 place gives -1.2.
Decimal Decimal::truncated(int places) const
{
    if (places >= m_places)
        return *this;
    return Decimal(m_units / pow10(m_places - places), places);
}

// Scales one side so that a single integer division yields units of the wanted places, with only
// one rounding. 3 / 8 at 2 places is 300 / 8 = 37 remainder 4, a tie that goes to the even 38, so
// 0.38.
Decimal Decimal::dividedBy(qint64 divisor, int places) const
{
    if (divisor == 0)
        throw std::domain_error("Decimal: division by zero");
    places = std::clamp(places, 0, kMaxPlaces);
    // units / 10^m_places / divisor as a count of 10^-places: numerator / denominator, rounded.
    Units numerator = m_units;
    Units denominator = divisor;
    if (places >= m_places)
        numerator = multiplied(numerator, pow10(places - m_places));
    else
        denominator = multiplied(denominator, pow10(m_places - places));
    // The half test below compares against the denominator and needs it positive, so the sign
    // moves to the numerator.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    Units quotient = numerator / denominator;
    const Units remainder = numerator % denominator; // the sign of the numerator
    const Units twice = (remainder < 0 ? -remainder : remainder) * 2;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0))
        quotient += numerator < 0 ? -1 : 1;
    return Decimal(quotient, places);
}

// Drops the fraction toward zero, -2.9 giving -2, and throws when the whole part does not fit 64
// bits.
qint64 Decimal::toInteger() const
{
    const Units whole = m_units / pow10(m_places);
    if (whole > std::numeric_limits<qint64>::max() || whole < std::numeric_limits<qint64>::min())
        tooLarge();
    return qint64(whole);
}

Decimal Decimal::operator-() const
{
    return Decimal(-m_units, m_places);
}

Decimal& Decimal::operator+=(const Decimal& other)
{
    const auto [a, b] = aligned(m_units, m_places, other.m_units, other.m_places);
    *this = Decimal(added(a, b), std::max(m_places, other.m_places));
    return *this;
}

Decimal& Decimal::operator-=(const Decimal& other)
{
    return *this += -other;
}

Decimal& Decimal::operator*=(const Decimal& other)
{
    *this = Decimal(multiplied(m_units, other.m_units), m_places + other.m_places);
    // The places of both factors add up, so long fractions are rounded back to the limit. The full
    // product must fit in Units before that, otherwise it throws.
    if (m_places > kMaxPlaces)
        *this = roundedHalfEven(kMaxPlaces);
    return *this;
}

bool operator==(const Decimal& a, const Decimal& b)
{
    // Both are normalised: equal values have equal units and places.
    return a.m_units == b.m_units && a.m_places == b.m_places;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b)
{
    // Units compare directly only at equal places. Aligning them can overflow, so ordering may
    // throw, unlike equality.
    const auto [x, y] = aligned(a.m_units, a.m_places, b.m_units, b.m_places);
    return x < y ? std::strong_ordering::less
                 : (x > y ? std::strong_ordering::greater : std::strong_ordering::equal);
}

} // namespace yt::sys
