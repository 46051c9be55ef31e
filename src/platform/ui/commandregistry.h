#pragma once

#include <QHash>
#include <QIcon>
#include <QKeySequence>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace yt::ui
{

// The commands of one window: each has an id, a caption, a category, an optional icon and
// handler, and an enabled state. A command is one QAction, wherever it stands (a bar, a
// sub-menu, several bars), so one put on a bar through customisation behaves exactly as one
// placed there. A command that stands on no bar and in no menu is attached to no widget, so
// its shortcut does nothing until it is placed. Before a handler runs, the grids of the registry's
// window (its parent's) store the cell being typed into; a cell that refuses its text stops the command.
class CommandRegistry : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void()>;

    explicit CommandRegistry(QObject* parent = nullptr);
    ~CommandRegistry() override;

    // Adds a command; a command without a handler does nothing when chosen. Ids are unique:
    // adding an id twice returns the existing command unchanged.
    QAction* add(const QString& id, const QString& caption, const QString& category, Handler handler = {},
                 const QIcon& icon = {}, const QKeySequence& shortcut = {});
    // The same for a handler that may throw: what it throws is shown in the program's error box once it
    // has unwound, and the command ends there.
    QAction* addGuarded(const QString& id, const QString& caption, const QString& category, Handler handler);
    // Adds a sub-menu command whose items are the given commands, in order (sub-menus nest).
    QAction* addMenu(const QString& id, const QString& caption, const QString& category,
                     const QStringList& itemIds);

    bool contains(const QString& id) const { return m_actions.contains(id); }
    QAction* action(const QString& id) const;
    QString id(const QAction* action) const;
    QStringList ids() const { return m_order; } // in the order they were added
    QStringList categories() const;             // in the order they first appear
    QStringList idsInCategory(const QString& category) const;
    QString caption(const QString& id) const;
    QString category(const QString& id) const;
    bool isMenu(const QString& id) const;
    QStringList menuItems(const QString& id) const;

    void setEnabled(const QString& id, bool enabled);
    bool isEnabled(const QString& id) const;
    // Runs the command as a click would; false when it is unknown or disabled.
    bool trigger(const QString& id);

signals:
    // A command was added (a sub-menu once its items are in place).
    void added(const QString& id);

private:
    QAction* create(const QString& id, const QString& caption, const QString& category, Handler handler,
                    const QIcon& icon, const QKeySequence& shortcut);

    struct Entry {
        QString category;
        QStringList menuItems;
        QMenu* menu = nullptr;
    };
    QHash<QString, QAction*> m_actions;
    QHash<QString, Entry> m_entries;
    QStringList m_order;
};

} // namespace yt::ui
