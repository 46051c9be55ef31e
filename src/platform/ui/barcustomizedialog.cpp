/*
 * Lets the user choose which commands stand on each tool bar and in what order. Picking a category
 * refills the command list, and picking a bar refills the item list. Edits go to m_layout first;
 * if it accepts one, fillBarItems rebuilds the list from it, so the widgets never hold a state of
 * their own. Each refill ends in updateButtons, which decides which edits are on offer.
 */
#include "platform/ui/barcustomizedialog.h"

#include "platform/ui/commandregistry.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace yt::ui
{

namespace
{
// Rows show captions, so each one also carries its command id under this role; lookups and edits
// go by the id.
constexpr int kIdRole = Qt::UserRole;

QPushButton* plainButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Push buttons in a dialog are auto-default, so Enter could press an editing button that
    // merely has the focus.
    button->setAutoDefault(false);
    return button;
}

QString allCommandsCaption()
{
    return QObject::tr("Tüm Komutlar");
}
} // namespace

BarCustomizeDialog::BarCustomizeDialog(const CommandRegistry& commands, const BarLayout& layout,
                                       const QStringList& barCaptions, QWidget* parent)
    : QDialog(parent), m_commands(commands), m_layout(layout)
{
    setWindowTitle(tr("Özelleştir"));
    setObjectName(QStringLiteral("barCustomizeDialog"));
    setWindowModality(Qt::WindowModal);

    m_categories = new QListWidget(this);
    m_categories->setObjectName(QStringLiteral("categories"));
    // This must stay the first row, because fillCommands and selectCommand take row 0 to mean all
    // commands.
    m_categories->addItem(allCommandsCaption());
    for (const QString& category : commands.categories())
        m_categories->addItem(category);
    m_commandList = new QListWidget(this);
    m_commandList->setObjectName(QStringLiteral("commands"));
    m_bars = new QComboBox(this);
    m_bars->setObjectName(QStringLiteral("bars"));
    // The captions must be in the order of m_layout.barIds(), since currentBar finds the id by
    // index alone.
    m_bars->addItems(barCaptions);
    m_barItems = new QListWidget(this);
    m_barItems->setObjectName(QStringLiteral("barItems"));

    m_add = plainButton(tr("Ekle >>"), QStringLiteral("add"), this);
    m_remove = plainButton(tr("<< Kaldır"), QStringLiteral("remove"), this);
    m_up = plainButton(tr("Yukarı"), QStringLiteral("up"), this);
    m_down = plainButton(tr("Aşağı"), QStringLiteral("down"), this);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    for (QPushButton* b : {m_add, m_remove, m_up, m_down})
        middle->addWidget(b);
    middle->addStretch();

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Kategoriler"), this), 0, 0);
    grid->addWidget(new QLabel(tr("Komutlar"), this), 0, 1);
    grid->addWidget(new QLabel(tr("Araç Çubuğu"), this), 0, 3);
    // The lists and the button column span two rows to line up with the bar selector and its item
    // list, which take one row each.
    grid->addWidget(m_categories, 1, 0, 2, 1);
    grid->addWidget(m_commandList, 1, 1, 2, 1);
    grid->addLayout(middle, 1, 2, 2, 1);
    grid->addWidget(m_bars, 1, 3);
    grid->addWidget(m_barItems, 2, 3);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = plainButton(tr("Tamam"), QStringLiteral("ok"), this);
    auto* cancel = plainButton(tr("Vazgeç"), QStringLiteral("cancel"), this);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addWidget(buttons);

    // Connected only now that all the widgets exist, because the slots reach across them:
    // fillCommands, for one, ends by setting the state of all four editing buttons.
    connect(m_categories, &QListWidget::currentRowChanged, this, &BarCustomizeDialog::fillCommands);
    // The lambda drops the signal's index, which fillBarItems would otherwise take as the row to
    // select.
    connect(m_bars, &QComboBox::currentIndexChanged, this, [this] { fillBarItems(); });
    connect(m_commandList, &QListWidget::itemDoubleClicked, this, &BarCustomizeDialog::addSelected);
    connect(m_barItems, &QListWidget::itemDoubleClicked, this, &BarCustomizeDialog::removeSelected);
    connect(m_commandList, &QListWidget::currentRowChanged, this, &BarCustomizeDialog::updateButtons);
    connect(m_barItems, &QListWidget::currentRowChanged, this, &BarCustomizeDialog::updateButtons);
    connect(m_add, &QPushButton::clicked, this, &BarCustomizeDialog::addSelected);
    connect(m_remove, &QPushButton::clicked, this, &BarCustomizeDialog::removeSelected);
    connect(m_up, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { moveSelected(1); });

    // Moving from no row to row 0 emits the signal that fills the command list. The bar selector
    // already took its first entry before it was connected, so its list needs the direct call
    // below.
    m_categories->setCurrentRow(0);
    fillBarItems();
    resize(760, 440);
}

