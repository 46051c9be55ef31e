#pragma once

#include "finance/generalentrywindow.h"
#include "platform/app/nameregistry.h"

// "Genel Gider Masraf Girişi": the general expenses (BORC rows of no member) with their kind, invoice,
// group, firm, bank and amount (price with VAT less discount, times the rate in another currency); the
// grid's footer sums them. Saving an expense that names a bank sends it to the bank once. Templates address
// the window as "frmborc".
class Tfrmborc : public GeneralEntryWindow
{
    Q_OBJECT
public:
    Tfrmborc(yt::db::Transaction& transaction, const QString& aktifKoopKodu, const QString& kullaniciAdSoyad,
             QWidget* parent = nullptr);
    ~Tfrmborc() override;

private:
    yt::app::RegisteredName m_name;
};

extern Tfrmborc* frmborc;
