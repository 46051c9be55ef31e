#pragma once

#include "platform/ui/barlayout.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QToolBar;
class QWidget;

namespace yt::ui
{

class CommandRegistry;
class BarCustomizeDialog;

enum class BarEdge { Top, Bottom };

// The bars of one window over its command registry. Bars dock at the top or the bottom: in a
// QMainWindow they go into its tool bar areas, in any other window into topDock() and
// bottomDock(), which the window puts into its layout. Every bar's context menu offers
// "Özelleştir...", the dialog that adds any command of the registry to any bar of the window,
// removes and reorders them. With a store, the customised layout is read back when the bar is
// created and written after each customisation.
class BarManager : public QObject
{
    Q_OBJECT
public:
    BarManager(CommandRegistry& commands, const QString& windowId, QWidget* window);
    ~BarManager() override;

    QToolBar* addBar(const QString& barId, const QString& caption, BarEdge edge,
                     const QStringList& commandIds);

    QToolBar* bar(const QString& barId) const;
    QStringList barIds() const { return m_layout.barIds(); }
    QString barCaption(const QString& barId) const;
    QWidget* topDock();
    QWidget* bottomDock();

    CommandRegistry& commands() const { return m_commands; }
    QString windowId() const { return m_windowId; }
    BarLayout layout() const { return m_layout; }
    // Shows the layout on the bars (unknown commands are left out) and keeps it in the store.
    void applyLayout(const BarLayout& layout);

    // The store outlives the manager; BarLayoutStore::defaultStore() unless set here. A layout kept
    // earlier replaces the bars' defaults, bar by bar.
    void setStore(BarLayoutStore* store);

    // Opens the customisation dialog (window-modal, without a nested event loop); accepting it
    // applies its layout.
    BarCustomizeDialog* customize();

signals:
    void layoutChanged();

private:
    void rebuild(const QString& barId);
    void restoreFrom(const BarLayout& stored);

    CommandRegistry& m_commands;
    QString m_windowId;
    QWidget* m_window;
    BarLayout m_layout;
    QHash<QString, QToolBar*> m_bars;
    QHash<QString, QString> m_captions;
    QPointer<QWidget> m_topDock;
    QPointer<QWidget> m_bottomDock;
    BarLayoutStore* m_store = nullptr;
    QPointer<BarCustomizeDialog> m_dialog;
};

} // namespace yt::ui
