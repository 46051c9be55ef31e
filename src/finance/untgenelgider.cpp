/*
 * Sets up the shared general report window for the expense side; raporTipi goes to the base class
 * unchecked here.
 */
#include "finance/untgenelgider.h"

TFrmgenelgider* Frmgenelgider = nullptr;

TFrmgenelgider::TFrmgenelgider(yt::db::Transaction& transaction, int raporTipi, QWidget* parent)
    : GeneralReportWindow(transaction, yt::finance::GeneralSide::Expense, raporTipi,
                          QStringLiteral("TFrmgenelgider"), parent),
      m_name(QStringLiteral("frmgenelgider"), this)
{
    Frmgenelgider = this;
    setWindowTitle(QStringLiteral("Genel Gider Raporları"));
}

TFrmgenelgider::~TFrmgenelgider()
{
    if (Frmgenelgider == this)
        Frmgenelgider = nullptr;
}
