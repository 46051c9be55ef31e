/*
 * Ties a dataset to a window in two ways: as the source of field values for single editors, and as
 * the rows of a grid. The binding half passes the dataset's signals on and answers reads and
 * writes for the current row. The grid link puts a model between dataset and grid and keeps their
 * current rows together, with m_moving and m_changing stopping one side's move from bouncing back
 * from the other. Both hold the dataset through a QPointer and test it, because the dataset may be
 * destroyed before they are.
 */
#include "platform/ui/datasetbinding.h"

#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/gridfooter.h"

namespace yt::ui
{

using yt::db::Dataset;

DatasetBinding::DatasetBinding(Dataset* dataset, QObject* parent) : FieldBinding(parent), m_dataset(dataset)
{
    // Moving to another row and a reset of the rows both mean that editors must read their values
    // again, so both come out as the same signal.
    connect(dataset, &Dataset::currentRowChanged, this, &FieldBinding::currentRowChanged);
    connect(dataset, &Dataset::reset, this, &FieldBinding::currentRowChanged);
    connect(dataset, &Dataset::fieldChanged, this, &FieldBinding::fieldChanged);
    connect(dataset, &Dataset::aboutToPost, this, &FieldBinding::aboutToStore);
    // A cancelled edit shows the stored values again.
    connect(dataset, &Dataset::stateChanged, this, [this](Dataset::State state) {
        // Entering Edit is left out: setValue() calls edit() just before it writes, and a row
        // change announced there would make editors read the old value again.
        if (state == Dataset::State::Browse || state == Dataset::State::Insert)
            emit currentRowChanged();
    });
}

bool DatasetBinding::hasCurrentRow() const
{
    // During an insert there is a row to fill in even when currentRow() is negative, so the state
    // counts as well as the index.
    return m_dataset && m_dataset->isOpen() &&
           (m_dataset->currentRow() >= 0 || m_dataset->state() == Dataset::State::Insert);
}

QVariant DatasetBinding::value(const QString& field) const
{
    if (!hasCurrentRow() || m_dataset->fieldIndex(field) < 0)
        return QVariant();
    return m_dataset->value(field);
}

bool DatasetBinding::setValue(const QString& field, const QVariant& value)
{
    // These checks come before edit(), so a refused write leaves the dataset in the state it was
    // in.
    if (!hasCurrentRow() || !m_dataset->isEditable() || m_dataset->fieldIndex(field) < 0)
        return false;
    // Only a browsed row needs edit(); a row already being edited or inserted takes the value
    // directly.
    if (m_dataset->state() == Dataset::State::Browse)
        m_dataset->edit();
    m_dataset->setValue(field, value);
    return true;
}

int DatasetBinding::fieldSize(const QString& field) const
{
    if (!m_dataset)
        return 0;
    const int i = m_dataset->fieldIndex(field);
    // 0 stands for no known width, both for an unknown field and for a dataset that is gone.
    return i < 0 ? 0 : m_dataset->fields().at(i).width;
}

QMetaType::Type DatasetBinding::fieldType(const QString& field) const
{
    if (!m_dataset)
        return QMetaType::UnknownType;
    const int i = m_dataset->fieldIndex(field);
    return i < 0 ? QMetaType::UnknownType : m_dataset->fields().at(i).type;
}

DatasetGridLink::DatasetGridLink(DataGrid* grid, Dataset* dataset)
    : QObject(grid), m_grid(grid), m_dataset(dataset), m_model(new yt::db::DatasetModel(dataset, this))
{
    // While the dataset changes its rows the view moves its current row by itself; that must not
    // move the dataset in the middle of its own step. Afterwards the grid follows the dataset.
    auto changing = [this] { ++m_changing; };
    // Changes can nest, so the count may go 1, 2, 1, 0, and only the last step asks the grid to
    // follow. The call is queued, so it runs once control is back in the event loop, and it reads
    // the dataset's row then rather than the row at the time of the change.
    auto changed = [this] {
        if (--m_changing == 0)
            QMetaObject::invokeMethod(
                this, [this] { followDataset(m_dataset ? m_dataset->currentRow() : -1); },
                Qt::QueuedConnection);
    };
    connect(m_model, &QAbstractItemModel::rowsAboutToBeInserted, this, changing);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, changing);
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, changing);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(m_model, &QAbstractItemModel::modelReset, this, changed);
    // Connected after the above, so the grid's reaction comes after the flag is raised.
    grid->setModel(m_model);
    connect(grid, &DataGrid::currentRowChanged, this, [this](int row) {
        // The last test ends the round trip: once the dataset already stands on the grid's row
        // there is nothing to move.
        if (m_moving || m_changing > 0 || !m_dataset || row < 0 || row == m_dataset->currentRow())
            return;
        // moveTo() can emit the dataset's currentRowChanged, which calls followDataset(); the flag
        // makes that call return at once.
        m_moving = true;
        m_dataset->moveTo(row);
        m_moving = false;
    });
    connect(dataset, &Dataset::currentRowChanged, this, &DatasetGridLink::followDataset);
    // The dataset may already stand on a row before the link exists, and no signal will tell of
    // it.
    followDataset(dataset->currentRow());
    grid->setFooterAggregate(
        [this](const QString& field, FooterKind kind) { return footerFigure(field, kind); });
}

QVariant DatasetGridLink::footerFigure(const QString& field, FooterKind kind)
{
    // A footer over a dataset sums or counts every row of its query, not only the rows fetched
    // so far for the view.
    FooterTally tally;
    // A closed or destroyed dataset and an unknown field all give -1, and the figure is then that
    // of an empty tally.
    const int f = m_dataset && m_dataset->isOpen() ? m_dataset->fieldIndex(field) : -1;
    if (f >= 0) {
        // Fetches in blocks of 1000. The test on the result ends the loop when a fetch brings
        // nothing, even if allFetched() stays false.
        while (!m_dataset->allFetched() && m_dataset->fetchMore(1000) > 0) {
        }
        for (int r = 0; r < m_dataset->fetchedRows(); ++r)
            tally.add(m_dataset->valueAt(r, f));
    }
    return tally.figure(kind);
}

void DatasetGridLink::followDataset(int row)
{
    // A row the model does not hold is ignored, as is -1, so the grid then keeps the row it has.
    if (m_moving || m_changing > 0 || row < 0 || row >= m_model->rowCount() || row == m_grid->currentRow())
        return;
    m_moving = true;
    m_grid->setCurrentRow(row);
    m_moving = false;
}

} // namespace yt::ui
