/*
 * Collects a select's text and its values side by side in BoundSql, then hands both to a Query or
 * a Dataset, so the values travel as parameters apart from the SQL text.
 */
#include "passage/reportchoices.h"

#include "platform/db/dataset.h"
#include "platform/db/query.h"

namespace yt::passage
{

void BoundSql::add(const QString& fragment, const QString& name, const QVariant& value)
{
    sql += fragment;
    // A name added twice keeps just the later value.
    parameters.insert(name, value);
}

void BoundSql::bindTo(yt::db::Query& query) const
{
    query.prepare(sql);
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        query.bindValue(it.key(), it.value());
}

void BoundSql::openIn(yt::db::Dataset& dataset) const
{
    dataset.close();
    dataset.setSelect(sql);
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        dataset.setParameter(it.key(), it.value());
    dataset.open();
}

QStringList definitionNames(yt::db::Transaction& transaction, const QString& table, const QString& column)
{
    // Identifiers cannot be bound as parameters, so they go into the text: ADI and SIRKETTANIM
    // give SELECT ADI FROM SIRKETTANIM ORDER BY ADI.
    yt::db::Query query(transaction, QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(column, table));
    query.execute();
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

} // namespace yt::passage
