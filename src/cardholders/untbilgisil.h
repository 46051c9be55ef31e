#pragma once

#include "cardholders/terminaltoolwindow.h"

// "Cihazdan Personel Bilgi Sil": removes one person's enrolment from the chosen terminal.
class Tfrmbilgisil : public TerminalToolWindow
{
    Q_OBJECT
public:
    explicit Tfrmbilgisil(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmbilgisil() override;

protected:
    void work() override;
};

extern Tfrmbilgisil* frmbilgisil;
