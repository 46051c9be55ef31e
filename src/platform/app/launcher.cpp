/*
 * Runs a modal window between two lists of steps and stops early once the program is ending.
 * pause(), handOver() and prepare() append to the same list, so those steps run in the order the
 * caller chained them. Both run() overloads pass through Launcher::exec(), which also gives an
 * installed hook access to the open window.
 */
#include "platform/app/launcher.h"

#include "platform/app/ending.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace yt::app
{

namespace
{
Launcher::OpenHook g_openHook;
}

void Launcher::setOpenHook(OpenHook hook)
{
    g_openHook = std::move(hook);
}

int Launcher::exec(QDialog& window)
{
    if (Ending::isEnding())
        return QDialog::Rejected;
    if (g_openHook) {
        QPointer<QDialog> target(&window);
        OpenHook hook = g_openHook;
        // Queued before exec() blocks, the zero timer fires from the window's own event loop. The
        // copied hook stays callable if the global one is cleared first.
        QTimer::singleShot(0, &window, [target, hook] {
            if (target)
                hook(*target);
        });
    }
    return window.exec();
}

Launch& Launch::pause(Step step)
{
    m_before.append(std::move(step));
    return *this;
}

Launch& Launch::handOver(Step step)
{
    m_before.append(std::move(step));
    return *this;
}

Launch& Launch::prepare(Step step)
{
    m_before.append(std::move(step));
    return *this;
}

Launch& Launch::afterwards(Step step)
{
    m_after.append(std::move(step));
    return *this;
}

bool Launch::runSteps(const QList<Step>& steps) const
{
    for (const Step& step : steps) {
        if (Ending::isEnding())
            return false;
        if (step)
            step();
    }
    // Checked again because the last step may itself have started the ending.
    return !Ending::isEnding();
}

int Launch::run(const std::function<QDialog*()>& create)
{
    if (!runSteps(m_before))
        return QDialog::Rejected;
    int result = QDialog::Rejected;
    {
        // The inner scope destroys the window before the afterwards() steps run.
        std::unique_ptr<QDialog> window(create());
        if (!window)
            return QDialog::Rejected;
        result = Launcher::exec(*window);
    }
    runSteps(m_after);
    return Ending::isEnding() ? int(QDialog::Rejected) : result;
}

int Launch::run(QDialog& window)
{
    if (!runSteps(m_before))
        return QDialog::Rejected;
    const int result = Launcher::exec(window);
    runSteps(m_after);
    return Ending::isEnding() ? int(QDialog::Rejected) : result;
}

} // namespace yt::app
