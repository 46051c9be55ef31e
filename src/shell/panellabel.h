#pragma once

#include <QLabel>

// A status-bar panel that reacts to a double-click.
class PanelLabel : public QLabel
{
    Q_OBJECT
public:
    explicit PanelLabel(QWidget* parent = nullptr);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
