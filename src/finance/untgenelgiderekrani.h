#pragma once

#include "finance/generalscreenwindow.h"
#include "platform/app/nameregistry.h"

// "Genel Gider Ekranı": the general expenses with their kind, group, amount and bank, narrowed by the query
// page, and their list "GENEL GİDER LİSTESİ". Templates address the window as "frmgenelgiderekrani".
class Tfrmgenelgiderekrani : public GeneralScreenWindow
{
    Q_OBJECT
public:
    explicit Tfrmgenelgiderekrani(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmgenelgiderekrani() override;

private:
    yt::app::RegisteredName m_name;
};

extern Tfrmgenelgiderekrani* frmgenelgiderekrani;
