#pragma once

#include "platform/db/textcompare.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace yt::db
{
class Transaction;
}

// The card holders and the values every window of the subsystem shares about them.
namespace yt::cardholders
{

// Yes/no columns hold "True" and "False"; a rule applies only when the column holds exactly "True".
inline const QString kTrue = QStringLiteral("True");
inline const QString kFalse = QStringLiteral("False");
inline bool isOn(const QVariant& stored)
{
    return yt::db::isTrueText(stored.toString());
}
inline QString switchText(bool on)
{
    return on ? kTrue : kFalse;
}

// KART.ISLEM of a card holder as created, and after the membership window marks the person as left.
inline const QString kStatusNormal = QStringLiteral("NORMAL");
inline const QString kStatusLeft = QStringLiteral("AYRILDI");

// KART.SIRA (a double) as the text other rows store it (ISLEM.ILGILIKISIKOD): the whole number, "7".
QString keyText(double sira);

// The key of a new card holder: above every key KART ever held, never the same on two workstations.
qint64 newCardHolderKey(yt::db::Transaction& transaction);

// The name the terminals, passages and money loads carry: first name and surname joined by one blank.
QString fullName(const QString& firstName, const QString& surname);

// The values the record window offers for the marital status (MEDENIHAL) and the reason the identity
// card was issued (VERNEDENI).
inline QStringList maritalStatuses()
{
    return {QStringLiteral("EVLİ"), QStringLiteral("BEKAR")};
}
inline QStringList issueReasons()
{
    return {QStringLiteral("Değiştirme"), QStringLiteral("Doğum"), QStringLiteral("Kayıp"),
            QStringLiteral("Yeniden"), QStringLiteral("Yenileme")};
}

// The 59 card-holder columns of KART in the order the record window inserts and updates them.
const QStringList& cardHolderColumns();

} // namespace yt::cardholders
