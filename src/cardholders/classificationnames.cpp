/*
 * Reads name lists from the database: both public functions build one SELECT ordered by SIRA, and
 * firstColumn runs it and collects column 0 as text. Nothing is kept between calls, so a changed
 * table shows at the next call.
 */
#include "cardholders/classificationnames.h"

#include "cardholders/classifications.h"
#include "platform/db/query.h"

namespace yt::cardholders
{
namespace
{
QStringList firstColumn(yt::db::Transaction& transaction, const QString& sql)
{
    yt::db::Query q(transaction, sql);
    q.execute();
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}
} // namespace

QStringList classificationNames(yt::db::Transaction& transaction, const QString& table)
{
    // Letter case does not matter here: "gruptanim" finds GRUPTANIM, and the statement becomes
    // SELECT GRUPAD FROM GRUPTANIM ORDER BY SIRA.
    const ClassificationTable* known = classificationTable(table);
    if (!known)
        return {};
    // Only the fixed names of the five tables are joined into the statement.
    return firstColumn(
        transaction, QStringLiteral("SELECT %1 FROM %2 ORDER BY SIRA").arg(known->nameColumn, known->table));
}

QStringList mealNames(yt::db::Transaction& transaction)
{
    return firstColumn(transaction, QStringLiteral("SELECT OGUNADI FROM OGUNTANIM ORDER BY SIRA"));
}

} // namespace yt::cardholders
