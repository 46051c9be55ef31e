#pragma once

#include <QDate>
#include <QString>

namespace yt::messaging
{

// What the single-SMS window reads when it opens: the data module's Sms fields, as its opener left them.
struct TekSmsHandOver {
    QString SmsTel;
    QString SmsAd;
    QString SmsSoyad;
    QString SmsMetin;
    double SmsBorc = 0; // above 0: the debt to quote; -2: send SmsMetin; otherwise an empty text
};

// The text the single-SMS window starts with, by the mode in SmsBorc.
QString singleSmsText(const TekSmsHandOver& handOver, const QDate& today);
// "Sayın <ad> <soyad> <today> tarihi itibariyle <debt as #,###.##> TL  borcunuz bulunmaktadır. Bilginize".
QString debtSmsText(const QString& ad, const QString& soyad, const QDate& today, double debt);

// Days from today until the next anniversary of a membership's end date: the end date's day and month
// this year, or next year once that has passed (0 on the day itself). A 29 February counts as 28 February
// in a year that has none.
int daysToAnniversary(const QDate& endDate, const QDate& today);
// "Üyelik Bitiş Tarihine <n> Gün Kaldı".
QString expiryLabel(int days);
// The reminder: "Sayın <ad> <soyad> üyelik bitiş tarihinize <n> gün kaldı. Bilginize. " and the sender's
// title.
QString expiryText(const QString& ad, const QString& soyad, int days, const QString& unvani);

} // namespace yt::messaging
