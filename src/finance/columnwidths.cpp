/*
 * Reads the column widths of one table once, at construction, and answers later checks from that
 * copy without going back to the database.
 */
#include "finance/columnwidths.h"

#include "finance/financeerror.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"

#include <QRegularExpression>

namespace yt::finance
{

ColumnWidths::ColumnWidths(yt::db::Transaction& transaction, const QString& table)
{
    // A table name cannot be bound as a parameter and is put into the statement as text, so its
    // form is checked first.
    static const QRegularExpression name(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    if (!name.match(table).hasMatch())
        throw yt::db::DbError(QStringLiteral("Tablo adı geçersiz: %1").arg(table));
    // Preparing is enough: the statement describes its columns without reading a row.
    yt::db::Query q(transaction);
    q.prepare(QStringLiteral("SELECT FIRST 0 * FROM %1").arg(table));
    for (const yt::db::Column& column : q.columns())
        m_widths.insert(column.name.toUpper(), column.width);
}

int ColumnWidths::width(const QString& column) const
{
    return m_widths.value(column.toUpper(), 0);
}

void ColumnWidths::check(const QString& column, const QString& text, const QString& caption) const
{
    const int limit = width(column);
    // A width of 0 means no known limit, so such a column accepts any text. With a width of 30, 30
    // characters pass and 31 throw.
    if (limit > 0 && text.size() > limit)
        throw FinanceError(QStringLiteral("%1 en fazla %2 karakter olabilir (%3 karakter yazıldı): %4")
                               .arg(caption)
                               .arg(limit)
                               .arg(text.size())
                               .arg(text));
}

} // namespace yt::finance
