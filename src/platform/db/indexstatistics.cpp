/*
 * Lists the user indexes from the catalog, narrows them to the wanted tables, then runs one SET
 * STATISTICS statement for each inside the caller's transaction.
 */
#include "platform/db/indexstatistics.h"

#include "platform/db/query.h"

namespace yt::db
{

namespace
{

// A name from the catalog as a quoted identifier.
QString quotedName(const QString& name)
{
    // Catalog names can come padded with blanks, which would count inside quotes. An inner quote
    // is doubled: A"B becomes "A""B".
    QString inner = name.trimmed();
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

} // namespace

int recomputeIndexStatistics(Transaction& transaction, const QStringList& tables)
{
    // Names are gathered first, and the block ends the catalog query before the statements run.
    QStringList names;
    {
        Query indexes(transaction, QStringLiteral("select RDB$INDEX_NAME, RDB$RELATION_NAME from RDB$INDICES "
                                                  "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                                                  "order by RDB$RELATION_NAME, RDB$INDEX_NAME"));
        indexes.execute();
        while (indexes.next()) {
            const QString table = indexes.value(1).toString().trimmed();
            if (tables.isEmpty() || tables.contains(table, Qt::CaseInsensitive))
                names << indexes.value(0).toString();
        }
    }
    for (const QString& name : names)
        Query(transaction, QStringLiteral("SET STATISTICS INDEX %1").arg(quotedName(name))).execute();
    return int(names.size());
}

} // namespace yt::db
