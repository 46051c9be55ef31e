#pragma once

#include "finance/generalentrywindow.h"
#include "platform/app/nameregistry.h"

// "Genel Gelirlerin Girişi": the general incomes (ODEME rows of no member) with their kind, receipt,
// group, firm, bank and amount (price with VAT less discount, times the rate in another currency). Saving
// an income that names a bank sends it to the bank once. Templates address the window as "frmgenelodeme".
class Tfrmgenelodeme : public GeneralEntryWindow
{
    Q_OBJECT
public:
    Tfrmgenelodeme(yt::db::Transaction& transaction, const QString& aktifKoopKodu,
                   const QString& kullaniciAdSoyad, QWidget* parent = nullptr);
    ~Tfrmgenelodeme() override;

private:
    yt::app::RegisteredName m_name;
};

extern Tfrmgenelodeme* frmgenelodeme;
