/*
 * Turns pasted text into numbers, dates and lines. The parsers return a value or throw
 * ConversionError quoting the untrimmed text; PastedColumn splits its text once and then serves
 * lines by index.
 */
#include "cardholders/importparsing.h"

#include "platform/sys/formats.h"

#include <QRegularExpression>

namespace yt::cardholders
{

qint64 wholeNumber(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    bool ok = false;
    // ok stays false when the pattern does not match, and toLongLong clears it when the number
    // exceeds qint64, so both cases throw below. " +12 " gives 12; "12.0" and "" throw.
    const qint64 value = digits.match(trimmed).hasMatch() ? trimmed.toLongLong(&ok) : 0;
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

QDate dateValue(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QDate date = yt::sys::parseDate(trimmed);
    if (!date.isValid())
        throw ConversionError(QStringLiteral("'%1' is not a valid date").arg(text));
    return date;
}

namespace
{
QStringList linesOf(QString text)
{
    // "a\r\n\r\nb\r\n" becomes "a", "", "b" and a final empty piece, which is dropped: three
    // lines.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(u'\n');
    if (text.endsWith(u'\n'))
        lines.removeLast();
    return lines;
}
} // namespace

PastedColumn::PastedColumn(QString caption, const QString& text)
    : m_caption(std::move(caption)), m_lines(linesOf(text))
{
}

QString PastedColumn::line(qsizetype n) const
{
    if (n < 0 || n >= m_lines.size())
        throw ConversionError(QStringLiteral("%1: List index out of bounds (%2)").arg(m_caption).arg(n));
    return m_lines[n];
}

} // namespace yt::cardholders
