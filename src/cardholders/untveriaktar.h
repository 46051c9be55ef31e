#pragma once

#include "cardholders/terminaltoolwindow.h"

// "Cihazlara Veri Aktarma Modülü": copies the users of one terminal with their card and fingerprints to
// another.
class Tfrmveriaktar : public TerminalToolWindow
{
    Q_OBJECT
public:
    explicit Tfrmveriaktar(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmveriaktar() override;

protected:
    void work() override;
};

extern Tfrmveriaktar* frmveriaktar;
