#pragma once

#include "cardholders/terminaltoolwindow.h"

// "Seçilen Cihazdan Yönetici Kaldır": takes the administrator privilege from every user of the chosen
// terminal.
class Tfrmyoneticikaldir : public TerminalToolWindow
{
    Q_OBJECT
public:
    explicit Tfrmyoneticikaldir(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmyoneticikaldir() override;

protected:
    void work() override;
};

extern Tfrmyoneticikaldir* frmyoneticikaldir;
