/*
 * Presents one row of a table model by field name: each read or write resolves the name to a
 * column through a FieldIndex built for that call, and edits in the model come back as
 * fieldChanged signals. A model reset clears the row, because the old number may now stand for
 * another record.
 */
#include "platform/ui/fieldbinding.h"

#include "platform/ui/gridcolumn.h"

#include <QAbstractItemModel>

namespace yt::ui
{

ModelRowBinding::ModelRowBinding(QAbstractItemModel* model, QObject* parent)
    : FieldBinding(parent), m_model(model)
{
    connect(model, &QAbstractItemModel::modelReset, this, [this] { setRow(-1); });
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                // A change of rows 2 to 5 is passed on for row 3 but not for row 6.
                if (m_row < from.row() || m_row > to.row())
                    return;
                const FieldIndex fields(m_model);
                for (int c = from.column(); c <= to.column(); ++c)
                    emit fieldChanged(fields.field(c));
            });
}

void ModelRowBinding::setRow(int row)
{
    m_row = row;
    emit currentRowChanged();
}

bool ModelRowBinding::hasCurrentRow() const
{
    return m_row >= 0 && m_row < m_model->rowCount();
}

int ModelRowBinding::column(const QString& field) const
{
    return FieldIndex(m_model).column(field);
}

QVariant ModelRowBinding::value(const QString& field) const
{
    const int c = column(field);
    return hasCurrentRow() && c >= 0 ? rawValue(m_model->index(m_row, c)) : QVariant();
}

bool ModelRowBinding::setValue(const QString& field, const QVariant& value)
{
    const int c = column(field);
    return hasCurrentRow() && c >= 0 && m_model->setData(m_model->index(m_row, c), value, Qt::EditRole);
}

} // namespace yt::ui
