/*
 * Keeps two texts apart: what stands in the line edit, and the last accepted text in m_text, which
 * isNull(), date() and time() read. Typed text crosses over only through commit(), which has the
 * derived class normalize it and hands the result to setText(). Leaving the box, Enter and take()
 * all run commit(); leave() shows a refusal as a message, while take() throws it to stop a
 * command. Both record the refused text in m_reported, so the same text is not reported again on
 * leaving. A day picked in the calendar skips commit() and goes straight to setDate().
 */
#include "platform/ui/nullabledateedit.h"

#include "platform/app/messageservice.h"
#include "platform/sys/formats.h"
#include "platform/sys/valuetexts.h"
#include "platform/ui/fieldcaption.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace yt::ui
{

NullableTemporalEdit::NullableTemporalEdit(QWidget* parent) : QWidget(parent), m_edit(new QLineEdit(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    setFocusProxy(m_edit);
    setFocusPolicy(Qt::StrongFocus);
    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::editingFinished, this, &NullableTemporalEdit::leave);
    // textEdited comes from the user's typing only, not from setText(), so a refused text typed a
    // second time is reported again.
    connect(m_edit, &QLineEdit::textEdited, this, [this] { m_reported.clear(); });
}

NullableTemporalEdit::~NullableTemporalEdit()
{
    // The line edit goes after the box: the focus it loses while it is destroyed no longer reaches the box.
    m_edit->removeEventFilter(this);
    disconnect(m_edit, nullptr, this, nullptr);
}

QToolButton* NullableTemporalEdit::addButton()
{
    auto* button = new QToolButton(this);
    button->setText(QStringLiteral("▾"));
    // Without focus of its own, the button leaves the cursor in the line edit, so a click on it
    // does not run leave().
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::ArrowCursor);
    layout()->addWidget(button);
    return button;
}

void NullableTemporalEdit::setReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
    for (auto* button : findChildren<QToolButton*>())
        button->setEnabled(!readOnly);
}

void NullableTemporalEdit::clear()
{
    setText(QString());
}

void NullableTemporalEdit::setText(const QString& text)
{
    // Written even when the value is unchanged: with "05.03.2024" accepted, typing "5.3.2024"
    // gives the same value, but the box must still return to the fixed form. m_text is set before
    // the signal, so a slot reads the new value.
    m_edit->setText(text);
    if (text != m_text) {
        m_text = text;
        emit valueChanged();
    }
}

bool NullableTemporalEdit::commit()
{
    const QString typed = m_edit->text().trimmed();
    // An empty box is accepted as no value; an empty result from a text that was not empty is what
    // marks a refusal.
    const QString normal = typed.isEmpty() ? QString() : normalize(typed);
    if (!typed.isEmpty() && normal.isEmpty())
        return false;
    setText(normal);
    return true;
}

QString NullableTemporalEdit::refusal() const
{
    return refusalText(fieldCaption(this), m_edit->text().trimmed());
}

void NullableTemporalEdit::take(std::initializer_list<NullableTemporalEdit*> boxes)
{
    for (NullableTemporalEdit* box : boxes) {
        if (!box->commit()) {
            // Recorded before the throw, so leaving the box with this text unchanged does not
            // bring up a second message. Boxes earlier in the list have already been committed by
            // then.
            box->m_reported = box->m_edit->text();
            box->m_edit->setFocus();
            throw RefusedValue(box->refusal());
        }
    }
}

void NullableTemporalEdit::leave()
{
    // A refused text that was already reported, or a box that does not report, falls through to
    // editingFinished; its listeners then read the last accepted value, not the typed text.
    if (!commit() && m_reportsRefusal && m_edit->text() != m_reported) {
        m_reported = m_edit->text();
        yt::app::Messages::warning(refusal());
        // Back to the box, with the text as it was typed.
        m_edit->setFocus();
        return;
    }
    emit editingFinished();
}

bool NullableTemporalEdit::eventFilter(QObject* watched, QEvent* event)
{
    // Enter and Tab leave the box through the form; take the typed text first.
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The filter sees the key before the line edit does, so the value is current when the form
        // reacts to Enter. A refusal is left for leave() to report.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            commit();
    }
    return QWidget::eventFilter(watched, event);
}

NullableDateEdit::NullableDateEdit(QWidget* parent) : NullableTemporalEdit(parent)
{
    setObjectName(QStringLiteral("dateEdit"));
    lineEdit()->setPlaceholderText(QString());
    connect(addButton(), &QToolButton::clicked, this, &NullableDateEdit::showCalendar);
}

QDate NullableDateEdit::date() const
{
    return yt::sys::parseDate(text());
}

void NullableDateEdit::setDate(const QDate& date)
{
    setText(yt::sys::formatDate(date));
}

QString NullableDateEdit::normalize(const QString& typed) const
{
    // The second pattern takes day and month without leading zeros: "5.3.2024" becomes
    // "05.03.2024". If both fail, the invalid date has to format as "", which commit() reads as a
    // refusal.
    QDate d = yt::sys::parseDate(typed);
    if (!d.isValid())
        d = QDate::fromString(typed, QStringLiteral("d.M.yyyy"));
    return yt::sys::formatDate(d);
}

QString NullableDateEdit::refusalText(const QString& field, const QString& typed) const
{
    return yt::sys::notADateText(field, typed);
}

void NullableDateEdit::showCalendar()
{
    auto* calendar = new QCalendarWidget(this);
    calendar->setWindowFlags(Qt::Popup);
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    calendar->setSelectedDate(isNull() ? QDate::currentDate() : date());
    connect(calendar, &QCalendarWidget::clicked, this, [this, calendar](const QDate& chosen) {
        setDate(chosen);
        // Sent even when the chosen day equals the current one, where setDate() emits no
        // valueChanged.
        emit editingFinished();
        calendar->close();
    });
    calendar->move(mapToGlobal(QPoint(0, height())));
    calendar->show();
}

NullableTimeEdit::NullableTimeEdit(QWidget* parent) : NullableTemporalEdit(parent)
{
    setObjectName(QStringLiteral("timeEdit"));
}

QTime NullableTimeEdit::time() const
{
    return yt::sys::parseTime(text());
}

void NullableTimeEdit::setTime(const QTime& time)
{
    setText(yt::sys::formatTime(time));
}

QString NullableTimeEdit::normalize(const QString& typed) const
{
    // The second pattern takes a time without seconds: "9:05" is kept as "09:05:00".
    QTime t = yt::sys::parseTime(typed);
    if (!t.isValid())
        t = QTime::fromString(typed, QStringLiteral("H:mm"));
    return yt::sys::formatTime(t);
}

QString NullableTimeEdit::refusalText(const QString& field, const QString& typed) const
{
    return yt::sys::notATimeText(field, typed);
}

} // namespace yt::ui
