/*
 * Converts between a typed number and a QVariant of the column's type. Typing is limited by a
 * validator, value parses the text on demand, and setValue writes it in Turkish notation. No
 * number is stored beside the text, so textOf has to produce only what parse can read.
 */
#include "platform/ui/numberedit.h"

#include <QLocale>
#include <QRegularExpressionValidator>

#include <cmath>

namespace yt::ui
{

namespace
{
bool isWhole(QMetaType::Type type)
{
    return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Short ||
           type == QMetaType::UInt || type == QMetaType::ULongLong;
}

QLocale turkish()
{
    QLocale locale(QLocale::Turkish, QLocale::Turkey);
    // Grouping must stay off: "1.234,5" would become "1.234.5" in parse and be refused, while
    // "1234,5" reads back.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}
} // namespace

NumberEdit::NumberEdit(QMetaType::Type type, QWidget* parent) : QLineEdit(parent), m_type(type)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Both patterns also accept an empty text or a lone "-", so that typing can begin; parse
    // refuses these and value returns null.
    const QString pattern =
        isWhole(type) ? QStringLiteral("-?[0-9]*") : QStringLiteral("-?[0-9]*([.,][0-9]*)?");
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
}

QString NumberEdit::textOf(double value)
{
    // The shortest digits that read back to the same double, without an exponent: 0.1 gives "0,1".
    return turkish().toString(value, 'f', QLocale::FloatingPointShortest);
}

bool NumberEdit::parse(const QString& text, double* number)
{
    QString t = text.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    // Infinities and NaN count as no number. On failure the caller's variable is left untouched.
    if (ok && std::isfinite(v)) {
        *number = v;
        return true;
    }
    return false;
}

QVariant NumberEdit::value() const
{
    double number = 0;
    if (!parse(text(), &number))
        return QVariant(QMetaType(m_type));
    QVariant v(number);
    // A whole column goes through qint64 first; the convert below then brings it to the column's
    // exact type.
    if (isWhole(m_type))
        v = QVariant(qint64(std::llround(number)));
    v.convert(QMetaType(m_type));
    return v;
}

void NumberEdit::setValue(const QVariant& value)
{
    setText(value.isNull() || !value.isValid() ? QString() : textOf(value.toDouble()));
}

} // namespace yt::ui
