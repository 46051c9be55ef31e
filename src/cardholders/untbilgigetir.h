#pragma once

#include "cardholders/terminaltoolwindow.h"

// "Cihazdaki Bilgileri Programa Aktarma Modülü": the users of a ZK terminal become card holders.
class Tfrmbilgigetir : public TerminalToolWindow
{
    Q_OBJECT
public:
    Tfrmbilgigetir(yt::db::Transaction& transaction, const QString& koopId, QWidget* parent = nullptr);
    ~Tfrmbilgigetir() override;

protected:
    void work() override;
};

extern Tfrmbilgigetir* frmbilgigetir;
