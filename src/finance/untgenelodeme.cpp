/*
 * Sets up the shared entry window for incomes, handing the cooperative code and the user's name to
 * the base class.
 */
#include "finance/untgenelodeme.h"

Tfrmgenelodeme* frmgenelodeme = nullptr;

Tfrmgenelodeme::Tfrmgenelodeme(yt::db::Transaction& transaction, const QString& aktifKoopKodu,
                               const QString& kullaniciAdSoyad, QWidget* parent)
    : GeneralEntryWindow(transaction, yt::finance::GeneralSide::Income, QStringLiteral("Tfrmgenelodeme"),
                         aktifKoopKodu, kullaniciAdSoyad, parent),
      m_name(QStringLiteral("frmgenelodeme"), this)
{
    frmgenelodeme = this;
    setWindowTitle(QStringLiteral("Genel Gelirlerin Girişi"));
}

// Clears the global only if no later window has taken it.
Tfrmgenelodeme::~Tfrmgenelodeme()
{
    if (frmgenelodeme == this)
        frmgenelodeme = nullptr;
}
