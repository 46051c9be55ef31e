/*
 * Supplies the member list's SELECT and runs the two updates that change a card holder's status in
 * KART, inside the caller's transaction. Both updates bind their own values first and then go
 * through runFor, which adds the key, executes and turns an update of zero rows into a
 * FinanceError.
 */
#include "finance/membershipstatus.h"

#include "finance/financeerror.h"
#include "platform/db/query.h"

namespace yt::finance::MembershipStatus
{

namespace
{

// Runs the member's update; a key that names no card holder changes nothing and is refused.
void runFor(yt::db::Query& update, double member)
{
    update.bindValue(QStringLiteral("SIRA"), member);
    update.execute();
    if (update.rowsAffected() == 0)
        throw FinanceError(QStringLiteral("Lütfen listeden bir üye seçiniz."));
}

} // namespace

QString memberListSelect()
{
    // SIRA settles the order among equal or null member numbers.
    return QStringLiteral(
        "SELECT SIRA, CARIKODU, UNVANI, ADI, SOYADI FROM KART ORDER BY CARIKODU NULLS LAST, SIRA");
}

QString noDateText()
{
    return QStringLiteral(" Lütfen Çıkış Tarihini ve Yönetim Karar Numarasını Boş Geçmeyiniz! ");
}

void markLeft(yt::db::Transaction& transaction, double member, const QDate& date)
{
    // Checked before the query is built, so a missing date (an invalid QDate) fails without
    // reaching the database.
    if (!date.isValid())
        throw FinanceError(noDateText());
    yt::db::Query update(
        transaction,
        QStringLiteral("UPDATE KART SET IPTALTARIHI = :TARIH, ISLEM = :ISLEM WHERE SIRA = :SIRA"));
    update.bindValue(QStringLiteral("TARIH"), date);
    update.bindValue(QStringLiteral("ISLEM"), QString::fromLatin1(kLeft));
    runFor(update, member);
}

void readmit(yt::db::Transaction& transaction, double member)
{
    yt::db::Query update(transaction, QStringLiteral("UPDATE KART SET ISLEM = :ISLEM WHERE SIRA = :SIRA"));
    update.bindValue(QStringLiteral("ISLEM"), QString::fromLatin1(kNormal));
    runFor(update, member);
}

} // namespace yt::finance::MembershipStatus
