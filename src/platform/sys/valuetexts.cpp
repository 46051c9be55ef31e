#include "platform/sys/valuetexts.h"

namespace yt::sys
{

namespace
{
QString named(const QString& field, const QString& message)
{
    return field.isEmpty() ? message : field + QStringLiteral(": ") + message;
}
} // namespace

QString notADateText(const QString& field, const QString& text)
{
    return named(
        field,
        QStringLiteral("\"%1\" geçerli bir tarih değil.\rTarihi gg.aa.yyyy biçiminde yazınız.").arg(text));
}

QString notATimeText(const QString& field, const QString& text)
{
    return named(
        field, QStringLiteral("\"%1\" geçerli bir saat değil.\rSaati ss:dd:nn biçiminde yazınız.").arg(text));
}

QString notAWholeNumberText(const QString& field, const QString& text)
{
    return named(field, QStringLiteral("\"%1\" geçerli bir tam sayı değil.").arg(text));
}

QString wholeNumberTooLargeText(const QString& field, const QString& text, qint64 largest)
{
    return named(field,
                 QStringLiteral("\"%1\" bu alana sığmaz: en çok %2 yazılabilir.").arg(text).arg(largest));
}

QString notANumberText(const QString& field, const QString& text)
{
    return named(field, QStringLiteral("\"%1\" geçerli bir sayı değil.").arg(text));
}

} // namespace yt::sys
