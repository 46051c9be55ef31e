/*
 * Centres within the screen area left free by taskbars, ignoring the frame.
 */
#include "shell/desktopcentre.h"

#include <QScreen>
#include <QWidget>

void centreOnDesktop(QWidget* window)
{
    if (const QScreen* desktop = window->screen())
        window->move(desktop->availableGeometry().center() - window->rect().center());
}
