#pragma once

#include <QMainWindow>

// The main window. Closing it by any route ends the program through the ending service, which makes
// the hard commit first.
class Tfrmmain : public QMainWindow
{
    Q_OBJECT
public:
    explicit Tfrmmain(QWidget* parent = nullptr);
    ~Tfrmmain() override;

    static QString caption();

protected:
    void closeEvent(QCloseEvent* event) override;
};

extern Tfrmmain* frmmain;
