/*
 * Turns pasted text into lines and single lines into whole numbers or dates, raising
 * ConversionError with a message for the operator when a text does not fit. The column methods
 * fetch the line first and pass the box caption on as the field name, so the free functions do the
 * checking for both uses.
 */
#include "cardholders/importparsing.h"

#include "platform/sys/formats.h"
#include "platform/sys/valuetexts.h"

namespace yt::cardholders
{

qint64 wholeNumber(const QString& text, const QString& field, qint64 largest)
{
    bool digits = false;
    const std::optional<qint64> value = yt::sys::parseWholeNumber(text, &digits);
    if (!digits)
        throw ConversionError(yt::sys::notAWholeNumberText(field, text));
    // The lower bound is one further from zero, as in two's complement: a `largest` of 2147483647
    // admits -2147483648. Written this way it does not overflow for the qint64 maximum either.
    if (!value || *value > largest || *value < -largest - 1)
        throw ConversionError(yt::sys::wholeNumberTooLargeText(field, text, largest));
    return *value;
}

int wholeInt(const QString& text, const QString& field)
{
    return int(wholeNumber(text, field, std::numeric_limits<int>::max()));
}

QDate dateValue(const QString& text, const QString& field)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QDate date = yt::sys::parseDate(trimmed);
    if (!date.isValid())
        throw ConversionError(yt::sys::notADateText(field, text));
    return date;
}

namespace
{
QStringList linesOf(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(u'\n');
    // "a\n\nb\n" splits into "a", "", "b" and ""; dropping the last leaves three lines, the blank
    // one included.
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
    if (m_lines.isEmpty())
        return {};
    if (n < 0 || n >= m_lines.size())
        throw ConversionError(QStringLiteral("%1: kutuda %2. satır yok, kutu %3 satır.")
                                  .arg(m_caption)
                                  .arg(n + 1)
                                  .arg(m_lines.size()));
    return m_lines[n];
}

qint64 PastedColumn::wholeNumber(qsizetype n, qint64 largest) const
{
    // The qualified name is needed because the member hides the free function of the same name.
    return yt::cardholders::wholeNumber(line(n), m_caption, largest);
}

QDate PastedColumn::date(qsizetype n) const
{
    return dateValue(line(n), m_caption);
}

} // namespace yt::cardholders