QString BarCustomizeDialog::currentBar() const
{
    const QStringList ids = m_layout.barIds();
    const int i = m_bars->currentIndex();
    // With no bar selected, or more captions than ids, the result is an empty string.
    return i >= 0 && i < ids.size() ? ids.at(i) : QString();
}

void BarCustomizeDialog::fillCommands()
{
    m_commandList->clear();
    const int row = m_categories->currentRow();
    // Having no row selected (-1) counts as all commands. For other rows the text shown is itself
    // the lookup key, so it must stay exactly as the registry gave it.
    const QStringList ids =
        row <= 0 ? m_commands.ids() : m_commands.idsInCategory(m_categories->item(row)->text());
    for (const QString& id : ids) {
        // The action is used unchecked, so each id the registry lists must have one.
        auto* item =
            new QListWidgetItem(m_commands.action(id)->icon(), m_commands.caption(id), m_commandList);
        item->setData(kIdRole, id);
    }
    // Needed even without a selection: refilling a list that had no current row changes none, so
    // no signal would update the buttons.
    updateButtons();
}

void BarCustomizeDialog::fillBarItems(int selectRow)
{
    m_barItems->clear();
    for (const QString& id : m_layout.items(currentBar())) {
        auto* item = new QListWidgetItem(m_commands.caption(id), m_barItems);
        item->setData(kIdRole, id);
    }
    // A negative or too large row leaves nothing selected, which is also what switching bars
    // relies on.
    if (selectRow >= 0 && selectRow < m_barItems->count())
        m_barItems->setCurrentRow(selectRow);
    updateButtons();
}

void BarCustomizeDialog::updateButtons()
{
    const QListWidgetItem* command = m_commandList->currentItem();
    const int row = m_barItems->currentRow();
    // A command already on the current bar cannot be added again, so this depends on both lists
    // and on the chosen bar.
    m_add->setEnabled(command && !m_layout.items(currentBar()).contains(command->data(kIdRole).toString()));
    m_remove->setEnabled(row >= 0);
    m_up->setEnabled(row > 0);
    // In a list of three, row 2 is the last: 2 < 2 fails, so only moving up remains possible.
    m_down->setEnabled(row >= 0 && row < m_barItems->count() - 1);
}

void BarCustomizeDialog::selectBar(int index)
{
    m_bars->setCurrentIndex(index);
}

void BarCustomizeDialog::selectCommand(const QString& commandId)
{
    // The command may be missing from the category now shown. The change of row refills the list
    // before the call returns, so the loop searches all commands; an unknown id selects nothing
    // new.
    m_categories->setCurrentRow(0);
    for (int i = 0; i < m_commandList->count(); ++i) {
        if (m_commandList->item(i)->data(kIdRole).toString() == commandId)
            m_commandList->setCurrentRow(i);
    }
}

void BarCustomizeDialog::addSelected()
{
    const QListWidgetItem* command = m_commandList->currentItem();
    if (!command)
        return;
    // A new item goes after the selected one, or at the end.
    const int row = m_barItems->currentRow();
    // With row 1 selected the new item goes to position 2 and is then selected, so repeated
    // additions line up in the order they were made.
    const int position = row < 0 ? -1 : row + 1;
    // Double-clicks arrive here even while the Add button is disabled, so the result of add
    // decides whether the list is rebuilt. The size is read after adding, so size - 1 is the new
    // last row.
    if (m_layout.add(currentBar(), command->data(kIdRole).toString(), position))
        fillBarItems(position < 0 ? m_layout.items(currentBar()).size() - 1 : position);
}

void BarCustomizeDialog::removeSelected()
{
    const int row = m_barItems->currentRow();
    // The list still shows the removed row, so its last row afterwards is count - 2. Removing row
    // 3 of four selects row 2, removing row 1 selects its successor, and removing a sole item
    // gives -1, no selection.
    if (m_layout.remove(currentBar(), row))
        fillBarItems(qMin(row, m_barItems->count() - 2));
}

void BarCustomizeDialog::moveSelected(int delta)
{
    const int row = m_barItems->currentRow();
    if (m_layout.move(currentBar(), row, row + delta))
        fillBarItems(row + delta);
}

} // namespace yt::ui
