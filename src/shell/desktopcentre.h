#pragma once

class QWidget;

// Moves a window to the middle of its screen ("centred on the desktop").
void centreOnDesktop(QWidget* window);
