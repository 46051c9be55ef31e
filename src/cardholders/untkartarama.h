#pragma once

#include "platform/app/modalwindow.h"

#include <functional>
#include <memory>

namespace Ui
{
class KartAramaForm;
}
namespace yt::db
{
class Dataset;
class Transaction;
} // namespace yt::db
namespace yt::ui
{
class DataGrid;
}
class QLineEdit;

// "Kayıt Arama İşlemleri": the card holders in card-number order, narrowed by a number or a name as it
// is typed; a double-click on a row chooses that card holder and closes the window.
class Tfrmkartarama : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    explicit Tfrmkartarama(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmkartarama() override;

    // The SIRA of the chosen card holder; 0 until a row is chosen.
    int chosenKey() const { return m_chosenKey; }
    void choose(int row);

    QLineEdit* numberBox() const;
    QLineEdit* nameBox() const;
    yt::ui::DataGrid* grid() const;
    yt::db::Dataset& cardHolders() const { return *m_cards; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Typing in one box empties the other and filters by the typed text; both empty: no filter.
    void boxTyped(QLineEdit* other, const QString& whereFragment, const QString& text);
    void applyFilter(const QString& whereFragment, const QString& text);

    std::unique_ptr<Ui::KartAramaForm> m_ui;
    std::unique_ptr<yt::db::Dataset> m_cards;
    int m_chosenKey = 0;
    bool m_clearing = false;
};

extern Tfrmkartarama* frmkartarama;

// Where the search reads the card holders: `Tr1` of the data module. The program sets it once the data
// module exists; without it the search shows nothing and returns 0.
using KartAraTransactionSource = std::function<yt::db::Transaction*()>;
void setKartAraTransactionSource(KartAraTransactionSource source);

// Shows the search modally and returns the chosen card holder's key, 0 when the window was closed without a
// choice. The start key is accepted and not used.
int KartAra(int startKey);
int KartAra(yt::db::Transaction& transaction, int startKey);
