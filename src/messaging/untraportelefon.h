#pragma once

#include "messaging/phonecalls.h"
#include "platform/app/modalwindow.h"

#include <memory>

namespace Ui
{
class RaporTelefonForm;
}
namespace yt::db
{
class Dataset;
class Transaction;
} // namespace yt::db
namespace yt::report
{
class PreparedReport;
}

// "Telefon Rapor Listesi": the calls of a kind, between two dates when both are given, by date or by
// member name, in the template "TELEFON GÖRÜŞME LİSTESİ" over the dataset IBsorgu; the window closes after
// "Rapor Al".
class Tfrmraportelefon : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    // islemAd: the kind the window opens with (dm->IslemAd).
    Tfrmraportelefon(yt::db::Transaction& transaction, const QString& islemAd, QWidget* parent = nullptr);
    ~Tfrmraportelefon() override;

    void RaporAl();
    // The choices of the window as a filter.
    yt::messaging::CallReportFilter filter() const;
    // The list as "Rapor Al" shows it. Throws yt::report::ReportError.
    yt::report::PreparedReport prepareReport();

    yt::db::Dataset& IBsorgu() const { return *m_sorgu; }

private:
    void openQuery();

    std::unique_ptr<Ui::RaporTelefonForm> m_ui;
    yt::db::Dataset* m_sorgu; // child named "IBsorgu"
};

extern Tfrmraportelefon* frmraportelefon;
