#include "platform/ui/numberedit.h"

#include "platform/ui/displayformat.h"

#include <QLocale>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QValidator>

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
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// The whole part with its thousands grouped by points: "1.234", "12.345.678".
bool isGrouped(const QString& whole)
{
    static const QRegularExpression grouped(QStringLiteral("^-?[0-9]{1,3}(\\.[0-9]{3})+$"));
    return grouped.match(whole).hasMatch();
}

// Lets through what may still become a number (digits, one sign, points, one decimal comma) and
// accepts only what stands for one, so that a box is never left with a text it cannot store.
class DecimalValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        static const QRegularExpression typing(QStringLiteral("^-?[0-9.]*(,[0-9]*)?$"));
        if (!typing.match(input).hasMatch())
            return Invalid;
        double number = 0;
        return input.isEmpty() || NumberEdit::parse(input, &number) ? Acceptable : Intermediate;
    }
};
} // namespace

NumberEdit::NumberEdit(QMetaType::Type type, QWidget* parent) : QLineEdit(parent), m_type(type)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (isWhole(type))
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), this));
    else
        setValidator(new DecimalValidator(this));
}

QString NumberEdit::textOf(double value)
{
    // The shortest digits that read back to the same double, without an exponent: 0.1 gives "0,1".
    return turkish().toString(value, 'f', QLocale::FloatingPointShortest);
}

bool NumberEdit::parse(const QString& text, double* number)
{
    QString t = text.trimmed();
    const qsizetype comma = t.indexOf(u',');
    if (comma >= 0) {
        // The decimal comma: points before it can only group the thousands.
        QString whole = t.left(comma);
        if (whole.contains(u'.')) {
            if (!isGrouped(whole))
                return false;
            whole.remove(u'.');
        }
        t = whole + u'.' + t.mid(comma + 1);
    } else if (t.count(u'.') > 1) {
        // Several points and no comma: grouped thousands of a whole number ("1.234.567").
        if (!isGrouped(t))
            return false;
        t.remove(u'.');
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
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
    if (value.isNull() || !value.isValid())
        setText(QString());
    else if (!m_format.isEmpty())
        setText(DisplayFormat::formatNumber(value.toDouble(), m_format));
    else
        setText(textOf(value.toDouble()));
}

} // namespace yt::ui
