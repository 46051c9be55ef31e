#pragma once

#include "platform/app/modalwindow.h"

#include <memory>

class QLineEdit;
namespace yt::db
{
class Dataset;
class Transaction;
} // namespace yt::db
namespace yt::ui
{
class DataGrid;
}

// A plain list of the card holders with a filter box, for picking one card holder: a double-click or Enter
// on a row, or "Seç", chooses it. The filter matches the typed text literally against the terminal user
// number, the first name and the surname.
class CardChooser : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    explicit CardChooser(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~CardChooser() override;

    // Shows the list modally; the chosen card holder's KART.SIRA, 0 when none was chosen.
    static double choose(yt::db::Transaction& transaction, QWidget* parent = nullptr);

    void setFilterText(const QString& text);
    // Chooses the current row and closes the window.
    void chooseCurrent();
    double chosenKey() const { return m_chosen; }
    yt::db::Dataset& cards() const { return *m_cards; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyFilter();

    std::unique_ptr<yt::db::Dataset> m_cards;
    QLineEdit* m_filter;
    yt::ui::DataGrid* m_grid;
    double m_chosen = 0;
};
