/*
 * Records on a given date that the member picked in the base window has left, once date, member
 * and the user's confirmation are in order.
 */
#include "finance/untayrilortak.h"

#include "finance/membershipstatus.h"
#include "platform/app/messageservice.h"
#include "platform/sys/clock.h"
#include "platform/ui/nullabledateedit.h"

Tfrmayrilortak* frmayrilortak = nullptr;

Tfrmayrilortak::Tfrmayrilortak(yt::db::Transaction& transaction, QWidget* parent)
    : MemberStatusWindow(transaction, QStringLiteral("Tfrmayrilortak"),
                         QStringLiteral("Ayrılan Üye Bilgileri"), parent)
{
    frmayrilortak = this;
    leavingDate()->setDate(yt::sys::Clock::current().today());
}

Tfrmayrilortak::~Tfrmayrilortak()
{
    if (frmayrilortak == this)
        frmayrilortak = nullptr;
}

void Tfrmayrilortak::Tamam()
{
    // Typed text has to be taken over before date() is read. The validity test after it covers a
    // box that holds no date.
    yt::ui::NullableTemporalEdit::take({leavingDate()});
    const QDate date = leavingDate()->date();
    if (!date.isValid()) {
        yt::app::Messages::plain(yt::finance::MembershipStatus::noDateText());
        return;
    }
    // Member key 0 means that no row is picked.
    if (member() == 0) {
        yt::app::Messages::warning(QStringLiteral("Lütfen listeden bir üye seçiniz."));
        return;
    }
    if (!yt::app::Messages::yesNo(
            QStringLiteral("%1 (Üye No %2) %3 tarihi ile ayrılan üye olarak "
                           "işaretlenecektir.\rDevam Etmek İsiyor musunuz ?")
                .arg(memberName(), memberNumber(), date.toString(QStringLiteral("dd.MM.yyyy")))))
        return;
    // Reached only past all three early returns, each of which leaves the window open for another
    // try; accept() closes it once the mark is made.
    yt::finance::MembershipStatus::markLeft(m_transaction, member(), date);
    accept();
}
