/*
 * Sends event delivery through the error guard; when a handler throws, notify() reports the event
 * as not handled.
 */
#include "platform/app/application.h"

#include "platform/app/errorbox.h"

namespace yt::app
{

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("yemekhane"));
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    ErrorBox::guard([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace yt::app
