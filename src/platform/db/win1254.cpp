/*
 * Converts between code page 1254 and UTF-16 one unit at a time, so input and output have the same
 * length. decode() reads upperHalf directly, and encodeInto() uses a reverse table built from that
 * same array, which keeps the two directions in step.
 */
#include "platform/db/win1254.h"

#include <array>
#include <cstdint>
#include <memory>

namespace yt::db::win1254
{
namespace
{

// Indexed by byte minus 0x80, so byte 0x80 gives the first entry, 0x20AC. The entries must stay
// distinct and at or above 0x80, or the reverse table would lose a byte.
constexpr std::array<char16_t, 128> upperHalf = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
    0x008D, 0x008E, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0,
    0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD,
    0x00CE, 0x00CF, 0x011E, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA,
    0x00DB, 0x00DC, 0x0130, 0x015E, 0x00DF, 0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x011F, 0x00F1, 0x00F2, 0x00F3, 0x00F4,
    0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x0131, 0x015F, 0x00FF,
};

// UTF-16 unit -> byte; 0 means "not in the code page" (U+0000 itself is handled before the lookup).
const std::array<std::uint8_t, 0x10000>& reverseTable()
{
    // Built on first use and kept for the life of the program. It holds 65,536 bytes, one for each
    // UTF-16 unit, so a lookup needs no range check.
    static const auto table = [] {
        auto t = std::make_unique<std::array<std::uint8_t, 0x10000>>();
        t->fill(0);
        for (unsigned c = 1; c < 0x80; ++c)
            (*t)[c] = std::uint8_t(c);
        for (unsigned b = 0; b < upperHalf.size(); ++b)
            (*t)[upperHalf[b]] = std::uint8_t(0x80 + b);
        return t;
    }();
    return *table;
}

} // namespace

QString decode(const char* bytes, qsizetype length)
{
    QString text(length, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < length; ++i) {
        // Plain char may be signed; without the cast a byte from 0x80 up could turn negative and
        // miss the table.
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = b < 0x80 ? QChar(b) : QChar(upperHalf[b - 0x80]);
    }
    return text;
}

void encodeInto(const QString& text, char* out)
{
    const auto& table = reverseTable();
    const QChar* in = text.constData();
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const char16_t c = in[i].unicode();
        // The table holds 0 for U+0000 as it does for missing characters, so without this case it
        // would come out as '?'.
        if (c == 0) {
            out[i] = 0;
            continue;
        }
        const std::uint8_t b = table[c];
        // A character outside the basic plane is two surrogate units, neither in the table, and so
        // becomes two '?'.
        out[i] = b ? char(b) : '?';
    }
}

QByteArray encode(const QString& text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    encodeInto(text, bytes.data());
    return bytes;
}

} // namespace yt::db::win1254
