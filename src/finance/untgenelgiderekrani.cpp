#include "finance/untgenelgiderekrani.h"

// Points to the latest window, or null once that is destroyed.
Tfrmgenelgiderekrani* frmgenelgiderekrani = nullptr;

// Everything but the name and title comes from the base class, which the Expense side switches to
// expenses.
Tfrmgenelgiderekrani::Tfrmgenelgiderekrani(yt::db::Transaction& transaction, QWidget* parent)
    : GeneralScreenWindow(transaction, yt::finance::GeneralSide::Expense,
                          QStringLiteral("Tfrmgenelgiderekrani"), parent),
      m_name(QStringLiteral("frmgenelgiderekrani"), this)
{
    frmgenelgiderekrani = this;
    setWindowTitle(QStringLiteral("Genel Gider Ekranı"));
}

Tfrmgenelgiderekrani::~Tfrmgenelgiderekrani()
{
    if (frmgenelgiderekrani == this)
        frmgenelgiderekrani = nullptr;
}
