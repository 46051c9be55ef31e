#include "platform/ui/commandregistry.h"

#include "platform/app/errorbox.h"
#include "platform/ui/datagrid.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace yt::ui
{

CommandRegistry::CommandRegistry(QObject* parent) : QObject(parent) {}

CommandRegistry::~CommandRegistry()
{
    // Menus have no parent to delete them; for plain commands the pointer is null and delete does
    // nothing.
    for (const Entry& entry : std::as_const(m_entries))
        delete entry.menu;
}

QAction* CommandRegistry::addGuarded(const QString& id, const QString& caption, const QString& category,
                                     Handler handler)
{
    return add(id, caption, category, [work = std::move(handler)] { yt::app::ErrorBox::guard(work); });
}

QAction* CommandRegistry::add(const QString& id, const QString& caption, const QString& category,
                              Handler handler, const QIcon& icon, const QKeySequence& shortcut)
{
    if (QAction* existing = m_actions.value(id))
        return existing;
    QAction* action = create(id, caption, category, std::move(handler), icon, shortcut);
    emit added(id);
    return action;
}

QAction* CommandRegistry::create(const QString& id, const QString& caption, const QString& category,
                                 Handler handler, const QIcon& icon, const QKeySequence& shortcut)
{
    auto* action = new QAction(icon, caption, this);
    action->setObjectName(id);
    action->setShortcut(shortcut);
    action->setIconVisibleInMenu(true);
    if (handler) {
        connect(action, &QAction::triggered, this, [this, handler = std::move(handler)] {
            // A bar button, a menu item or a shortcut leaves the cell being typed into open: it stores its
            // text first, and a text it refuses stops the command under the grid's own message.
            auto* owner = qobject_cast<QWidget*>(parent());
            if (owner && !finishGridEditing(owner->window()))
                return;
            handler();
        });
    }
    m_actions.insert(id, action);
    m_entries.insert(id, Entry{category, {}, nullptr});
    m_order.append(id);
    return action;
}

QAction* CommandRegistry::addMenu(const QString& id, const QString& caption, const QString& category,
                                  const QStringList& itemIds)
{
    if (QAction* existing = m_actions.value(id))
        return existing;
    QAction* action = create(id, caption, category, {}, {}, {});
    // The menu has no parent widget: it lives as long as the registry.
    auto* menu = new QMenu;
    menu->setTitle(caption);
    for (const QString& item : itemIds) {
        if (QAction* child = m_actions.value(item))
            menu->addAction(child);
    }
    action->setMenu(menu);
    Entry& entry = m_entries[id];
    entry.menuItems = itemIds;
    entry.menu = menu;
    emit added(id);
    return action;
}

QAction* CommandRegistry::action(const QString& id) const
{
    return m_actions.value(id);
}

QString CommandRegistry::id(const QAction* action) const
{
    // The map is keyed by id, so the reverse lookup goes through the entries; an action from
    // elsewhere gives an empty id.
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        if (it.value() == action)
            return it.key();
    }
    return QString();
}

QStringList CommandRegistry::categories() const
{
    QStringList result;
    for (const QString& id : m_order) {
        // The reference keeps the temporary entry alive until the end of this pass.
        const QString& category = m_entries.value(id).category;
        if (!result.contains(category))
            result.append(category);
    }
    return result;
}

QStringList CommandRegistry::idsInCategory(const QString& category) const
{
    QStringList result;
    for (const QString& id : m_order) {
        if (m_entries.value(id).category == category)
            result.append(id);
    }
    return result;
}

QString CommandRegistry::caption(const QString& id) const
{
    const QAction* a = m_actions.value(id);
    return a ? a->text() : QString();
}

QString CommandRegistry::category(const QString& id) const
{
    // An unknown id yields a default entry, hence an empty category; isMenu() and menuItems() work
    // the same way.
    return m_entries.value(id).category;
}

bool CommandRegistry::isMenu(const QString& id) const
{
    return m_entries.value(id).menu != nullptr;
}

QStringList CommandRegistry::menuItems(const QString& id) const
{
    return m_entries.value(id).menuItems;
}

void CommandRegistry::setEnabled(const QString& id, bool enabled)
{
    if (QAction* a = m_actions.value(id))
        a->setEnabled(enabled);
}

bool CommandRegistry::isEnabled(const QString& id) const
{
    const QAction* a = m_actions.value(id);
    return a && a->isEnabled();
}

bool CommandRegistry::trigger(const QString& id)
{
    QAction* a = m_actions.value(id);
    // Menu commands are refused too, since they open a list instead of running a handler.
    if (!a || !a->isEnabled() || a->menu())
        return false;
    a->trigger();
    return true;
}

} // namespace yt::ui
