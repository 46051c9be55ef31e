/*
 * Sets up the shared general screen for the income side, adding only a registered name, a title
 * and the global pointer.
 */
#include "finance/untgenelgelirekrani.h"

Tfrmgenelgelirekrani* frmgenelgelirekrani = nullptr;

Tfrmgenelgelirekrani::Tfrmgenelgelirekrani(yt::db::Transaction& transaction, QWidget* parent)
    : GeneralScreenWindow(transaction, yt::finance::GeneralSide::Income,
                          QStringLiteral("Tfrmgenelgelirekrani"), parent),
      m_name(QStringLiteral("frmgenelgelirekrani"), this)
{
    frmgenelgelirekrani = this;
    setWindowTitle(QStringLiteral("Genel Gelir Ekranı"));
}

// Resets the global only while it still points here.
Tfrmgenelgelirekrani::~Tfrmgenelgelirekrani()
{
    if (frmgenelgelirekrani == this)
        frmgenelgelirekrani = nullptr;
}
