#pragma once

#include <QLineEdit>
#include <QMetaType>
#include <QVariant>

namespace yt::ui
{

// A box for a number column: typed with the decimal comma ("1234,5"; a decimal point is read as
// well), never rounded, empty for no value. Whole-number columns take whole numbers only.
class NumberEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit NumberEdit(QMetaType::Type type = QMetaType::Double, QWidget* parent = nullptr);

    // The value in the column's type; a null value of that type when the box is empty or the
    // text is not a number.
    QVariant value() const;
    void setValue(const QVariant& value);

    static QString textOf(double value);
    // The number a text stands for; false when it stands for none.
    static bool parse(const QString& text, double* number);

private:
    QMetaType::Type m_type;
};

} // namespace yt::ui
