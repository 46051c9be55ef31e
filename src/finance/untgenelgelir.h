#pragma once

#include "finance/generalreportwindow.h"
#include "platform/app/nameregistry.h"

// "Genel Gelir Raporları": the general incomes narrowed by the query page, as "GENEL GELİRLERİN LİSTESİ"
// (RaporTipi 1) or the totals by kind and group "GENEL GELİR LİSTESİ" (2). Templates address the window as
// "frmgenelgelir".
class Tfrmgenelgelir : public GeneralReportWindow
{
    Q_OBJECT
public:
    Tfrmgenelgelir(yt::db::Transaction& transaction, int raporTipi, QWidget* parent = nullptr);
    ~Tfrmgenelgelir() override;

private:
    yt::app::RegisteredName m_name;
};

extern Tfrmgenelgelir* frmgenelgelir;
