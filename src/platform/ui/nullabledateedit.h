#pragma once

#include <QDate>
#include <QTime>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace yt::ui
{

// A date or time box that may be empty. The text is typed in the program's fixed form
// ("dd.mm.yyyy", "hh:nn:ss"); an empty box holds no value; a text that is not a valid value is
// refused and the box returns to its last value when it loses the focus.
class NullableTemporalEdit : public QWidget
{
    Q_OBJECT
public:
    bool isNull() const { return m_text.isEmpty(); }
    void clear();
    QLineEdit* lineEdit() const { return m_edit; }
    void setReadOnly(bool readOnly);
    // Takes what has been typed: a valid value is kept in the fixed form, anything else is
    // replaced by the last value.
    void commit();

signals:
    void valueChanged(); // by the user or by the program
    void editingFinished();

protected:
    explicit NullableTemporalEdit(QWidget* parent);
    // The typed text in the fixed form, or "" when it is not a valid value.
    virtual QString normalize(const QString& typed) const = 0;
    // Shows a value given as text in the fixed form ("" for none).
    void setText(const QString& text);
    QString text() const { return m_text; }
    QToolButton* addButton();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_edit;
    QString m_text; // the accepted text
};

class NullableDateEdit : public NullableTemporalEdit
{
    Q_OBJECT
public:
    explicit NullableDateEdit(QWidget* parent = nullptr);
    QDate date() const;
    void setDate(const QDate& date); // an invalid date empties the box

protected:
    QString normalize(const QString& typed) const override;

private:
    void showCalendar();
};

class NullableTimeEdit : public NullableTemporalEdit
{
    Q_OBJECT
public:
    explicit NullableTimeEdit(QWidget* parent = nullptr);
    QTime time() const;
    void setTime(const QTime& time); // an invalid time empties the box

protected:
    QString normalize(const QString& typed) const override;
};

} // namespace yt::ui
