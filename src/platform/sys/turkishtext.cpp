#include "platform/sys/turkishtext.h"

namespace yt::sys
{

QString turkishUpper(const QString& text)
{
    QString upper = text;
    upper.replace(QChar(u'i'), QChar(u'İ'));
    upper.replace(QChar(u'ı'), QChar(u'I'));
    return upper.toUpper();
}

bool startsWithTurkish(const QString& text, const QString& prefix)
{
    return turkishUpper(text).startsWith(turkishUpper(prefix));
}

} // namespace yt::sys
