#pragma once

#include "finance/generalscreenwindow.h"
#include "platform/app/nameregistry.h"

// "Genel Gelir Ekranı": the general incomes with their kind, group, amount and bank, narrowed by the query
// page, and their list "GENEL GELİR LİSTESİ". Templates address the window as "frmgenelgelirekrani".
class Tfrmgenelgelirekrani : public GeneralScreenWindow
{
    Q_OBJECT
public:
    explicit Tfrmgenelgelirekrani(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmgenelgelirekrani() override;

private:
    yt::app::RegisteredName m_name;
};

extern Tfrmgenelgelirekrani* frmgenelgelirekrani;
