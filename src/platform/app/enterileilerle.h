#pragma once

#include <QObject>

class QWidget;

namespace yt::app
{

// Moves the focus of form to its next control in tab order (after the last, the first).
void moveToNextControl(QWidget* form);

// The data-entry windows' shared key step: the form previews every key of its controls, and Enter
// moves the focus to the next control. The key is not consumed: the control that had the focus still
// receives it.
class EnterIleIlerle : public QObject
{
    Q_OBJECT
public:
    // Installs the step on form (owned by form).
    static EnterIleIlerle* install(QWidget* form);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EnterIleIlerle(QWidget* form);
    QWidget* m_form;
};

} // namespace yt::app
