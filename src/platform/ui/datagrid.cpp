#include "platform/ui/datagrid.h"

#include "platform/app/enterileilerle.h"
#include "platform/app/messageservice.h"
#include "platform/ui/columnarrangement.h"
#include "platform/ui/griddelegate.h"
#include "platform/ui/gridmodel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace yt::ui
{

void GridView::setEnterMovesToNextCell(bool on)
{
    m_enterMoves = on;
    setProperty(yt::app::EnterIleIlerle::kStepsOnEnter, on);
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // While an editor is open, Enter goes to the base class. Otherwise the key is consumed here
    // even when there is no next cell.
    if (enter && m_enterMoves && state() != EditingState) {
        const QModelIndex next = moveCursor(MoveNext, event->modifiers());
        if (next.isValid())
            setCurrentIndex(next);
        return;
    }
    QTableView::keyPressEvent(event);
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Enter in a cell editor stores the cell and closes it with this hint; the grid then goes on to
    // the next cell as Tab does.
    if (m_enterMoves && hint == QAbstractItemDelegate::SubmitModelCache)
        hint = QAbstractItemDelegate::EditNextItem;
    QTableView::closeEditor(editor, hint);
}

QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    if ((action != MoveNext && action != MovePrevious) || !next.isValid() || takesValue(next))
        return next;
    // The rest of the row and the whole row after it: a grid whose cells all refuse input (a read-only
    // grid) keeps the plain step instead of being searched to its end.
    const bool forward = action == MoveNext;
    QModelIndex cell = next;
    for (int left = 2 * model()->columnCount(); left > 0 && cell.isValid(); --left) {
        cell = adjacentCell(cell, forward);
        if (cell.isValid() && takesValue(cell))
            return cell;
    }
    return next;
}

bool GridView::takesValue(const QModelIndex& index) const
{
    return index.flags() & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
}

QModelIndex GridView::adjacentCell(const QModelIndex& index, bool forward) const
{
    // As the view steps itself: along the row's shown columns, then into the next shown row, from the
    // last row round to the first (backward the other way).
    const QHeaderView* columns = horizontalHeader();
    const QHeaderView* rows = verticalHeader();
    const qint64 width = columns->count();
    const qint64 cells = width * rows->count();
    const qint64 start = rows->visualIndex(index.row()) * width + columns->visualIndex(index.column());
    for (qint64 n = 1; n < cells; ++n) {
        const qint64 at = ((start + (forward ? n : -n)) % cells + cells) % cells;
        const int row = rows->logicalIndex(int(at / width));
        const int column = columns->logicalIndex(int(at % width));
        if (!rows->isSectionHidden(row) && !columns->isSectionHidden(column))
            return model()->index(row, column, rootIndex());
    }
    return {};
}

void GridView::finishEditing()
{
    QWidget* editor = indexWidget(currentIndex());
    if (!editor)
        return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

DataGrid::DataGrid(QWidget* parent)
    : QWidget(parent), m_model(new GridModel(this)), m_view(new GridView(this)),
      m_delegate(new GridDelegate(m_model, this)), m_footer(new GridFooter(m_view, m_model, this))
{
    setObjectName(QStringLiteral("dataGrid"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view);
    layout->addWidget(m_footer);

    m_view->setModel(m_model);
    m_view->setItemDelegate(m_delegate);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setAlternatingRowColors(false);
    m_view->setWordWrap(false);
    m_view->setSortingEnabled(false);
    // Fixed row heights: nothing measures the rows' contents.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 8);
    m_view->verticalHeader()->setFixedWidth(14);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    setReadOnly(true);

    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { emit currentRowChanged(current.row()); });
    connect(m_view, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { emit rowDoubleClicked(index.row()); });
    connect(m_view, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // One click toggles an editable check cell, as a check box would.
        if (m_model->flags(index) & Qt::ItemIsUserCheckable) {
            const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            m_model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        }
    });
    // A refused date or time: once the editor has closed, the message, then the cell opens again with
    // the text as it was typed.
    connect(m_delegate, &GridDelegate::valueRefused, this,
            [this](const QModelIndex& index, const QString& message) {
                QTimer::singleShot(0, this, [this, cell = QPersistentModelIndex(index), message] {
                    yt::app::Messages::warning(message);
                    if (!cell.isValid())
                        return;
                    m_view->setCurrentIndex(cell);
                    m_view->edit(cell);
                });
            });
    connect(m_delegate, &GridDelegate::lookupChosen, this, [this](const QModelIndex& index, int lookupRow) {
        emit lookupChosen(index.row(), m_model->fields().field(index.column()), lookupRow);
    });
    connect(m_delegate, &GridDelegate::buttonClicked, this, [this](const QModelIndex& index) {
        emit buttonClicked(index.row(), m_model->fields().field(index.column()));
    });
    auto arrange = [this] { arrangeColumns(m_view, *m_model); };
    connect(m_model, &QAbstractItemModel::modelReset, this, arrange);
    connect(m_model, &QAbstractItemModel::columnsInserted, this, arrange);
    updateFooterVisibility();
}

