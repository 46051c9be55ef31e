/*
 * Takes a member back by handing the picked number to MembershipStatus::readmit on the window's
 * transaction, then closes the dialog as accepted.
 */
#include "finance/untortakgerial.h"

#include "finance/membershipstatus.h"

Tfrmortakgerial* frmortakgerial = nullptr;

Tfrmortakgerial::Tfrmortakgerial(yt::db::Transaction& transaction, QWidget* parent)
    : MemberStatusWindow(transaction, QStringLiteral("Tfrmortakgerial"), QStringLiteral("Üye Geri Alma"),
                         parent)
{
    frmortakgerial = this;
    hideLeavingDate();
}

Tfrmortakgerial::~Tfrmortakgerial()
{
    // A newer window may already hold the pointer, so only its current owner clears it.
    if (frmortakgerial == this)
        frmortakgerial = nullptr;
}

void Tfrmortakgerial::memberPicked()
{
    nameBox()->setFocus();
}

void Tfrmortakgerial::Tamam()
{
    if (member() == 0)
        return;
    yt::finance::MembershipStatus::readmit(m_transaction, member());
    accept();
}
