#include "platform/app/enterileilerle.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace yt::app
{

void moveToNextControl(QWidget* form)
{
    // The window's own Tab handling walks the tab order with the toolkit's rules and wraps.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(form, &tab);
}

namespace
{
// Whether control, or a control around it inside form, takes Enter as its own step.
bool stepsOnEnter(const QWidget* control, const QWidget* form)
{
    for (const QWidget* w = control; w && w != form; w = w->parentWidget()) {
        if (w->property(EnterIleIlerle::kStepsOnEnter).toBool())
            return true;
    }
    return false;
}
} // namespace

EnterIleIlerle::EnterIleIlerle(QWidget* form) : QObject(form), m_form(form)
{
    qApp->installEventFilter(this);
}

EnterIleIlerle* EnterIleIlerle::install(QWidget* form)
{
    return new EnterIleIlerle(form);
}

bool EnterIleIlerle::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    auto* receiver = static_cast<QWidget*>(watched);
    // A key that a control passes on to its parents comes here again; only its first delivery, to the
    // control that has the focus, moves the focus.
    QWidget* focus = QApplication::focusWidget();
    const bool first = focus ? receiver == focus : receiver == m_form;
    if (first && receiver->window() == m_form && !stepsOnEnter(receiver, m_form))
        moveToNextControl(m_form);
    return false;
}

} // namespace yt::app
