#pragma once

#include <QObject>

class QWidget;

namespace yt::app
{

// Moves the focus of form to its next control in tab order (after the last, the first).
void moveToNextControl(QWidget* form);

// The data-entry windows' shared key step: the form previews every key of its controls, and Enter
// moves the focus to the next control. The key is not consumed: the control that had the focus still
// receives it. A control that steps through its own parts on Enter (a grid going to its next cell)
// carries the property kStepsOnEnter; Enter inside it leaves the focus where it is.
class EnterIleIlerle : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* kStepsOnEnter = "stepsOnEnter";

    // Installs the step on form (owned by form).
    static EnterIleIlerle* install(QWidget* form);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EnterIleIlerle(QWidget* form);
    QWidget* m_form;
};

} // namespace yt::app
