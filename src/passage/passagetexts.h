#pragma once

#include "platform/db/textcompare.h"

#include <QDate>
#include <QString>

// The fixed texts a passage row carries, as the passage screen, the reports and the replay read them.
namespace yt::passage
{

// Decision texts (ISLEM.ACIKLAMA).
inline const QString kEntryGranted = QStringLiteral("Giriş İzni Verildi Teşekkürler");
inline const QString kExitGranted = QStringLiteral("Çıkış İzni Verildi Teşekkürler");
inline const QString kEntryRefused = QStringLiteral("Giriş Reddedildi");

// Reason texts (ISLEM.KONU), entries only.
inline const QString kMealRight = QStringLiteral("Yemek Hakkı Var");
inline const QString kNoMealRight = QStringLiteral("Yemek Hakkı Yok");
inline const QString kCreditLeft = QStringLiteral("Kontör Hakkı Var");
inline const QString kNoCreditLeft = QStringLiteral("Kontör Hakkı Yok");
inline const QString kBalanceShort = QStringLiteral("Bakiye Yetersiz");
inline const QString kPersonLeft = QStringLiteral("Personel Ayrılmıştır");

// Meal names (ISLEM.OGUNADI, BANKAAD).
inline const QString kUndefinedMeal = QStringLiteral("Öğün Tanımsız");
inline const QString kDefaultMeal = QStringLiteral("Öğle Yemeği");

// Kind of row, direction and document texts.
inline const QString kTerminalPassage = QStringLiteral("Yemekhane Giriş"); // ISLEMAD
inline const QString kEntry = QStringLiteral("Giriş");                     // ISLEMTIPI, BAGLANTI.DURUMU
inline const QString kExit = QStringLiteral("Çıkış");
inline const QString kArrived = QStringLiteral("Geldi"); // EVRAKTURU of an entry
inline const QString kLeft = QStringLiteral("Çıktı");    // EVRAKTURU of an exit
inline const QString kTrue = QStringLiteral("True");
inline const QString kFalse = QStringLiteral("False");

// A yes/no column is on only when it holds exactly "True".
inline bool isOn(const QString& flag)
{
    return db::isTrueText(flag);
}

// A passage row counts as a granted meal when its decision text is exactly the entry grant.
inline bool isGrantedMeal(const QString& aciklama)
{
    return aciklama == kEntryGranted;
}

// Weekday name as the weekly entitlements store it in HHAKEDIS.GUN ("Pazar" for Sunday).
QString weekdayName(const QDate& date);

} // namespace yt::passage
