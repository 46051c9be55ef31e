/*
 * Words the SMS about debts and expiring memberships and counts the days to a membership's next
 * anniversary. The current day is passed in rather than read from the clock, so the same input
 * gives the same result.
 */
#include "messaging/smstexts.h"

#include "platform/sys/formats.h"
#include "platform/ui/displayformat.h"

namespace yt::messaging
{

namespace
{

// The end date's day and month in a year (28 February for a 29 February the year lacks).
QDate anniversaryIn(const QDate& endDate, int year)
{
    const QDate date(year, endDate.month(), endDate.day());
    return date.isValid() ? date : QDate(year, endDate.month(), endDate.day() - 1);
}

} // namespace

QString debtSmsText(const QString& ad, const QString& soyad, const QDate& today, double debt)
{
    return QStringLiteral("Sayın ") + ad + u' ' + soyad + u' ' + yt::sys::formatDate(today) +
           QStringLiteral(" tarihi itibariyle ") +
           yt::ui::DisplayFormat::formatNumber(debt, QStringLiteral("#,###.##")) +
           QStringLiteral(" TL  borcunuz bulunmaktadır. Bilginize");
}

QString singleSmsText(const TekSmsHandOver& handOver, const QDate& today)
{
    // SmsBorc is an amount and a mode in one: 150 quotes a debt of 150, -2 sends the prepared
    // text, and 0 or -1 leaves the window empty.
    if (handOver.SmsBorc > 0)
        return debtSmsText(handOver.SmsAd, handOver.SmsSoyad, today, handOver.SmsBorc);
    if (handOver.SmsBorc == -2)
        return handOver.SmsMetin;
    return {};
}

// The year of the end date plays no part. For an end date of 10 March, 8 March gives 2, while 11
// March counts to next year's 10 March: 364 days, or 365 with a 29 February in between.
int daysToAnniversary(const QDate& endDate, const QDate& today)
{
    const qint64 days = today.daysTo(anniversaryIn(endDate, today.year()));
    if (days >= 0)
        return int(days);
    return int(today.daysTo(anniversaryIn(endDate, today.year() + 1)));
}

QString expiryLabel(int days)
{
    return QStringLiteral("Üyelik Bitiş Tarihine %1 Gün Kaldı").arg(days);
}

QString expiryText(const QString& ad, const QString& soyad, int days, const QString& unvani)
{
    return QStringLiteral("Sayın ") + ad + u' ' + soyad + QStringLiteral(" üyelik bitiş tarihinize ") +
           QString::number(days) + QStringLiteral(" gün kaldı. Bilginize. ") + unvani;
}

} // namespace yt::messaging
