/*
 * Opens, fills and reads back the editors of grid cells, choosing the widget by the GridColumn
 * that GridModel gives for the cell's model column. Control runs from createEditor to
 * setEditorData to setModelData; a column with a button has its editor wrapped in a
 * ButtonCellEditor, which the other two unwrap before they look at the widget's type. A date or
 * time that does not commit is kept in m_refusedCell and m_refusedText, so the typed text outlives
 * its editor and a later setEditorData can put it back. Signals report a refusal, a pressed button
 * or a chosen lookup row.
 */
#include "platform/ui/griddelegate.h"

#include "platform/ui/definitioncombo.h"
#include "platform/ui/displayformat.h"
#include "platform/ui/fieldcaption.h"
#include "platform/ui/gridmodel.h"
#include "platform/ui/lookupedit.h"
#include "platform/ui/nullabledateedit.h"
#include "platform/ui/numberedit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace yt::ui
{

// The editor of a cell with a button: the column's own editor and the button beside it.
class ButtonCellEditor : public QWidget
{
    Q_OBJECT
public:
    ButtonCellEditor(QWidget* editor, bool readOnly, QWidget* parent)
        : QWidget(parent), m_editor(editor), m_readOnly(readOnly), m_button(new QToolButton(this))
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        // The inner editor was created as a child of the view's parent widget; from here on it
        // belongs to this one and is destroyed with it.
        editor->setParent(this);
        layout->addWidget(editor, 1);
        m_button->setObjectName(QStringLiteral("cellButton"));
        m_button->setText(QStringLiteral("…"));
        // Without focus of its own, the button can be clicked while the inner editor keeps the
        // focus.
        m_button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(m_button);
        // Only a plain line edit is locked here. For other editors the flag takes effect in
        // setModelData, which writes nothing back for a read-only cell.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setReadOnly(readOnly);
        setFocusProxy(editor);
        connect(m_button, &QToolButton::clicked, this, &ButtonCellEditor::pressed);
    }
    QWidget* editor() const { return m_editor; }
    bool isReadOnly() const { return m_readOnly; }
    QToolButton* button() const { return m_button; }

signals:
    void pressed();

private:
    QWidget* m_editor;
    bool m_readOnly;
    QToolButton* m_button;
};

GridDelegate::GridDelegate(const GridModel* model, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model)
{
}

bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index)
{
    const GridColumn* column = m_model->columnOf(index.column());
    // The base class would toggle a checkable cell itself on a click in its box, so mouse events
    // stop here. Other events, such as the space key, still go to the base, which writes through
    // the model's setData with Qt::CheckStateRole.
    if (column && column->editor == EditorKind::Check) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return false;
        default:
            break;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    QWidget* editor = createInnerEditor(parent, option, index);
    const GridColumn* column = m_model->columnOf(index.column());
    // A check column has no inner editor, so it gets no wrapper either, even when the column has a
    // button.
    if (!editor || !column || !column->button)
        return editor;
    auto* cell = new ButtonCellEditor(editor, column->readOnly, parent);
    // Committing can make the model move or drop rows, and a plain index would then be stale. The
    // persistent one follows its cell, and turns invalid if the cell is gone, in which case
    // buttonClicked is not sent.
    const QPersistentModelIndex at(index);
    // The order matters: the typed value is in the model and the editor is closed before
    // buttonClicked goes out, so a slot reads the current value. The const_cast is needed because
    // createEditor is const in Qt's interface while the signals are not.
    connect(cell, &ButtonCellEditor::pressed, this, [this, cell, at] {
        auto* self = const_cast<GridDelegate*>(this);
        emit self->commitData(cell);
        emit self->closeEditor(cell, QAbstractItemDelegate::NoHint);
        if (at.isValid())
            emit self->buttonClicked(at);
    });
    return cell;
}

