#pragma once

#include <QString>
#include <QStringList>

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
    // The text shown for a failure that is not a std::exception.
    static QString unknownMessage();
};

// Runs pieces of work one after another, each on its own: what one throws is kept and the next still
// runs. show() then puts the messages, each once, into the one error box.
//
//   ErrorCollector steps;
//   steps.run([] { ... });
//   steps.run([] { ... });
//   steps.show();
class ErrorCollector
{
public:
    template <typename Work> bool run(Work&& work)
    {
        try {
            std::forward<Work>(work)();
            return true;
        } catch (const std::exception& error) {
            note(QString::fromUtf8(error.what()));
        } catch (...) {
            note(ErrorBox::unknownMessage());
        }
        return false;
    }
    bool isEmpty() const { return m_messages.isEmpty(); }
    // Shows what was kept, if anything, and forgets it.
    void show();

private:
    void note(const QString& message);

    QStringList m_messages;
};

} // namespace yt::app
