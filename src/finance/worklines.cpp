/*
 * Separates one window's rows from the others in a shared table by a random mark written to
 * ISLEMTUR. Listing, marking and deleting all use the same m_mark, so they agree on which rows are
 * the window's own.
 */
#include "finance/worklines.h"

#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/db/keys.h"
#include "platform/db/query.h"

#include <QUuid>

namespace yt::finance
{

namespace
{

// The marks of the bulk windows begin so; the rest is the window's own (32 hexadecimal digits), which
// fits the 40 characters of ISLEMTUR.
const QString kPrefix = QStringLiteral("TOPLU:");

// The name is put into SQL as text, so only these two pass, in any letter case: "tempborc" becomes
// "TEMPBORC".
QString checkedTable(const QString& table)
{
    const QString upper = table.toUpper();
    if (upper != QLatin1String("TEMPBORC") && upper != QLatin1String("TEMPALACAK"))
        throw yt::db::DbError(QStringLiteral("Bekleyen satır tablosu değil: %1").arg(table));
    return upper;
}

} // namespace

// The mark takes 6 + 32 = 38 characters; a longer prefix must still fit the column.
WorkLines::WorkLines(yt::db::Transaction& transaction, const QString& table)
    : m_transaction(transaction), m_table(checkedTable(table)),
      m_mark(kPrefix + QUuid::createUuid().toString(QUuid::Id128).toUpper())
{
}

void WorkLines::bind(yt::db::Dataset& lines) const
{
    // Closed first, because the table and filter beneath it change.
    lines.close();
    lines.setTable(m_table);
    lines.setFilter(QStringLiteral("ISLEMTUR = :SAHIP"));
    lines.setOrderBy(QStringLiteral("SIRA"));
    lines.setParameter(QStringLiteral("SAHIP"), m_mark);
}

void WorkLines::mark(yt::db::Dataset& lines) const
{
    lines.setValue(QStringLiteral("SIRA"), nextKey());
    lines.setValue(QStringLiteral("ISLEMTUR"), m_mark);
}

int WorkLines::nextKey() const
{
    return int(yt::db::maxPlusOne(m_transaction, m_table, QStringLiteral("SIRA")));
}

int WorkLines::removeAll() const
{
    yt::db::Query remove(m_transaction,
                         QStringLiteral("DELETE FROM %1 WHERE ISLEMTUR = :SAHIP").arg(m_table));
    remove.bindValue(QStringLiteral("SAHIP"), m_mark);
    remove.execute();
    return int(remove.rowsAffected());
}

QString WorkLines::unmarkedCondition(const QString& alias)
{
    // The NULL test is needed because NOT STARTING WITH is unknown for NULL and would drop those
    // rows. Alias "A" tests A.ISLEMTUR in both places.
    const QString column = alias.isEmpty() ? QStringLiteral("ISLEMTUR") : alias + QStringLiteral(".ISLEMTUR");
    return QStringLiteral("(%1 IS NULL OR %1 NOT STARTING WITH '%2')").arg(column, kPrefix);
}

} // namespace yt::finance
