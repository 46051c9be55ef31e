#pragma once

#include "platform/ui/barlayout.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QListWidget;
class QPushButton;

namespace yt::ui
{

class CommandRegistry;

// The bars' customisation dialog: every command of the window, by category, on the left; the
// commands of the chosen bar on the right, with add, remove and reorder. It edits a copy of
// the layout; layout() gives the result.
class BarCustomizeDialog : public QDialog
{
    Q_OBJECT
public:
    BarCustomizeDialog(const CommandRegistry& commands, const BarLayout& layout,
                       const QStringList& barCaptions, QWidget* parent = nullptr);

    BarLayout layout() const { return m_layout; }

    // The steps behind the buttons, also used by double-clicks.
    void selectBar(int index);
    void selectCommand(const QString& commandId);
    void addSelected();
    void removeSelected();
    void moveSelected(int delta);

private:
    void fillCommands();
    void fillBarItems(int selectRow = -1);
    QString currentBar() const;
    void updateButtons();

    const CommandRegistry& m_commands;
    BarLayout m_layout;
    QListWidget* m_categories;
    QListWidget* m_commandList;
    QComboBox* m_bars;
    QListWidget* m_barItems;
    QPushButton* m_add;
    QPushButton* m_remove;
    QPushButton* m_up;
    QPushButton* m_down;
};

} // namespace yt::ui
