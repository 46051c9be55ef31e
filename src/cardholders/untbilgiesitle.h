#pragma once

#include "cardholders/terminaltoolwindow.h"

// "Bilgi Bilgilerini Cihazla Eşitleme Modülü": writes the card holders' names to the users of the chosen
// terminal.
class Tfrmbilgiesitle : public TerminalToolWindow
{
    Q_OBJECT
public:
    explicit Tfrmbilgiesitle(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmbilgiesitle() override;

protected:
    void work() override;
};

extern Tfrmbilgiesitle* frmbilgiesitle;
