#pragma once

#include <QString>

#include <exception>
#include <utility>

namespace yt::app
{

// The one box for errors nothing else caught: the program's title, the error's own message (for a
// database error the database's message) and OK. At most one is open at a time; an error that comes
// while it is open is not shown again.
class ErrorBox
{
public:
    static void show(const QString& message);
    static void show(const std::exception& error);
    static bool isOpen();

    // Runs work and shows the box for whatever it throws, after it has unwound. False when it threw.
    template <typename Work> static bool guard(Work&& work)
    {
        try {
            std::forward<Work>(work)();
            return true;
        } catch (const std::exception& error) {
            show(error);
        } catch (...) {
            showUnknown();
        }
        return false;
    }
    static void showUnknown();
};

} // namespace yt::app