QWidget* GridDelegate::createInnerEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    const GridColumn* column = m_model->columnOf(index.column());
    if (!column)
        return QStyledItemDelegate::createEditor(parent, option, index);
    switch (column->editor) {
    case EditorKind::Date:
    case EditorKind::Time: {
        NullableTemporalEdit* edit = column->editor == EditorKind::Date
                                         ? static_cast<NullableTemporalEdit*>(new NullableDateEdit(parent))
                                         : new NullableTimeEdit(parent);
        // The grid reports a refused text, under the column's caption.
        edit->setReportsRefusal(false);
        setFieldCaption(edit, column->caption);
        return edit;
    }
    case EditorKind::Check:
        return nullptr;
    case EditorKind::Combo: {
        auto* combo = new DefinitionCombo(parent);
        combo->setFreeText(column->freeText);
        combo->fill(column->items);
        return combo;
    }
    case EditorKind::Lookup: {
        auto* edit = new LookupEdit(column->lookup, parent);
        edit->setFreeText(column->freeText);
        const QPersistentModelIndex cell(index);
        // Commit and close come first, so that a slot on lookupChosen which fills further cells of
        // the row finds the chosen key already handed over.
        connect(edit, &LookupEdit::rowChosen, this, [this, edit, cell](int lookupRow) {
            auto* self = const_cast<GridDelegate*>(this);
            emit self->commitData(edit);
            emit self->closeEditor(edit, QAbstractItemDelegate::NoHint);
            emit self->lookupChosen(cell, lookupRow);
        });
        return edit;
    }
    case EditorKind::Text: {
        // The value now in the cell decides between a number editor and a text editor, not a
        // setting of the column, so two cells of one column can get different editors.
        const QVariant value = rawValue(index);
        if (DisplayFormat::isNumber(value)) {
            auto* number = new NumberEdit(QMetaType::Type(value.typeId()), parent);
            number->setFrame(false);
            return number;
        }
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        // A maxLength of 0 means no limit from the column; QLineEdit then keeps its own default.
        if (column->maxLength > 0)
            edit->setMaxLength(column->maxLength);
        return edit;
    }
    }
    return nullptr;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* cell = qobject_cast<ButtonCellEditor*>(editor))
        editor = cell->editor();
    const QVariant value = rawValue(index);
    if (auto* date = qobject_cast<NullableDateEdit*>(editor))
        date->setDate(value.toDate());
    else if (auto* time = qobject_cast<NullableTimeEdit*>(editor))
        time->setTime(value.toTime());
    // Runs after the model's value was set above, so the refused text replaces it in the box. The
    // memory is cleared at once: the text comes back a single time, and the next opening starts
    // from the model's value again.
    if (auto* temporal = qobject_cast<NullableTemporalEdit*>(editor); temporal && m_refusedCell == index) {
        temporal->lineEdit()->setText(m_refusedText);
        m_refusedCell = QPersistentModelIndex();
        return;
    }
    if (qobject_cast<NullableTemporalEdit*>(editor))
        return;
    else if (auto* combo = qobject_cast<DefinitionCombo*>(editor))
        combo->setValue(value.toString());
    else if (auto* lookup = qobject_cast<LookupEdit*>(editor))
        lookup->setValue(value.toString());
    else if (auto* number = qobject_cast<NumberEdit*>(editor))
        number->setValue(value);
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(value.toString());
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* cell = qobject_cast<ButtonCellEditor*>(editor)) {
        // Leaving before commit() also means that a read-only cell never reports a refusal.
        if (cell->isReadOnly())
            return;
        editor = cell->editor();
    }
    QVariant value;
    // commit() has to succeed before the date or time is read below. Cell and text are stored
    // before the signal goes out, because a slot may reopen the editor straight away and
    // setEditorData then needs them. There is room for one refusal; a later one in another cell
    // replaces it.
    if (auto* temporal = qobject_cast<NullableTemporalEdit*>(editor); temporal && !temporal->commit()) {
        m_refusedCell = index;
        m_refusedText = temporal->lineEdit()->text();
        emit const_cast<GridDelegate*>(this)->valueRefused(index, temporal->refusal());
        return;
    }
    // A cleared date is written as a null QVariant that still has the type QDate, so the model can
    // tell "no date" from a variant without a type. Times work the same way with QTime.
    if (auto* date = qobject_cast<NullableDateEdit*>(editor))
        value = date->isNull() ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(date->date());
    else if (auto* time = qobject_cast<NullableTimeEdit*>(editor))
        value = time->isNull() ? QVariant(QMetaType(QMetaType::QTime)) : QVariant(time->time());
    else if (auto* combo = qobject_cast<DefinitionCombo*>(editor))
        value = combo->value();
    else if (auto* lookup = qobject_cast<LookupEdit*>(editor))
        value = lookup->value();
    else if (auto* number = qobject_cast<NumberEdit*>(editor))
        value = number->value();
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        value = line->text();
    else
        return QStyledItemDelegate::setModelData(editor, model, index);
    model->setData(index, value, Qt::EditRole);
}

} // namespace yt::ui

#include "griddelegate.moc"
