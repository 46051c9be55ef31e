/*
 * Holds the text typed into the firm search and decides which firms it matches. Keys go through
 * type() and backspace(), whose result says whether the text changed; then searches() tells
 * whether to look at all and finds() tests one value. Changing the column starts the text afresh.
 */
#include "finance/firmsearch.h"

#include "platform/db/win1254.h"
#include "platform/sys/turkishtext.h"

namespace yt::finance
{

void FirmSearch::setColumn(const QString& field)
{
    const QString f = field.toUpper();
    if (f == QLatin1String("UNVANI"))
        m_column = Column::Title;
    else if (f == QLatin1String("ADI"))
        m_column = Column::Name;
    else if (f == QLatin1String("SOYADI"))
        m_column = Column::Surname;
    else
        m_column = Column::Code;
    m_text.clear();
}

QString FirmSearch::field() const
{
    switch (m_column) {
    case Column::Title:
        return QStringLiteral("UNVANI");
    case Column::Name:
        return QStringLiteral("ADI");
    case Column::Surname:
        return QStringLiteral("SOYADI");
    case Column::Code:
        break;
    }
    return QStringLiteral("CARIKODU");
}

bool FirmSearch::type(QChar character)
{
    // The character's byte in the code page: what the keyboard of the original program delivered.
    const QByteArray encoded = yt::db::win1254::encode(QString(character));
    const auto code = encoded.isEmpty() ? 0 : static_cast<unsigned char>(encoded.at(0));
    // A result of "?" stands for a character the code page lacks, unless a question mark was
    // really typed.
    const bool held = encoded == "?" ? character == QLatin1Char('?') : true;
    if (!held || code < 32 || code == 127)
        return false;
    if (character == QLatin1Char(' ') && m_text.isEmpty())
        return false;
    m_text += character;
    return true;
}

bool FirmSearch::backspace()
{
    if (m_text.isEmpty())
        return false;
    m_text.chop(1);
    // With "AB*C" the first chop leaves "AB*" and this one "AB", so no star stays behind without
    // text after it.
    if (m_text.endsWith(QLatin1Char('*')))
        m_text.chop(1);
    return true;
}

QString FirmSearch::markedPart() const
{
    // "AL*KAN" gives "KAN"; the first star counts if there are several.
    const qsizetype star = m_text.indexOf(QLatin1Char('*'));
    return star < 0 ? QString() : m_text.mid(star + 1, 20);
}

bool FirmSearch::searches() const
{
    if (m_column == Column::Title || m_column == Column::Name)
        return !m_text.contains(QLatin1Char('*'));
    return true;
}

bool FirmSearch::finds(const QString& value) const
{
    if (m_column == Column::Code) {
        bool number = false;
        const qint64 code = m_text.trimmed().toLongLong(&number);
        // The number is turned back into text, which drops leading zeros: "012" becomes "12" and
        // matches "120" but not "012".
        return value.trimmed().startsWith(QString::number(number ? code : 0));
    }
    // The comparison follows Turkish letter case, where i pairs with İ and ı with I.
    return yt::sys::startsWithTurkish(value, m_text);
}

} // namespace yt::finance
