/*
 * Serves a report straight from a dataset held by reference, which must outlive this object.
 */
#include "platform/report/datasetsource.h"

#include "platform/db/dataset.h"

namespace yt::report
{

QStringList DatasetSource::fieldNames() const
{
    QStringList names;
    for (const yt::db::Column& column : m_dataset.fields())
        names << column.name;
    return names;
}

int DatasetSource::rowCount() const
{
    // Stops as well when a fetch brings no rows, so the loop cannot spin.
    while (!m_dataset.allFetched() && m_dataset.fetchMore(1000) > 0) {
    }
    return m_dataset.fetchedRows();
}

bool DatasetSource::first()
{
    return m_dataset.isOpen() && m_dataset.first();
}

bool DatasetSource::next()
{
    return m_dataset.next();
}

bool DatasetSource::atEnd() const
{
    return !m_dataset.isOpen() || m_dataset.eof() || m_dataset.currentRow() < 0;
}

QVariant DatasetSource::value(const QString& field) const
{
    // Position and field are checked first, so either failing gives a null value without asking
    // the dataset for one.
    return atEnd() || m_dataset.fieldIndex(field) < 0 ? QVariant() : m_dataset.value(field);
}

} // namespace yt::report
