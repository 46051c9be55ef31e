/*
 * Ends the program in a fixed order: hard commit, timer stop, closing of windows, exit of the
 * event loop. The steps are registered beforehand in one shared state, whose flag keeps the
 * sequence from running twice until reset().
 */
#include "platform/app/ending.h"

#include "platform/app/errorbox.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

namespace yt::app
{

namespace
{

struct State {
    std::function<void()> hardCommit;
    std::function<void()> stopTimer;
    std::function<void()> hook;
    bool ending = false;
};

State& state()
{
    static State s;
    return s;
}

void closeWindowsFromTheTop()
{
    // Each modal window is taken off the top of the stack until none is left.
    for (int guard = 0; guard < 100; ++guard) {
        QWidget* top = QApplication::activeModalWidget();
        if (!top)
            break;
        if (auto* dialog = qobject_cast<QDialog*>(top))
            dialog->reject();
        else
            top->close();
        // A window that refused to close is hidden, so the next round finds the one beneath it.
        if (top->isVisible())
            top->hide();
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->isVisible())
            window->close();
    }
}

} // namespace

void Ending::setHardCommit(std::function<void()> step)
{
    state().hardCommit = std::move(step);
}

void Ending::setStopTimer(std::function<void()> step)
{
    state().stopTimer = std::move(step);
}

void Ending::end()
{
    State& s = state();
    if (s.ending)
        return;
    // Set before the steps, because closing a window may call end() again.
    s.ending = true;
    // A hook replaces the whole sequence.
    if (s.hook) {
        s.hook();
        return;
    }
    // Guarded, so that a failing commit does not keep the program from ending.
    if (s.hardCommit)
        ErrorBox::guard(s.hardCommit);
    if (s.stopTimer)
        s.stopTimer();
    closeWindowsFromTheTop();
    QCoreApplication::exit(0);
}

bool Ending::isEnding()
{
    return state().ending;
}

void Ending::setHook(std::function<void()> hook)
{
    state().hook = std::move(hook);
}

void Ending::reset()
{
    state() = State();
}

} // namespace yt::app
