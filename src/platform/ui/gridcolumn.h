#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace yt::ui
{

// What a column's footer shows: nothing, the sum or the count of its values, or a fixed caption (the
// word "Toplam" beside a sum).
enum class FooterKind { None, Sum, Count, Caption };
enum class EditorKind { Text, Date, Time, Check, Combo, Lookup };

struct GridColumn;
class GridRow;

// A drop-down grid for a lookup column or box: the rows of a model, some of its columns, and
// the field whose value is written back when a row is chosen.
struct GridLookup {
    QAbstractItemModel* model = nullptr;
    QString keyField;
    QList<GridColumn> columns;
};

// One column of a grid, bound to a field of the model by name.
struct GridColumn {
    QString field;
    QString caption;
    QString format;    // display format (DisplayFormat)
    int width = 0;     // pixels; 0 keeps the grid's default
    int maxLength = 0; // text editors: the column's width in characters; 0 = no limit
    bool readOnly = false;
    bool visible = true;
    EditorKind editor = EditorKind::Text;
    QStringList items;     // combo editors
    bool freeText = false; // combo editors accept typed text
    FooterKind footer = FooterKind::None;
    QString footerFormat;  // defaults to format
    QString footerCaption; // FooterKind::Caption
    std::shared_ptr<GridLookup> lookup;
    Qt::Alignment alignment = {}; // default: numbers right, the rest left
    // A computed text shown in place of the field's value (the field then only places the column).
    std::function<QString(const GridRow& row)> text;
    // A button beside the cell's editor (a button edit): pressing it stores what the editor holds, closes
    // it and emits DataGrid::buttonClicked. The editor of a read-only column with a button only shows the
    // value, so its button can be pressed.
    bool button = false;
};

// Field names of a model: its horizontal header (edit role, else display role).
class FieldIndex
{
public:
    explicit FieldIndex(const QAbstractItemModel* model = nullptr) { rebuild(model); }
    void rebuild(const QAbstractItemModel* model);
    int column(const QString& field) const; // -1 when the model has no such field
    QString field(int column) const;

private:
    QHash<QString, int> m_columns; // upper-case field name -> column
    QStringList m_fields;
};

// One row of a grid's model, read by field name (colour and footer callbacks get it).
class GridRow
{
public:
    GridRow(const QAbstractItemModel* model, const FieldIndex& fields, int row)
        : m_model(model), m_fields(fields), m_row(row)
    {
    }
    int row() const { return m_row; }
    QVariant value(const QString& field) const;

private:
    const QAbstractItemModel* m_model;
    const FieldIndex& m_fields;
    int m_row;
};

// Colours of a row or a cell; an invalid colour leaves the grid's own.
struct CellColors {
    QColor background;
    QColor foreground;
};

using RowColorFn = std::function<CellColors(const GridRow& row)>;
using CellColorFn = std::function<CellColors(const GridRow& row, const QString& field)>;
// An icon drawn beside a cell's text (for example one per passage kind); a null icon draws none.
using CellIconFn = std::function<QIcon(const GridRow& row, const QString& field)>;

// A field's raw value at a model index: the edit role, else the display role.
QVariant rawValue(const QModelIndex& index);

} // namespace yt::ui
