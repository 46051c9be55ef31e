/*
 * Builds the XML request bodies of the two SMS providers by joining fixed tags and typed values.
 * Every value from the account, the text or the number passes through xmlValue exactly once,
 * either directly or by way of userName; a second pass would turn "&amp;" into "&amp;amp;". The
 * bodies differ in their Action value and in how they wrap the message and the number.
 */
#include "messaging/smsbodies.h"

namespace yt::messaging
{

namespace
{

bool allowedControl(char16_t c)
{
    return c == u'\t' || c == u'\n' || c == u'\r';
}

// User "ab" with dealer code "12" gives "ab-12"; the hyphen stays even when the code is empty.
QString userName(const SmsAccount& account)
{
    return xmlValue(account.kullanici) + u'-' + xmlValue(account.client);
}

} // namespace

QString xmlValue(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A valid pair is one character beyond U+FFFF and is copied whole. The ++i steps over its
        // second half, which the next round would otherwise drop as unpaired.
        if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
            out += c;
            out += value.at(++i);
            continue;
        }
        // Pairs have been handled above, so a surrogate that gets here is unpaired. U+FFFE and
        // U+FFFF are not XML characters either.
        if (c.isSurrogate() || (c.unicode() < 0x20 && !allowedControl(c.unicode())) ||
            c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
            continue;
        // Quotes need no reference because the values stand between tags, not in attributes.
        switch (c.unicode()) {
        case u'&':
            out += QStringLiteral("&amp;");
            break;
        case u'<':
            out += QStringLiteral("&lt;");
            break;
        case u'>':
            out += QStringLiteral("&gt;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString firstSmsBody(const SmsAccount& account, const QString& text, const QString& number)
{
    return QStringLiteral("<MainmsgBody><UserName>") + userName(account) + QStringLiteral("</UserName>") +
           QStringLiteral("<PassWord>") + xmlValue(account.sifre) + QStringLiteral("</PassWord>") +
           QStringLiteral("<Action>1</Action>") + QStringLiteral("<Messages>") + QStringLiteral("<Message>") +
           QStringLiteral("<Mesgbody>") + xmlValue(text) + QStringLiteral("</Mesgbody>") +
           QStringLiteral("<Number>") + xmlValue(number) + QStringLiteral("</Number>") +
           QStringLiteral("</Message>") + QStringLiteral("</Messages>") +
           QStringLiteral("<Originator></Originator>") + QStringLiteral("<SDate></SDate>") +
           QStringLiteral("</MainmsgBody>");
}

QString secondSmsBody(const SmsAccount& account, const QString& text, const QString& number)
{
    return QStringLiteral("<MainmsgBody><UserName>") + userName(account) + QStringLiteral("</UserName>") +
           QStringLiteral("<PassWord>") + xmlValue(account.sifre) + QStringLiteral("</PassWord>") +
           QStringLiteral("<Action>0</Action>") + QStringLiteral("<Mesgbody>") + xmlValue(text) +
           QStringLiteral("</Mesgbody>") + QStringLiteral("<Numbers>") + xmlValue(number) +
           QStringLiteral("</Numbers>") + QStringLiteral("<Originator></Originator>") +
           QStringLiteral("<SDate></SDate>") + QStringLiteral("</MainmsgBody>");
}

} // namespace yt::messaging