DataGrid::~DataGrid() = default;

void DataGrid::setModel(QAbstractItemModel* model)
{
    m_model->setSourceModel(model);
    // The footer is refreshed last, when the new source and its column arrangement are in place.
    arrangeColumns(m_view, *m_model);
    m_footer->refresh();
}

QAbstractItemModel* DataGrid::sourceModel() const
{
    return m_model->sourceModel();
}

void DataGrid::setColumns(const QList<GridColumn>& columns)
{
    // The model must hold the new columns first, because the arrangement and the footer's
    // visibility are both worked out from its list.
    m_model->setColumns(columns);
    arrangeColumns(m_view, *m_model);
    updateFooterVisibility();
    m_footer->refresh();
}

void DataGrid::setReadOnly(bool readOnly)
{
    m_model->setReadOnly(readOnly);
    // Two switches work together: the model holds the read-only state, and the triggers decide
    // which keys and clicks open an editor.
    m_view->setEditTriggers(readOnly
                                ? QAbstractItemView::NoEditTriggers
                                : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                      QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    m_view->viewport()->update();
}

bool DataGrid::isReadOnly() const
{
    return m_model->isReadOnly();
}

void DataGrid::setRowColors(RowColorFn fn)
{
    // The function is moved into the model, and the repaint lets the visible rows take it up
    // without a reset, which would lose the selection.
    m_model->setRowColors(std::move(fn));
    m_view->viewport()->update();
}

void DataGrid::setCellColors(CellColorFn fn)
{
    m_model->setCellColors(std::move(fn));
    m_view->viewport()->update();
}

void DataGrid::setCellIcons(CellIconFn fn)
{
    m_model->setCellIcons(std::move(fn));
    m_view->viewport()->update();
}

void DataGrid::setFillWidth(bool fill)
{
    // While columns stretch, the header sets their widths itself, so the user can't drag them and
    // listed widths have no effect.
    m_view->horizontalHeader()->setSectionResizeMode(fill ? QHeaderView::Stretch : QHeaderView::Interactive);
}

void DataGrid::setFooterAggregate(FooterAggregate aggregate)
{
    m_footer->setAggregate(std::move(aggregate));
}

void DataGrid::refreshFooter()
{
    m_footer->refresh();
}

QString DataGrid::footerText(const QString& field) const
{
    return m_footer->text(field);
}

bool DataGrid::hasFooter() const
{
    // Asks whether the footer would show if the grid did, so the answer is right even before the
    // grid is on screen.
    return m_footer->isVisibleTo(this);
}

void DataGrid::updateFooterVisibility()
{
    // One column with a footer kind is enough to show the footer; with none, or with no columns,
    // it is hidden.
    bool any = false;
    for (const GridColumn& column : m_model->columns())
        any = any || column.footer != FooterKind::None;
    m_footer->setVisible(any);
}

bool DataGrid::finishEditing()
{
    bool refused = false;
    const QMetaObject::Connection watch =
        connect(m_delegate, &GridDelegate::valueRefused, this, [&refused] { refused = true; });
    m_view->finishEditing();
    disconnect(watch);
    return !refused;
}

bool finishGridEditing(QWidget* window)
{
    if (!window)
        return true;
    bool stored = true;
    for (DataGrid* grid : window->findChildren<DataGrid*>()) {
        if (grid->window() == window)
            stored = grid->finishEditing() && stored;
    }
    return stored;
}

int DataGrid::currentRow() const
{
    // Without a current cell the index is invalid and the row is -1, which editField() tests for.
    return m_view->currentIndex().row();
}

void DataGrid::setCurrentRow(int row)
{
    // The view scrolls only to a cell of a shown column: without a current one, the first shown.
    int column = m_view->currentIndex().column();
    if (column < 0 || m_view->isColumnHidden(column)) {
        const QHeaderView* header = m_view->horizontalHeader();
        for (int visual = 0; visual < header->count(); ++visual) {
            if (!header->isSectionHidden(header->logicalIndex(visual))) {
                column = header->logicalIndex(visual);
                break;
            }
        }
    }
    m_view->setCurrentIndex(m_model->index(row, qMax(0, column)));
}

QVariant DataGrid::value(int row, const QString& field) const
{
    return GridRow(m_model, m_model->fields(), row).value(field);
}

void DataGrid::editField(const QString& field)
{
    const int column = m_model->fields().column(field);
    const int row = currentRow();
    // An unknown field or a missing current row leaves focus and selection as they are.
    if (column < 0 || row < 0)
        return;
    const QModelIndex index = m_model->index(row, column);
    m_view->setCurrentIndex(index);
    m_view->setFocus();
    // The cell becomes current and takes the focus even when it can't be edited; only the editor
    // is held back.
    if (m_model->flags(index) & Qt::ItemIsEditable)
        m_view->edit(index);
}

} // namespace yt::ui
