#pragma once

#include <QString>
#include <QVariant>

#include <compare>
#include <optional>

namespace yt::sys
{

// An exact decimal number for money: a whole-number count of units of 10^-places. Sums and
// products of such numbers are exact (0.10 + 0.20 - 0.30 is 0), unlike sums of doubles.
//
// Amounts are stored in DOUBLE PRECISION columns. A double is taken as the shortest decimal that
// reads back as the same double (0.1 is 0.1, not 0.1000000000000000055...), so what was stored as
// 1234.56 is 1234.56 again; the result goes back to a column as the double nearest to it.
//
//   Decimal total;
//   for (...) total += Decimal::fromVariant(rows.value("TUTAR"));
//   rows.setValue("TUTAR", (Decimal::fromVariant(fiyat) * Decimal::fromVariant(kur)).toDouble());
//
// A result too large for the units (about 10^38) throws std::overflow_error; nothing is cut.
class Decimal
{
public:
    Decimal() = default;
    explicit Decimal(int value) : Decimal(qint64(value)) {}
    explicit Decimal(qint64 value);
    // Not from a double: fromDouble() says when a double is no number.
    Decimal(double) = delete;

    // The shortest decimal form of a finite double; a NaN or an infinity is not a number (nullopt).
    static std::optional<Decimal> fromDouble(double value);
    // A number written with a decimal point or a decimal comma and no grouping ("1234.5", "-0,75",
    // "12"); surrounding blanks allowed. nullopt for anything else.
    static std::optional<Decimal> parse(const QString& text);
    // What a column or a bound value holds: null and empty count as 0, as do values that are not
    // numbers (the finance rules count an empty price or rate as 0).
    static Decimal fromVariant(const QVariant& value);

    double toDouble() const;
    // Plain text with a decimal point and no trailing zeros ("1234.5", "-0.75", "0").
    QString toString() const;

    bool isZero() const { return m_units == 0; }
    int sign() const { return m_units < 0 ? -1 : (m_units > 0 ? 1 : 0); }
    // The number of decimal places of the value (trailing zeros dropped).
    int places() const { return m_places; }

    // Rounded to `places` decimals, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
    Decimal roundedHalfEven(int places) const;
    // Cut towards zero to `places` decimals (1.239 -> 1.23, -1.239 -> -1.23).
    Decimal truncated(int places) const;
    // The quotient by a whole number, rounded to `places` decimals, halves to even (1 / 3 to 4 places is
    // 0.3333, 0.5 / 4 to 2 places is 0.12). A quotient has no end in general, so the caller says where it
    // stops. A divisor of 0 throws std::domain_error.
    Decimal dividedBy(qint64 divisor, int places) const;
    // The whole-number value of a value without decimals.
    qint64 toInteger() const;

    Decimal operator-() const;
    Decimal& operator+=(const Decimal& other);
    Decimal& operator-=(const Decimal& other);
    Decimal& operator*=(const Decimal& other);
    friend Decimal operator+(Decimal a, const Decimal& b) { return a += b; }
    friend Decimal operator-(Decimal a, const Decimal& b) { return a -= b; }
    friend Decimal operator*(Decimal a, const Decimal& b) { return a *= b; }
    friend bool operator==(const Decimal& a, const Decimal& b);
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

private:
    __extension__ using Units = __int128;
    Decimal(Units units, int places);
    void normalise();

    Units m_units = 0;
    int m_places = 0;
};

} // namespace yt::sys
