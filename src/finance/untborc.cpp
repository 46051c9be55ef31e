/*
 * Opens the general entry window on its expense side, adding the title, the registered name and
 * the global pointer; the entry work itself is left to GeneralEntryWindow.
 */
#include "finance/untborc.h"

Tfrmborc* frmborc = nullptr;

Tfrmborc::Tfrmborc(yt::db::Transaction& transaction, const QString& aktifKoopKodu,
                   const QString& kullaniciAdSoyad, QWidget* parent)
    : GeneralEntryWindow(transaction, yt::finance::GeneralSide::Expense, QStringLiteral("Tfrmborc"),
                         aktifKoopKodu, kullaniciAdSoyad, parent),
      m_name(QStringLiteral("frmborc"), this)
{
    frmborc = this;
    setWindowTitle(QStringLiteral("Genel Gider Masraf Girişi"));
}

Tfrmborc::~Tfrmborc()
{
    if (frmborc == this)
        frmborc = nullptr;
}
