/*
 * Holds the fixed meal groups and copies a meal's hours into its entitlements with three updates
 * in the caller's transaction, without committing.
 */
#include "cardholders/meals.h"

#include "platform/db/query.h"

#include <QVariant>

namespace yt::cardholders
{

const QStringList& mealGroups()
{
    static const QStringList groups = {"SABAH", "ÖĞLE", "AKŞAM", "GECE"};
    return groups;
}

int pushMealHours(yt::db::Transaction& transaction, const MealHours& hours)
{
    const auto set = [&](const char* sql, const std::optional<QTime>& time) {
        yt::db::Query q(transaction, QString::fromLatin1(sql));
        // An unset hour is bound as NULL, so it clears the column instead of leaving the old time.
        q.bindValue("SAAT", time ? QVariant(*time) : QVariant());
        q.bindValue("OGUNADI", hours.meal);
        q.execute();
        return int(q.rowsAffected());
    };
    set("UPDATE HAKEDIS SET BASSAAT = :SAAT WHERE OGUNADI = :OGUNADI", hours.start);
    set("UPDATE HAKEDIS SET BITSAAT = :SAAT WHERE OGUNADI = :OGUNADI", hours.end);
    // The three updates share one condition and none changes OGUNADI, so the last count serves for
    // all.
    return set("UPDATE HAKEDIS SET CIKIS = :SAAT WHERE OGUNADI = :OGUNADI", hours.exit);
}

} // namespace yt::cardholders
