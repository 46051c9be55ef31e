/*
 * Sets up the shared general report window for the income side; raporTipi passes through unchanged
 * to the base class.
 */
#include "finance/untgenelgelir.h"

Tfrmgenelgelir* frmgenelgelir = nullptr;

Tfrmgenelgelir::Tfrmgenelgelir(yt::db::Transaction& transaction, int raporTipi, QWidget* parent)
    : GeneralReportWindow(transaction, yt::finance::GeneralSide::Income, raporTipi,
                          QStringLiteral("Tfrmgenelgelir"), parent),
      m_name(QStringLiteral("frmgenelgelir"), this)
{
    frmgenelgelir = this;
    setWindowTitle(QStringLiteral("Genel Gelir Raporları"));
}

// Leaves the global alone if a later window has replaced this one.
Tfrmgenelgelir::~Tfrmgenelgelir()
{
    if (frmgenelgelir == this)
        frmgenelgelir = nullptr;
}
