#pragma once

#include "finance/firmsearch.h"
#include "platform/app/modalwindow.h"

namespace yt::db
{
class Dataset;
class Transaction;
} // namespace yt::db
namespace yt::ui
{
class DataGrid;
}
class QLabel;

// "Cari Kayıt Arama İşlemi": all firms by firm code and a search typed into the grid ("Aranan Kayıt :"):
// a click on a column makes it the search column, each typed character finds the first firm whose value
// in that column begins with the text, Enter chooses the current firm and Esc closes without a choice.
class Tfrmcarisorgu : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    explicit Tfrmcarisorgu(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmcarisorgu() override;

    // A click on the column of `field`.
    void sutunSecildi(const QString& field);
    // A key typed in the grid: true when the search took it.
    bool tusBasildi(int key, const QString& text);
    // The chosen firm's key, 0 without a choice.
    double chosen() const { return m_chosen; }

    const yt::finance::FirmSearch& search() const { return m_search; }
    yt::db::Dataset& firms() const { return *m_firms; }
    yt::ui::DataGrid* grid() const { return m_grid; }
    QString shownText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void find();
    void showText();

    yt::db::Dataset* m_firms;
    yt::ui::DataGrid* m_grid;
    QLabel* m_text;
    yt::finance::FirmSearch m_search;
    double m_chosen = 0;
};

extern Tfrmcarisorgu* frmcarisorgu;

// The firm search window, modally: the key (BLRSKODU) of the firm chosen, 0 when it was closed without a
// choice. The key given is the caller's current firm; the search starts on the first firm all the same.
double CariSec(yt::db::Transaction& transaction, double currentKey);
