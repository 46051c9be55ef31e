#pragma once

#include <QLineEdit>
#include <QMetaType>
#include <QVariant>

namespace yt::ui
{

// A box for a number column: typed with the decimal comma ("1234,5", or with the thousands grouped as
// shown, "1.234,5"; a lone decimal point is read as well, "27.5"), never rounded, empty for no value.
// Whole-number columns take whole numbers only.
class NumberEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit NumberEdit(QMetaType::Type type = QMetaType::Double, QWidget* parent = nullptr);
    // A box for a floating-point column (as a form creates it).
    explicit NumberEdit(QWidget* parent) : NumberEdit(QMetaType::Double, parent) {}

    // The value in the column's type; a null value of that type when the box is empty or the
    // text is not a number.
    QVariant value() const;
    void setValue(const QVariant& value);
    // How a value is shown (a display format, ",0.00;-,0.00"); empty: as short as it reads.
    void setDisplayFormat(const QString& format) { m_format = format; }

    static QString textOf(double value);
    // The number a text stands for; false when it stands for none.
    static bool parse(const QString& text, double* number);

private:
    QMetaType::Type m_type;
    QString m_format;
};

} // namespace yt::ui
