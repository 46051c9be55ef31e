#pragma once

#include <QHash>
#include <QString>

namespace yt::db
{
class Transaction;
}

namespace yt::finance
{

// The widths of a table's text columns as the open database declares them. A file made by an older
// program may hold narrower columns than this program's schema, so a booking checks what it copies into
// them before it writes anything, instead of failing half-way with the database's truncation error.
class ColumnWidths
{
public:
    // `table` is fixed text of the caller (letters, digits and '_').
    ColumnWidths(yt::db::Transaction& transaction, const QString& table);

    // The column's width in characters; 0 for a column that is not text or not in the table.
    int width(const QString& column) const;
    // Refuses a text longer than its column (FinanceError "<caption> en fazla N karakter olabilir ...").
    void check(const QString& column, const QString& text, const QString& caption) const;

private:
    QHash<QString, int> m_widths; // upper-case column name -> characters
};

} // namespace yt::finance
