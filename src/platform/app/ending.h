#pragma once

#include <functional>

namespace yt::app
{

// Ending the program from anywhere, at any depth of modal windows: a refused or cancelled login,
// "Çıkış", the close box, a wrong code in the stopping or field guard. end() makes the hard commit,
// stops the timer, marks the program as ending, closes the open windows from the top and leaves the
// event loop. Launchers that see the mark skip their remaining steps.
class Ending
{
public:
    // Set by the data module and the main window.
    static void setHardCommit(std::function<void()> step);
    static void setStopTimer(std::function<void()> step);

    // Runs once; later calls while ending do nothing.
    static void end();
    static bool isEnding();

    // Tests: the hook runs instead of the steps above (the mark is still set).
    static void setHook(std::function<void()> hook);
    // Tests: clears the mark, the steps and the hook.
    static void reset();
};

} // namespace yt::app
