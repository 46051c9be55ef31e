#pragma once

#include <QDate>
#include <QTime>
#include <QWidget>

#include <initializer_list>
#include <stdexcept>

class QLineEdit;
class QToolButton;

namespace yt::ui
{

// A typed value that its box refused; the message names the field. Raised where a command or a post
// would read the box, so that the error box shows it and the step stops.
class RefusedValue : public std::runtime_error
{
public:
    explicit RefusedValue(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// A date or time box that may be empty. The text is typed in the program's fixed form
// ("dd.mm.yyyy", "hh:nn:ss"); an empty box holds no value. A text that is not a valid value is
// refused: the box keeps its last value, the typed text stays in it for correction, and when the
// user leaves the box or presses Enter a message names the field (once for each such text).
class NullableTemporalEdit : public QWidget
{
    Q_OBJECT
public:
    ~NullableTemporalEdit() override;
    bool isNull() const { return m_text.isEmpty(); }
    void clear();
    QLineEdit* lineEdit() const { return m_edit; }
    void setReadOnly(bool readOnly);
    // Takes what has been typed: a valid value is kept in the fixed form and true returned; a text
    // that is no value stays as typed, the last value holds, and false is returned.
    bool commit();
    // The message about a typed text that is no value, naming the box's field (fieldCaption).
    QString refusal() const;
    // Whether the box shows the refusal itself (on by default); a grid's cell editor leaves it to
    // the grid.
    void setReportsRefusal(bool on) { m_reportsRefusal = on; }

    // Commits every box, for a command that reads them: a box whose text is no value gets the focus
    // and its refusal is raised as a RefusedValue, so the command stops before it reads anything.
    static void take(std::initializer_list<NullableTemporalEdit*> boxes);

signals:
    void valueChanged(); // by the user or by the program
    void editingFinished();

protected:
    explicit NullableTemporalEdit(QWidget* parent);
    // The typed text in the fixed form, or "" when it is not a valid value.
    virtual QString normalize(const QString& typed) const = 0;
    virtual QString refusalText(const QString& field, const QString& typed) const = 0;
    // Shows a value given as text in the fixed form ("" for none).
    void setText(const QString& text);
    QString text() const { return m_text; }
    QToolButton* addButton();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void leave();

    QLineEdit* m_edit;
    QString m_text;     // the accepted text
    QString m_reported; // the refused text last reported; typing again clears it
    bool m_reportsRefusal = true;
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
    QString refusalText(const QString& field, const QString& typed) const override;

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
    QString refusalText(const QString& field, const QString& typed) const override;
};

} // namespace yt::ui
