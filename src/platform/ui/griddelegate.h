#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

namespace yt::ui
{

class GridModel;

// The in-place editors of a grid, by column: text limited to the column's width, nullable
// date and time, combo (free text where allowed) and the drop-down grid of a lookup, each with a
// button beside it where the column has one. Check columns need no editor: the grid toggles
// "True"/"False" itself.
class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    GridDelegate(const GridModel* model, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // A mouse click on a check cell is left to the grid, which toggles the cell once, also on the box.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    // A row of a lookup's drop-down was chosen for the cell at index (a grid index).
    void lookupChosen(const QModelIndex& index, int lookupRow);
    // A date or time typed into the cell at index is not one: the cell keeps its value, and the next
    // editor opened on it starts from the typed text.
    void valueRefused(const QModelIndex& index, const QString& message);
    // The button of the cell at index (a column with a button) was pressed, after its editor closed.
    void buttonClicked(const QModelIndex& index);

private:
    QWidget* createInnerEditor(QWidget* parent, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const;

    const GridModel* m_model;
    mutable QPersistentModelIndex m_refusedCell;
    mutable QString m_refusedText;
};

} // namespace yt::ui
