/*
 * A text box with a drop-down table for picking a row of a GridLookup. The text in m_edit is the
 * one place where the value lives; the table shows the lookup's model through a GridModel of its
 * own. Choosing a row, by double click or Return, puts its key into the box and emits valueEdited,
 * then rowChosen. While the list is open the table has the focus, and eventFilter passes typed
 * keys back to the box, whose textEdited signal starts the search in findRow.
 */
#include "platform/ui/lookupedit.h"

#include "platform/ui/columnarrangement.h"
#include "platform/ui/gridmodel.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace yt::ui
{

LookupEdit::LookupEdit(std::shared_ptr<GridLookup> lookup, QWidget* parent)
    : QWidget(parent), m_lookup(std::move(lookup)), m_edit(new QLineEdit(this)),
      m_popup(new QFrame(this, Qt::Popup)), m_view(new QTableView(m_popup)), m_model(new GridModel(this))
{
    setObjectName(QStringLiteral("lookupEdit"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    auto* button = new QToolButton(this);
    button->setText(QStringLiteral("▾"));
    button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(button);
    setFocusProxy(m_edit);
    setFocusPolicy(Qt::StrongFocus);
    // By default the box takes no typing and is filled by choosing a row; setText still works on a
    // read-only QLineEdit.
    setFreeText(false);
    connect(button, &QToolButton::clicked, this, &LookupEdit::showPopup);
    // textEdited fires for typing but not for setText, so setValue stays silent and chooseRow has
    // to emit valueEdited itself.
    connect(m_edit, &QLineEdit::textEdited, this, &LookupEdit::valueEdited);
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Every text starts with an empty string, so a search for one would simply select the
        // first row.
        if (!m_findWhileTyping || text.isEmpty())
            return;
        // Opening comes before searching, because showPopup selects the row of the value in the
        // box and findRow must have the last word.
        if (!isPopupVisible())
            showPopup();
        findRow(text);
    });

    m_popup->setFrameShape(QFrame::Box);
    auto* popupLayout = new QVBoxLayout(m_popup);
    popupLayout->setContentsMargins(1, 1, 1, 1);
    popupLayout->addWidget(m_view);
    m_model->setSourceModel(m_lookup ? m_lookup->model : nullptr);
    if (m_lookup)
        m_model->setColumns(m_lookup->columns);
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Only the listed columns drop down, also once the table behind is (re)opened.
    const auto arrange = [this] { arrangeColumns(m_view, *m_model); };
    arrange();
    connect(m_model, &QAbstractItemModel::modelReset, this, arrange);
    connect(m_model, &QAbstractItemModel::columnsInserted, this, arrange);
    connect(m_model, &QAbstractItemModel::headerDataChanged, this, arrange);
    m_view->installEventFilter(this);
    connect(m_view, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { chooseRow(index.row()); });
}

LookupEdit::~LookupEdit() = default;

QString LookupEdit::value() const
{
    return m_edit->text();
}

void LookupEdit::setValue(const QString& value)
{
    m_edit->setText(value);
}

void LookupEdit::setFreeText(bool freeText)
{
    m_edit->setReadOnly(!freeText);
}

void LookupEdit::setReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
    // Disabling the button as well keeps the list from being opened with it. setFreeText(false)
    // leaves the button alone, so a row can still be picked.
    for (auto* button : findChildren<QToolButton*>())
        button->setEnabled(!readOnly);
}

void LookupEdit::showPopup()
{
    // The list is at least 360 wide: a box of 200 opens one of 360, a box of 500 one of 500.
    const int width = qMax(this->width(), 360);
    m_popup->resize(width, 220);
    m_popup->move(mapToGlobal(QPoint(0, height())));
    // Start on the row of the current value.
    const int key = m_model->fields().column(m_lookup ? m_lookup->keyField : QString());
    // Looks through the loaded rows only and compares the whole raw key, case included. A missing
    // key field gives -1 and skips the search.
    for (int r = 0; key >= 0 && r < m_model->rowCount(); ++r) {
        if (rawValue(m_model->index(r, key)).toString() == value()) {
            m_view->selectRow(r);
            break;
        }
    }
    m_popup->show();
    // Key presses must arrive at the table, as that is the widget eventFilter watches.
    m_view->setFocus();
}

void LookupEdit::hidePopup()
{
    m_popup->hide();
}

bool LookupEdit::isPopupVisible() const
{
    return m_popup->isVisible();
}

void LookupEdit::chooseRow(int row)
{
    // Return without a current row arrives here as -1 and is dropped.
    if (!m_lookup || row < 0 || row >= m_model->rowCount())
        return;
    const int key = m_model->fields().column(m_lookup->keyField);
    if (key >= 0)
        m_edit->setText(rawValue(m_model->index(row, key)).toString());
    // The box has its text and the list is hidden before any signal goes out. rowChosen comes last
    // because a grid's delegate answers it by committing and closing this editor.
    hidePopup();
    m_edit->setFocus();
    emit valueEdited(value());
    emit rowChosen(row);
}

int LookupEdit::findRow(const QString& text)
{
    // The key first, then the other listed columns, in the order they are listed.
    QList<int> columns;
    // The key is searched even if it is not a visible column. Fields the model lacks give -1 and
    // are removed before the search.
    if (m_lookup)
        columns << m_model->fields().column(m_lookup->keyField);
    for (int i = 0; i < m_model->columns().size(); ++i)
        if (m_model->columns().at(i).visible && !columns.contains(m_model->modelColumn(i)))
            columns << m_model->modelColumn(i);
    columns.removeAll(-1);
    // One column is searched to its end before the next begins, so a match in the key beats one
    // higher up in another column. Typing "ber" with no such key finds the row named "Berlin". The
    // comparison uses the displayed text, not the raw value.
    for (int column : columns) {
        for (int r = 0; r < m_model->rowCount(); ++r) {
            if (m_model->index(r, column).data().toString().startsWith(text, Qt::CaseInsensitive)) {
                m_view->selectRow(r);
                // Return reads the current index rather than the selection, so both have to be on
                // the found row.
                m_view->setCurrentIndex(m_model->index(r, column));
                m_view->scrollTo(m_view->currentIndex());
                return r;
            }
        }
    }
    m_view->clearSelection();
    return -1;
}

bool LookupEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int key = keyEvent->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseRow(m_view->currentIndex().row());
            return true;
        }
        // While the list is open, what is typed goes on into the box and finds the row.
        const bool typing = !keyEvent->text().isEmpty() && keyEvent->text().at(0).isPrint();
        // Backspace needs its own test because its character is not printable. Arrow keys carry no
        // text and go on to the table, which moves through the rows with them. With a read-only
        // box every key but Return and Enter stays with the table.
        if (m_findWhileTyping && !m_edit->isReadOnly() && (typing || key == Qt::Key_Backspace)) {
            QCoreApplication::sendEvent(m_edit, event);
            // The box has handled the key, so the table must not act on it too, for instance with
            // its own keyboard search.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace yt::ui
