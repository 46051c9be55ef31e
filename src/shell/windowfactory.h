#pragma once

#include <QString>

#include <functional>

class QDialog;

// The windows the shell can open, by the class name of the window ("Tfrmkoop", "Tfrmayar"). The
// subsystems' windows are registered here once at program start, so the main window and the login
// offer a command exactly when its window exists.
class WindowFactory
{
public:
    using Create = std::function<QDialog*()>;

    static void add(const QString& className, Create create);
    static void remove(const QString& className);
    static bool has(const QString& className);
    // A new window of the class; nullptr when the class is unknown.
    static QDialog* create(const QString& className);
    // The registered creator (empty when unknown).
    static Create creator(const QString& className);
};

// Registers every window this program has (called once before the main window is created).
void registerProgramWindows();
