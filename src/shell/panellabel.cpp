/*
 * Draws a label as a sunken panel and reports a double-click on it as a signal while it is
 * enabled.
 */
#include "shell/panellabel.h"

#include <QMouseEvent>

PanelLabel::PanelLabel(QWidget* parent) : QLabel(parent)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
}

void PanelLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (isEnabled())
        emit doubleClicked();
    event->accept();
}
