#pragma once

#include <QApplication>

namespace yt::app
{

// The program's application object: no exception crosses the event loop. Whatever an event handler
// throws is shown in the one error box, and the operation stops at that step.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace yt::app
