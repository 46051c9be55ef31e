/*
 * Encodes by plain value where the code page agrees with Latin-1 and through a small hash
 * elsewhere. Both public functions rest on byteOf(), so the characters inCodePage1254() refuses
 * are the ones toCodePage1254() replaces.
 */
#include "platform/report/codepage1254.h"

#include <QHash>

namespace yt::report
{

namespace
{

// Code page 1254 is Latin-1 but for 0x80-0x9F and six Turkish letters.
const QHash<char16_t, uchar>& specialBytes()
{
    static const QHash<char16_t, uchar> table = [] {
        const char16_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0,      0,
                                   0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178};
        QHash<char16_t, uchar> t;
        // A zero marks a byte without a character and is skipped; index 0 maps 0x20AC to byte
        // 0x80.
        for (int i = 0; i < 32; ++i)
            if (high[i])
                t.insert(high[i], uchar(0x80 + i));
        t.insert(0x011E, 0xD0); // Ğ
        t.insert(0x0130, 0xDD); // İ
        t.insert(0x015E, 0xDE); // Ş
        t.insert(0x011F, 0xF0); // ğ
        t.insert(0x0131, 0xFD); // ı
        t.insert(0x015F, 0xFE); // ş
        return t;
    }();
    return table;
}

// These Latin-1 characters lost their byte to a Turkish letter. Without the exclusion U+00D0 would
// be written as 0xD0, which reads back as Ğ.
bool replacedLatin1(char16_t u)
{
    return u == 0xD0 || u == 0xDD || u == 0xDE || u == 0xF0 || u == 0xFD || u == 0xFE;
}

int byteOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF && !replacedLatin1(u)))
        return u;
    // 0 can stand for "not found" because no byte in the table is 0. U+0080 to U+009F end here too
    // and give -1.
    return specialBytes().value(u, 0) ? specialBytes().value(u) : -1;
}

} // namespace

QByteArray toCodePage1254(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const int b = byteOf(c);
        out += b < 0 ? '?' : char(b);
    }
    return out;
}

bool inCodePage1254(QChar c)
{
    return byteOf(c) >= 0;
}

} // namespace yt::report
