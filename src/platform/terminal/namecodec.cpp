/*
 * Converts names between QString and the bytes of one code page. The constructor decides once
 * between the built-in windows-1254 table and Qt's converters, and both directions follow that
 * choice. encode works character by character, so that it can replace or cut at whole characters.
 */
#include "platform/terminal/namecodec.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

namespace yt::terminal
{

namespace
{

// windows-1254 where it differs from ISO 8859-1 (0 = unassigned).
constexpr std::array<char16_t, 32> High1254 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0,      0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178};

// Outside 0x80-0x9F the page equals ISO 8859-1 except for six Turkish letters. Unassigned bytes
// read as '?'.
char16_t from1254(quint8 b)
{
    if (b >= 0x80 && b < 0xA0)
        return High1254[b - 0x80] ? High1254[b - 0x80] : u'?';
    switch (b) {
    case 0xD0:
        return u'Ğ';
    case 0xDD:
        return u'İ';
    case 0xDE:
        return u'Ş';
    case 0xF0:
        return u'ğ';
    case 0xFD:
        return u'ı';
    case 0xFE:
        return u'ş';
    default:
        return char16_t(b);
    }
}

// Searches from1254 backwards, so the two directions cannot disagree. Ğ gives 0xD0, while Ð, which
// ISO 8859-1 has there, finds no byte and gives -1.
int to1254(char32_t c)
{
    if (c < 0x80)
        return int(c);
    for (int b = 0x80; b <= 0xFF; ++b)
        if (from1254(quint8(b)) == c && c != u'?')
            return b;
    return -1;
}

bool is1254(const QByteArray& name)
{
    const QByteArray n = name.toLower();
    return n == "windows-1254" || n == "cp1254" || n == "1254";
}

} // namespace

NameCodec::NameCodec(const QByteArray& codePage) : m_codePage(codePage)
{
    // A code page that Qt cannot convert also falls back to the built-in table.
    m_builtIn1254 = is1254(codePage) || !QStringEncoder(codePage.constData()).isValid();
}

QByteArray NameCodec::encodeChar(char32_t c) const
{
    if (m_builtIn1254) {
        const int b = to1254(c);
        return QByteArray(1, b < 0 ? '?' : char(b));
    }
    // A new encoder per character keeps an error on one from marking the next.
    QStringEncoder encoder(m_codePage.constData(), QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(QString::fromUcs4(&c, 1));
    return encoder.hasError() || bytes.isEmpty() ? QByteArray("?") : bytes;
}

QByteArray NameCodec::encode(const QString& name, int maxBytes) const
{
    QByteArray out;
    const QList<uint> chars = name.toUcs4();
    for (const uint c : chars) {
        const QByteArray bytes = encodeChar(char32_t(c));
        // Stops at the first character that does not fit: in UTF-8 with maxBytes 3, "aaş" gives
        // "aa", because ş needs two bytes.
        if (out.size() + bytes.size() > maxBytes)
            break;
        out.append(bytes);
    }
    return out;
}

QString NameCodec::decode(const QByteArray& bytes) const
{
    if (!m_builtIn1254) {
        QStringDecoder decoder(m_codePage.constData());
        return decoder.decode(bytes);
    }
    QString s;
    s.reserve(bytes.size());
    for (const char b : bytes)
        s.append(QChar(from1254(quint8(b))));
    return s;
}

} // namespace yt::terminal
