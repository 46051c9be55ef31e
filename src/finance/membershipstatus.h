#pragma once

#include <QDate>
#include <QString>

namespace yt::db
{
class Transaction;
}

namespace yt::finance
{

// A card holder's membership status (KART.ISLEM, "AYRILDI" or "NORMAL") and leaving date (IPTALTARIHI).
// The member is named by its key, as picked from the member list; nothing here commits, the change lasts
// with the next commit of the shared transaction.
namespace MembershipStatus
{

inline constexpr auto kLeft = "AYRILDI";
inline constexpr auto kNormal = "NORMAL";

// The member list of the leaving and re-admission windows: every card holder, by member number (card
// holders without one last).
// Fields SIRA, CARIKODU, UNVANI, ADI, SOYADI.
QString memberListSelect();

// Marks the member as left on `date`. Throws FinanceError for no date or no such member; nothing changes.
void markLeft(yt::db::Transaction& transaction, double member, const QDate& date);
// Takes the member back: ISLEM "NORMAL"; the leaving date stays. Throws FinanceError for no such member.
void readmit(yt::db::Transaction& transaction, double member);

// " Lütfen Çıkış Tarihini ve Yönetim Karar Numarasını Boş Geçmeyiniz! "
QString noDateText();

} // namespace MembershipStatus

} // namespace yt::finance
