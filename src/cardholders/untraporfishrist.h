#pragma once

#include "cardholders/filterboxes.h"
#include "platform/app/modalwindow.h"
#include "platform/app/nameregistry.h"

#include <memory>

namespace Ui
{
class RaporFihristForm;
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

// "Personel Raporları": one of the six card-holder lists (RaporTipi 1 to 6), filtered and sorted as
// the fields say, shown in the report preview. The templates address the window as "frmraporfihrist"
// and its query as "frmraporfihrist.qsorgu"; the operator's row as "dm.IBKOOP".
class Tfrmraporfihrist : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    Tfrmraporfihrist(yt::db::Transaction& transaction, int raporTipi, QWidget* parent = nullptr);
    ~Tfrmraporfihrist() override;

    // "Rapor Al": the list in the preview, then the window closes. A kind without a list shows nothing.
    void RaporAl();
    // The list as "Rapor Al" shows it (the query opened on the fields). Throws yt::report::ReportError.
    yt::report::PreparedReport prepareReport();

    int raporTipi() const { return m_raporTipi; }
    yt::db::Dataset& qsorgu() const { return *m_qsorgu; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::RaporFihristForm> m_ui;
    yt::db::Transaction& m_transaction;
    int m_raporTipi;
    yt::db::Dataset* m_qsorgu; // child named "qsorgu"
    yt::cardholders::FilterBoxes m_filters;
    yt::app::RegisteredName m_name;
    bool m_shown = false;
};

extern Tfrmraporfihrist* frmraporfihrist;
