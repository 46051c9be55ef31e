/*
 * Provides the field name test for data sources and a table in memory. The table's position is one
 * index, m_current, and an index equal to the row count means the end.
 */
#include "platform/report/datasource.h"

namespace yt::report
{

bool DataSource::hasField(const QString& field) const
{
    return fieldNames().contains(field, Qt::CaseInsensitive);
}

MemoryDataSource::MemoryDataSource(QStringList fields, QList<QVariantList> rows)
    : m_fields(std::move(fields)), m_rows(std::move(rows))
{
}

void MemoryDataSource::setFields(const QStringList& fields)
{
    m_fields = fields;
}

void MemoryDataSource::addRow(const QVariantList& row)
{
    m_rows.append(row);
}

void MemoryDataSource::clear()
{
    m_rows.clear();
    m_current = 0;
}

bool MemoryDataSource::first()
{
    m_current = 0;
    return !m_rows.isEmpty();
}

bool MemoryDataSource::next()
{
    // The index stops at the row count: with two rows it goes 0, 1, 2 and stays at 2.
    if (m_current < m_rows.size())
        ++m_current;
    return m_current < m_rows.size();
}

int MemoryDataSource::column(const QString& field) const
{
    // When names repeat, the first match wins.
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QVariant MemoryDataSource::value(const QString& field) const
{
    const int c = column(field);
    if (c < 0 || atEnd())
        return {};
    const QVariantList& row = m_rows[m_current];
    // A row may be shorter than the field list; its missing values read as null.
    return c < row.size() ? row[c] : QVariant();
}

} // namespace yt::report
