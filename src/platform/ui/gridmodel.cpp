/*
 * Sits between a source model and a view and answers for each cell from the GridColumn listed for
 * its model column, falling back to the source where that says nothing. remap() ties the listed
 * columns to model columns by field name, and data, setData, flags and headerData all rely on its
 * result through columnOf(). It must therefore run after every change of the source, its columns
 * or the list, and before a view asks again. Row numbers are the same on both sides.
 */
#include "platform/ui/gridmodel.h"

#include "platform/ui/displayformat.h"
#include "platform/ui/truefalsecheckbox.h"

namespace yt::ui
{

namespace
{
// Check cells hold text; these are the two values setData writes for them.
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");

} // namespace

GridModel::GridModel(QObject* parent) : QIdentityProxyModel(parent)
{
    // Connected to the proxy's own signals before any view connects, so the field map is new
    // by the time a view looks at the columns again.
    connect(this, &QAbstractItemModel::modelReset, this, &GridModel::remap);
    // setColumns emits this signal too, so remap() runs twice there with the same result. It emits
    // nothing itself, so no loop can arise.
    connect(this, &QAbstractItemModel::headerDataChanged, this, &GridModel::remap);
    connect(this, &QAbstractItemModel::columnsInserted, this, &GridModel::remap);
    connect(this, &QAbstractItemModel::columnsRemoved, this, &GridModel::remap);
}

void GridModel::setSourceModel(QAbstractItemModel* model)
{
    // The base has to take the new model first, because remap() reads the fields from
    // sourceModel().
    QIdentityProxyModel::setSourceModel(model);
    remap();
}

void GridModel::setColumns(const QList<GridColumn>& columns)
{
    // Pointers handed out by columnOf() point into this list, so none may be kept across this
    // call.
    m_columns = columns;
    remap();
    // The signal makes views read the captions again, and comes after remap() so that they find
    // the new columns. Without columns the range would be 0 to -1, hence the test.
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void GridModel::remap()
{
    m_fields.rebuild(sourceModel());
    m_modelColumns.clear();
    m_specIndex.clear();
    for (int i = 0; i < m_columns.size(); ++i) {
        const int column = m_fields.column(m_columns.at(i).field);
        // A missing field still gets its -1, which keeps positions equal to those in m_columns.
        // For a model with ID, NAME and a list of NAME, X, ID the result is 1, -1, 0, while
        // m_specIndex maps 1 to 0 and 0 to 2.
        m_modelColumns.append(column);
        if (column >= 0)
            m_specIndex.insert(column, i);
    }
}

const GridColumn* GridModel::columnOf(int column) const
{
    const auto it = m_specIndex.constFind(column);
    return it == m_specIndex.cend() ? nullptr : &m_columns.at(it.value());
}

CellColors GridModel::colorsAt(const QModelIndex& index) const
{
    CellColors colors;
    const GridRow row(this, m_fields, index.row());
    if (m_rowColors)
        colors = m_rowColors(row);
    // The cell's colours go over the row's one by one: a row with a yellow background and a cell
    // that sets only red text give red on yellow.
    if (m_cellColors) {
        const CellColors cell = m_cellColors(row, m_fields.field(index.column()));
        if (cell.background.isValid())
            colors.background = cell.background;
        if (cell.foreground.isValid())
            colors.foreground = cell.foreground;
    }
    return colors;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    const GridColumn* column = columnOf(index.column());
    switch (role) {
    // A check cell shows no text beside its box. Elsewhere the column's text function goes before
    // its format, and a column not listed is formatted with an empty format.
    case Qt::DisplayRole: {
        if (column && column->editor == EditorKind::Check)
            return QVariant();
        if (column && column->text)
            return column->text(GridRow(this, m_fields, index.row()));
        const QVariant value = rawValue(mapToSource(index));
        return DisplayFormat::formatValue(value, column ? column->format : QString());
    }
    case Qt::CheckStateRole:
        if (column && column->editor == EditorKind::Check)
            return TrueFalseCheckBox::isOn(rawValue(mapToSource(index))) ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case Qt::TextAlignmentRole: {
        if (column && column->alignment)
            return QVariant::fromValue(column->alignment);
        const bool number = DisplayFormat::isNumber(rawValue(mapToSource(index)));
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    case Qt::DecorationRole:
        if (m_cellIcons) {
            const QIcon icon =
                m_cellIcons(GridRow(this, m_fields, index.row()), m_fields.field(index.column()));
            if (!icon.isNull())
                return icon;
        }
        return QIdentityProxyModel::data(index, role);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        // Leaves early when no colour function is set, as views ask for these roles for every cell
        // they draw.
        if (!m_rowColors && !m_cellColors)
            return QIdentityProxyModel::data(index, role);
        const CellColors colors = colorsAt(index);
        const QColor& color = role == Qt::BackgroundRole ? colors.background : colors.foreground;
        return color.isValid() ? QVariant(color) : QIdentityProxyModel::data(index, role);
    }
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const GridColumn* column = columnOf(index.column());
    if (role == Qt::CheckStateRole && column && column->editor == EditorKind::Check) {
        // Only Qt::Checked counts as on, so a partly checked state is stored as "False". The
        // read-only settings act through flags(), not here.
        const bool on = value.toInt() == Qt::Checked;
        return QIdentityProxyModel::setData(index, on ? kTrue : kFalse, Qt::EditRole);
    }
    return QIdentityProxyModel::setData(index, value, role);
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QIdentityProxyModel::flags(index);
    const GridColumn* column = columnOf(index.column());
    // A read-only column with a button stays editable, since the button exists only while an
    // editor is open; the delegate then discards the write. The source's own flag can forbid
    // editing but not force it.
    const bool editable =
        !m_readOnly && column && (!column->readOnly || column->button) && (f & Qt::ItemIsEditable);
    // The flag is taken away first and given back only where allowed, so a column not listed
    // cannot be edited. A check cell never gets it back: it becomes checkable instead, and no
    // editor opens.
    f &= ~Qt::ItemIsEditable;
    if (column && column->editor == EditorKind::Check) {
        f &= ~Qt::ItemIsUserCheckable;
        if (editable)
            f |= Qt::ItemIsUserCheckable;
    } else if (editable) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The row indicator carries no numbers.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (const GridColumn* column = columnOf(section); column && !column->caption.isEmpty())
            return column->caption;
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}

} // namespace yt::ui
