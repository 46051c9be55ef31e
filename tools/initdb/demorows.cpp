/*
 * Builds a parameterised INSERT from a list of column and value pairs and runs it in the caller's
 * transaction, leaving the commit to the caller.
 */
#include "demorows.h"

#include "platform/db/query.h"

#include <QStringList>

namespace yt::initdb
{

void insert(db::Transaction& tr, const QString& table, const DemoRow& row)
{
    QStringList columns;
    QStringList parameters;
    for (const auto& [column, value] : row) {
        columns << column;
        // The marker reuses the column name, so a column may stand once per row.
        parameters << ':' + column;
    }
    db::Query q(tr,
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(table, columns.join(QStringLiteral(", ")), parameters.join(QStringLiteral(", "))));
    for (const auto& [column, value] : row)
        q.bindValue(column, value);
    q.execute();
}

} // namespace yt::initdb
