#pragma once

#include "passage/mealcountreport.h"
#include "platform/app/modalwindow.h"

#include <memory>

namespace Ui
{
class DetayGecisRaporForm;
}
namespace yt::db
{
class Dataset;
class Transaction;
} // namespace yt::db
namespace yt::ui
{
class BarManager;
class CommandRegistry;
} // namespace yt::ui

// "Toplam Personel Geçiş Raporu": counts the granted meals per person, per department, company or group
// and per date into TEMPGUNLUK and prints them through the dataset IBTDURUM.
class Tfrmdetaygecisrapor : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    Tfrmdetaygecisrapor(yt::db::Transaction& transaction, int raporTipi, QWidget* parent = nullptr);
    ~Tfrmdetaygecisrapor() override;

    // "Rapor Al": fills TEMPGUNLUK for the kind, shows its report in the preview and closes the window.
    // Kind 5 without a department shows "Lütfen Departman Seçiniz" and closes without a report.
    void RaporAl();
    // "Ekle": the card search; a chosen card holder fills "Personel No" and the name boxes.
    void Ekle();

    yt::passage::MealCountFilter filter() const;
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

    // The template of a kind (below reports/), empty for a kind the window does not print.
    static QString templateOf(int raporTipi);
    // The template's header boxes of the four meal columns in the kind.
    static QStringList headerMemosOf(int raporTipi);

private:
    void prepareQueryPage();

    std::unique_ptr<Ui::DetayGecisRaporForm> m_ui;
    yt::db::Transaction& m_transaction;
    int m_raporTipi;
    yt::db::Dataset* m_tdurum;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
};

extern Tfrmdetaygecisrapor* frmdetaygecisrapor;
