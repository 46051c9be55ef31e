#pragma once

#include "finance/generalreportwindow.h"
#include "platform/app/nameregistry.h"

// "Genel Gider Raporları": the general expenses narrowed by the query page, as "GENEL GİDERLERİN LİSTESİ"
// (RaporTipi 1), the totals by kind "GENEL GİDER LİSTESİ" (2) or the list grouped by kind "ÖDEME TÜRLERİNE
// GÖRE" (3). Templates address the window as "frmgenelgider".
class TFrmgenelgider : public GeneralReportWindow
{
    Q_OBJECT
public:
    TFrmgenelgider(yt::db::Transaction& transaction, int raporTipi, QWidget* parent = nullptr);
    ~TFrmgenelgider() override;

private:
    yt::app::RegisteredName m_name;
};

extern TFrmgenelgider* Frmgenelgider;
