#pragma once

#include "finance/widesheet.h"
#include "platform/app/modalwindow.h"
#include "platform/app/nameregistry.h"

#include <memory>

namespace Ui
{
class CarsafForm;
}
namespace yt::db
{
class Transaction;
}
namespace yt::report
{
class PreparedReport;
}
namespace yt::ui
{
class BarManager;
class CommandRegistry;
} // namespace yt::ui

// "Çarşaf Liste Hazırla": the members' sums over the statement lines (Borç, Ödenen, Faiz and Tutar) narrowed
// by the filters, in six sheets: by member, by payment name, by programme, by membership type, by month and
// member by member; each is shown in the preview. The templates read the sheet's lines as "qcarsaf".
class Tfrmcarsaf : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    explicit Tfrmcarsaf(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmcarsaf() override;

    // The six sheets of "Çarşaf Liste Oluştur".
    void DairelereGore();
    void OdemeAdinaGore();
    void BlogunaGore();
    void GrubunaGore();
    void AylaraGore();
    void GenelDokum();

    // The sheet's report; no page when no line is selected.
    yt::report::PreparedReport prepare(yt::finance::WideSheetKind kind);
    yt::finance::WideSheetFilter filter() const;

    yt::ui::CommandRegistry& commands() const { return *m_commands; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showSheet(yt::finance::WideSheetKind kind);

    std::unique_ptr<Ui::CarsafForm> m_ui;
    yt::db::Transaction& m_transaction;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    yt::app::RegisteredName m_name;
    bool m_shown = false;
};

extern Tfrmcarsaf* frmcarsaf;
