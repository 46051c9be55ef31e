#pragma once

#include "platform/ui/gridcolumn.h"
#include "platform/ui/gridfooter.h"

#include <QTableView>
#include <QWidget>

namespace yt::ui
{

class GridDelegate;
class GridModel;

// The table view of a grid: Enter may move to the next cell, and a click on a check cell of an
// editable grid toggles it. Tab, Enter and the step after a cell editor closes pass over the cells
// nothing can be typed into (read-only columns and fields) to the next cell that takes a value.
class GridView : public QTableView
{
    Q_OBJECT
public:
    using QTableView::QTableView;
    // Enter stores the cell being typed into and moves to the next cell, also in a window whose Enter
    // otherwise moves to the next control.
    void setEnterMovesToNextCell(bool on);
    // Stores what the open cell editor holds and closes it; nothing when no cell is being edited.
    void finishEditing();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    // The shown cell after (forward) or before index in tab order, row after row, round from the last
    // cell to the first; invalid when there is no other.
    QModelIndex adjacentCell(const QModelIndex& index, bool forward) const;
    bool takesValue(const QModelIndex& index) const;

    bool m_enterMoves = false;
};

// A grid over any table model: captions, display formats, footer sums and counts, row and cell
// colours, read-only or editable with in-place editors and lookup drop-downs. Rows come in as
// the model fetches them (canFetchMore/fetchMore); the grid never asks for rows it does not
// draw, so one over a million rows opens at once. Columns are bound by field name (the model's
// horizontal header).
class DataGrid : public QWidget
{
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    void setModel(QAbstractItemModel* model);
    QAbstractItemModel* sourceModel() const;
    void setColumns(const QList<GridColumn>& columns);

    void setReadOnly(bool readOnly);
    bool isReadOnly() const;
    void setRowColors(RowColorFn fn);
    void setCellColors(CellColorFn fn);
    void setCellIcons(CellIconFn fn);
    // Columns share the width of the grid.
    void setFillWidth(bool fill);
    void setEnterMovesToNextCell(bool on) { m_view->setEnterMovesToNextCell(on); }
    // Figures for the footers over the whole query instead of the loaded rows.
    void setFooterAggregate(FooterAggregate aggregate);
    void refreshFooter();
    QString footerText(const QString& field) const;
    bool hasFooter() const;

    int currentRow() const;
    void setCurrentRow(int row);
    // The value of a field in a row of the model.
    QVariant value(int row, const QString& field) const;
    // Moves the focus into a column of the current row and opens its editor.
    void editField(const QString& field);
    // Stores what the open cell editor holds into its row and closes it; true when nothing was open.
    // False when the cell refused its text (a date that is no date): the grid shows its message and
    // opens the cell again, and the command that asked should not go on.
    bool finishEditing();

    GridView* view() const { return m_view; }
    GridModel* gridModel() const { return m_model; }
    GridFooter* footer() const { return m_footer; }

signals:
    void currentRowChanged(int row);
    void rowDoubleClicked(int row);
    // A row of a lookup column's drop-down was chosen (after its key was written).
    void lookupChosen(int row, const QString& field, int lookupRow);
    // The button of a cell (a column with a button) was pressed, after its editor stored its value.
    void buttonClicked(int row, const QString& field);

private:
    void updateFooterVisibility();

    GridModel* m_model;
    GridView* m_view;
    GridDelegate* m_delegate;
    GridFooter* m_footer;
};

// Every grid of window (not of the windows it owns) with an open cell editor stores what it holds, as a
// command run from a bar or a shortcut does first: neither takes the focus from the cell being typed
// into. False when a grid refused its cell's text.
bool finishGridEditing(QWidget* window);

} // namespace yt::ui
