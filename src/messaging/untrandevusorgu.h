#pragma once

#include "messaging/randevusorgu.h"
#include "platform/app/modalwindow.h"
#include "platform/app/nameregistry.h"

#include <memory>

namespace Ui
{
class RandevuSorguForm;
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

// "Randevu Sorgu": the appointment list by date or by person, shown in the report preview. The
// templates address the window as "frmrandevusorgu", its query as "frmrandevusorgu.qsorgu" and the
// operator's row as "dm.IBKOOP".
class Tfrmrandevusorgu : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    explicit Tfrmrandevusorgu(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmrandevusorgu() override;

    // "İşlem Tarihine Göre Liste Al" and "Uygulayan Kişiye Göre Liste Al": the list, then the window closes.
    void tariheGoreListe();
    void kisiyeGoreListe();
    // The lists as those commands show them (the query opened on the fields); nullopt for the list by
    // person without a person (after the message). Throws yt::report::ReportError.
    yt::report::PreparedReport listByDate();
    std::optional<yt::report::PreparedReport> listByPerson();

    yt::messaging::RandevuFilter filter() const;
    yt::db::Dataset& qsorgu() const { return *m_qsorgu; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    yt::report::PreparedReport prepare(const yt::messaging::RandevuQuery& query, const QString& templateName);

    std::unique_ptr<Ui::RandevuSorguForm> m_ui;
    yt::db::Transaction& m_transaction;
    yt::db::Dataset* m_qsorgu; // child named "qsorgu"
    yt::app::RegisteredName m_name;
    bool m_shown = false;
};

extern Tfrmrandevusorgu* frmrandevusorgu;
