#pragma once

#include "platform/ui/gridcolumn.h"

#include <QIdentityProxyModel>

namespace yt::ui
{

// What a grid shows of its source model: captions, display formats, check columns as
// "True"/"False", row and cell colours, read-only columns. Rows and incremental fetching pass
// straight through, so a grid reads only the rows it draws.
class GridModel : public QIdentityProxyModel
{
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* model) override;
    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const { return m_columns; }
    // The description of a model column; null for a column the grid does not list.
    const GridColumn* columnOf(int column) const;
    // The model column of a listed column (-1 when the model lacks the field).
    int modelColumn(int listed) const { return m_modelColumns.value(listed, -1); }
    const FieldIndex& fields() const { return m_fields; }

    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }
    void setRowColors(RowColorFn fn) { m_rowColors = std::move(fn); }
    void setCellColors(CellColorFn fn) { m_cellColors = std::move(fn); }
    void setCellIcons(CellIconFn fn) { m_cellIcons = std::move(fn); }

    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void remap();
    CellColors colorsAt(const QModelIndex& index) const;

    QList<GridColumn> m_columns;
    QList<int> m_modelColumns;   // listed column -> model column
    QHash<int, int> m_specIndex; // model column -> listed column
    FieldIndex m_fields;
    bool m_readOnly = true;
    RowColorFn m_rowColors;
    CellColorFn m_cellColors;
    CellIconFn m_cellIcons;
};

} // namespace yt::ui
