#pragma once

#include <QList>

#include <functional>
#include <memory>

class QDialog;

namespace yt::app
{

// Runs a modal window with the steps around it, in this order: pause (polling), hand over (the data
// module's fields), prepare (statements), create the window, show it modally, release it, then each
// step given to afterwards() (refresh, re-derive the terminal kind, hard commit, reopen...). Each step
// is optional. When the program starts ending, the remaining steps are skipped.
//
//   Launch()
//       .pause([] { dm->AktifCihazTipi = 0; })
//       .prepare([] { ... "DELETE FROM DURUM" ... })
//       .afterwards([] { frmmain->CihazTipiBelirle(CihazTipiBelirle::A); })
//       .run([] { return new Tfrmraporgecis(); });
class Launch
{
public:
    using Step = std::function<void()>;

    Launch& pause(Step step);
    Launch& handOver(Step step);
    Launch& prepare(Step step);
    Launch& afterwards(Step step);

    // Creates the window (owned and released here) and runs the steps; the window's result, or
    // QDialog::Rejected when the program ended before it closed.
    int run(const std::function<QDialog*()>& create);
    // The same for a window kept alive by its owner (not released).
    int run(QDialog& window);

private:
    bool runSteps(const QList<Step>& steps) const;

    QList<Step> m_before;
    QList<Step> m_after;
};

// The only place where a modal window runs its event loop.
class Launcher
{
public:
    // Shows the window modally and returns its result; does not show it when the program is ending.
    static int exec(QDialog& window);

    // Tests: the callback runs for every modal window once its loop is running, to drive it.
    using OpenHook = std::function<void(QDialog&)>;
    static void setOpenHook(OpenHook hook);
    static void clearOpenHook() { setOpenHook({}); }
};

// Installs an open hook for a scope (tests).
class ScopedOpenHook
{
public:
    explicit ScopedOpenHook(Launcher::OpenHook hook) { Launcher::setOpenHook(std::move(hook)); }
    ~ScopedOpenHook() { Launcher::clearOpenHook(); }
    ScopedOpenHook(const ScopedOpenHook&) = delete;
    ScopedOpenHook& operator=(const ScopedOpenHook&) = delete;
};

} // namespace yt::app
