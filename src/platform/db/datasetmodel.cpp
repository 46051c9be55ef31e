/*
 * Presents a dataset's fetched rows as a flat Qt table without copying values. The model keeps
 * only the column-to-field mapping and its own row count, and data() reads each cell from the
 * dataset on demand. Dataset signals drive the row count, so edits and fetches made elsewhere
 * reach the views by the same path as those started here.
 */
#include "platform/db/datasetmodel.h"

#include "platform/db/dataset.h"

namespace yt::db
{

DatasetModel::DatasetModel(Dataset* dataset, QObject* parent) : QAbstractTableModel(parent), dataset_(dataset)
{
    connect(dataset, &Dataset::reset, this, &DatasetModel::rebuild);
    // The QPointer is already null when destroyed() arrives, so the rebuild leaves an empty model.
    connect(dataset, &QObject::destroyed, this, &DatasetModel::rebuild);
    connect(dataset, &Dataset::rowsFetched, this, [this](int first, int last) {
        // Rows that come while the dataset opens again follow rows the model does not know of yet: the
        // model starts over from what the dataset holds.
        if (rows_ + (last - first + 1) != dataset_->fetchedRows()) {
            rebuild();
            return;
        }
        // With 200 rows known and rows 200 to 399 arriving, the dataset holds 400 and the sums
        // agree, so this is a plain insertion.
        beginInsertRows({}, first, last);
        rows_ += last - first + 1;
        endInsertRows();
    });
    connect(dataset, &Dataset::rowInserted, this, [this](int row) {
        beginInsertRows({}, row, row);
        ++rows_;
        endInsertRows();
    });
    connect(dataset, &Dataset::rowRemoved, this, [this](int row) {
        beginRemoveRows({}, row, row);
        --rows_;
        endRemoveRows();
    });
    connect(dataset, &Dataset::rowChanged, this, [this](int row) {
        if (row >= 0 && row < rows_ && !fields_.isEmpty())
            emit dataChanged(index(row, 0), index(row, int(fields_.size()) - 1));
    });
    rebuild();
}

// A closed or destroyed dataset gives no rows and no columns. Chosen names the dataset lacks are
// skipped and later columns move left: of three names with the second unknown, the third becomes
// column 1.
void DatasetModel::rebuild()
{
    beginResetModel();
    fields_.clear();
    rows_ = 0;
    if (dataset_ && dataset_->isOpen()) {
        if (chosen_.isEmpty()) {
            for (int i = 0; i < dataset_->fields().size(); ++i)
                fields_.append(i);
        } else {
            for (const QString& name : chosen_) {
                const int field = dataset_->fieldIndex(name);
                if (field >= 0)
                    fields_.append(field);
            }
        }
        rows_ = dataset_->fetchedRows();
    }
    endResetModel();
}

void DatasetModel::setColumns(const QStringList& fields)
{
    // The names are kept, not just their positions, because each rebuild looks them up again.
    chosen_ = fields;
    rebuild();
}

void DatasetModel::setCaption(const QString& field, const QString& caption)
{
    // Keyed in upper case, as headerData() looks it up, so the caller's spelling does not matter.
    captions_.insert(field.toUpper(), caption);
    if (!fields_.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(fields_.size()) - 1);
}

void DatasetModel::setEditable(bool editable)
{
    editable_ = editable;
}

void DatasetModel::setFetchBlock(int rows)
{
    // Zero or a negative size becomes 1, so a fetch always asks for at least one row.
    block_ = std::max(1, rows);
}

int DatasetModel::fieldOfColumn(int column) const
{
    return fields_.value(column, -1);
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(fields_.size());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    // A row the dataset no longer holds (it is opening again) shows nothing until the model is rebuilt.
    if (!index.isValid() || !dataset_ || index.row() >= rows_ || index.row() >= dataset_->fetchedRows() ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return dataset_->valueAt(index.row(), fields_.at(index.column()));
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !dataset_ || section >= fields_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString name = dataset_->fields().at(fields_.at(section)).name;
    return captions_.value(name.toUpper(), name);
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (editable_ && dataset_ && dataset_->isEditable())
        f |= Qt::ItemIsEditable;
    return f;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // Edits act on the dataset's current row, so it must be moved to the cell's row first; a
    // refused move changes nothing.
    if (!dataset_->moveTo(index.row()))
        return false;
    dataset_->edit();
    dataset_->setValue(fields_.at(index.column()), value);
    dataset_->post();
    return true;
}

bool DatasetModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && dataset_ && dataset_->isOpen() && !dataset_->allFetched();
}

void DatasetModel::fetchMore(const QModelIndex& parent)
{
    // The row count is left alone here: the rowsFetched handler raises it when the block arrives.
    if (canFetchMore(parent))
        dataset_->fetchMore(block_);
}

} // namespace yt::db
