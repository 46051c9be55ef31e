#pragma once

#include <QDialog>

class QVBoxLayout;

namespace yt::app
{

// The base of every modal window: a top area and a bottom area for its bars, the window's own
// content between them. No button takes Enter as "default", so Enter can move the focus; Escape does
// not close the window (only its own commands do).
//
//   ui.setupUi(body());                // a Designer form of class QWidget
//   addTopBar(bars.topDock());
class ModalWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ModalWindow(QWidget* parent = nullptr);

    QWidget* body() const { return m_body; }
    void addTopBar(QWidget* bar);
    void addBottomBar(QWidget* bar);

    // Switches auto-default and default off for every push button of the window.
    static void noDefaultButtons(QWidget* window);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QVBoxLayout* m_top;
    QVBoxLayout* m_bottom;
    QWidget* m_body;
};

} // namespace yt::app
