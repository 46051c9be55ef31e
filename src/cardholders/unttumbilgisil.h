#pragma once

#include "cardholders/terminaltoolwindow.h"

// "Seçilen Cihazdaki Tüm Bilgileri Sil": clears every user, card and fingerprint of the chosen terminal.
class Tfrmtumbilgisil : public TerminalToolWindow
{
    Q_OBJECT
public:
    explicit Tfrmtumbilgisil(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmtumbilgisil() override;

protected:
    void work() override;
};

extern Tfrmtumbilgisil* frmtumbilgisil;
