#include "platform/ui/barmanager.h"

#include "platform/ui/barcustomizedialog.h"
#include "platform/ui/commandregistry.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace yt::ui
{

namespace
{
// The bars' own look: a light gradient strip, buttons that light up under the mouse.
const char* const kBarStyle =
    "QToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f5f8fd, "
    "stop:1 #d5e0f1); border: none; border-bottom: 1px solid #9eb6da; padding: 2px; "
    "spacing: 2px; }"
    "QToolButton { padding: 3px 8px; border: 1px solid transparent; }"
    "QToolButton[popupMode=\"2\"] { padding-right: 16px; }"
    "QToolButton:hover { background: #ffe9a8; border: 1px solid #c89b4e; }"
    "QToolButton:pressed { background: #fbc26a; border: 1px solid #a8762c; }"
    "QToolButton:disabled { color: #8d8d8d; }"
    // The extension button, which holds the commands that do not fit the bar's width, is only a
    // few pixels wide: the buttons' padding would leave no room for its arrows.
    "QToolButton#qt_toolbar_ext_button { padding: 0px; border: 1px solid #9eb6da; "
    "background: #e3ebf7; }"
    "QToolButton#qt_toolbar_ext_button:hover { background: #ffe9a8; border: 1px solid #c89b4e; }";

QWidget* makeDock(QWidget* parent)
{
    auto* dock = new QWidget(parent);
    auto* layout = new QVBoxLayout(dock);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return dock;
}
} // namespace

BarManager::BarManager(CommandRegistry& commands, const QString& windowId, QWidget* window)
    : QObject(window), m_commands(commands), m_windowId(windowId), m_window(window),
      m_store(BarLayoutStore::defaultStore())
{
    // A window may register some commands after its bars: a customised layout that names one of
    // them shows it once it exists.
    connect(&m_commands, &CommandRegistry::added, this, [this](const QString& id) {
        for (const QString& barId : m_layout.barIds()) {
            if (m_layout.items(barId).contains(id))
                rebuild(barId);
        }
    });
}

BarManager::~BarManager() = default;

// The docks are made on first request, so whether the window or addBar() asks first, both get the
// same widget.
QWidget* BarManager::topDock()
{
    if (!m_topDock)
        m_topDock = makeDock(m_window);
    return m_topDock;
}

QWidget* BarManager::bottomDock()
{
    if (!m_bottomDock)
        m_bottomDock = makeDock(m_window);
    return m_bottomDock;
}

QToolBar* BarManager::addBar(const QString& barId, const QString& caption, BarEdge edge,
                             const QStringList& commandIds)
{
    // A known id returns its bar untouched; the new caption, edge and commands are ignored.
    if (QToolBar* existing = m_bars.value(barId))
        return existing;
    auto* bar = new QToolBar(caption, m_window);
    bar->setObjectName(barId);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setStyleSheet(QString::fromLatin1(kBarStyle));
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bar, &QWidget::customContextMenuRequested, this, [this, bar](const QPoint& pos) {
        auto* menu = new QMenu(bar);
        // popup() returns at once, so the menu has to delete itself when it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addAction(tr("Özelleştir..."), this, &BarManager::customize);
        menu->popup(bar->mapToGlobal(pos));
    });
    if (auto* main = qobject_cast<QMainWindow*>(m_window))
        main->addToolBar(edge == BarEdge::Top ? Qt::TopToolBarArea : Qt::BottomToolBarArea, bar);
    else
        (edge == BarEdge::Top ? topDock() : bottomDock())->layout()->addWidget(bar);

    m_bars.insert(barId, bar);
    m_captions.insert(barId, caption);
    // The defaults go in first, so a bar missing from the store keeps them; rebuild() comes last
    // because it reads the final list.
    m_layout.setItems(barId, commandIds);
    if (m_store) {
        if (const auto stored = m_store->load(m_windowId); stored && stored->hasBar(barId))
            m_layout.setItems(barId, stored->items(barId));
    }
    rebuild(barId);
    return bar;
}

QToolBar* BarManager::bar(const QString& barId) const
{
    return m_bars.value(barId);
}

QString BarManager::barCaption(const QString& barId) const
{
    return m_captions.value(barId);
}

void BarManager::rebuild(const QString& barId)
{
    QToolBar* bar = m_bars.value(barId);
    if (!bar)
        return;
    bar->clear();
    for (const QString& id : m_layout.items(barId)) {
        QAction* action = m_commands.action(id);
        if (!action)
            continue;
        bar->addAction(action);
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action))) {
            if (action->menu())
                button->setPopupMode(QToolButton::InstantPopup);
            // A click takes the focus, so a cell or box being typed into stores its text before the
            // command runs; Tab and Enter still pass the buttons by.
            button->setFocusPolicy(Qt::ClickFocus);
        }
    }
}

void BarManager::restoreFrom(const BarLayout& stored)
{
    // Walks the bars of this window, not those of the stored layout: unknown stored bars are
    // ignored, and bars it lacks keep their present commands.
    for (const QString& barId : m_layout.barIds()) {
        if (stored.hasBar(barId))
            m_layout.setItems(barId, stored.items(barId));
        rebuild(barId);
    }
}

void BarManager::applyLayout(const BarLayout& layout)
{
    restoreFrom(layout);
    // Saves the merged layout rather than the argument, so bars the argument left out are written
    // too.
    if (m_store)
        m_store->save(m_windowId, m_layout);
    emit layoutChanged();
}

void BarManager::setStore(BarLayoutStore* store)
{
    m_store = store;
    if (!m_store)
        return;
    if (const auto stored = m_store->load(m_windowId))
        restoreFrom(*stored);
}

BarCustomizeDialog* BarManager::customize()
{
    // While a dialog is open it is returned again, so two dialogs can't edit separate copies of
    // the layout.
    if (m_dialog)
        return m_dialog;
    QStringList captions;
    // The captions follow the order of barIds(), so the two lists match by index.
    for (const QString& barId : m_layout.barIds())
        captions.append(m_captions.value(barId));
    m_dialog = new BarCustomizeDialog(m_commands, m_layout, captions, m_window);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_dialog, &QDialog::accepted, this, [this] {
        if (m_dialog)
            applyLayout(m_dialog->layout());
    });
    m_dialog->open();
    return m_dialog;
}

} // namespace yt::ui
