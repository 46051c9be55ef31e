/*
 * Looks up model columns by field name, ignoring case, and reads a cell's raw value through that
 * lookup. A FieldIndex is a snapshot of the header, so it needs a rebuild() when the model's
 * columns change.
 */
#include "platform/ui/gridcolumn.h"

namespace yt::ui
{

void FieldIndex::rebuild(const QAbstractItemModel* model)
{
    m_columns.clear();
    m_fields.clear();
    if (!model)
        return;
    for (int c = 0; c < model->columnCount(); ++c) {
        QVariant name = model->headerData(c, Qt::Horizontal, Qt::EditRole);
        if (!name.isValid())
            name = model->headerData(c, Qt::Horizontal, Qt::DisplayRole);
        const QString field = name.toString();
        m_fields.append(field);
        // Names equal but for case share one key and the later column wins: "Id" at 0 and "ID" at
        // 2 make column("id") return 2.
        m_columns.insert(field.toUpper(), c);
    }
}

int FieldIndex::column(const QString& field) const
{
    return m_columns.value(field.toUpper(), -1);
}

QString FieldIndex::field(int column) const
{
    return m_fields.value(column);
}

QVariant GridRow::value(const QString& field) const
{
    const int column = m_fields.column(field);
    if (column < 0 || !m_model)
        return QVariant();
    return rawValue(m_model->index(m_row, column));
}

QVariant rawValue(const QModelIndex& index)
{
    const QVariant edit = index.data(Qt::EditRole);
    return edit.isValid() ? edit : index.data(Qt::DisplayRole);
}

} // namespace yt::ui
