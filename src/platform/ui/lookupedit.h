#pragma once

#include "platform/ui/gridcolumn.h"

#include <QWidget>

#include <memory>

class QFrame;
class QLineEdit;
class QTableView;

namespace yt::ui
{

class GridModel;

// A box whose drop-down is a grid over a lookup table. A double-click (or Enter) on a row of
// the drop-down writes the row's key field into the box, closes the drop-down and reports the
// row, so the window can copy more of it and move the focus on.
class LookupEdit : public QWidget
{
    Q_OBJECT
public:
    explicit LookupEdit(std::shared_ptr<GridLookup> lookup, QWidget* parent = nullptr);
    ~LookupEdit() override;

    QString value() const;
    void setValue(const QString& value);
    // Whether the key may also be typed.
    void setFreeText(bool freeText);
    // Typing into a box that takes typed text opens the drop-down on the first row whose key, or
    // else another listed column, begins with the text (letter case aside); typing goes on in the
    // drop-down, and Enter or a double-click chooses the row.
    void setFindWhileTyping(bool on) { m_findWhileTyping = on; }
    // Selects the drop-down's first row that the text finds (as typing does); -1 when none.
    int findRow(const QString& text);
    void setReadOnly(bool readOnly);
    QLineEdit* lineEdit() const { return m_edit; }

    void showPopup();
    void hidePopup();
    bool isPopupVisible() const;
    QTableView* popupView() const { return m_view; }
    // What a double-click on a row of the drop-down does.
    void chooseRow(int row);

signals:
    void rowChosen(int lookupRow);
    void valueEdited(const QString& value); // by the user only

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::shared_ptr<GridLookup> m_lookup;
    QLineEdit* m_edit;
    QFrame* m_popup;
    QTableView* m_view;
    GridModel* m_model;
    bool m_findWhileTyping = false;
};

} // namespace yt::ui
