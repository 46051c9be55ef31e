#pragma once

#include "platform/app/modalwindow.h"
#include "platform/app/nameregistry.h"

#include <memory>

namespace Ui
{
class TahakkukMakbuzuForm;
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
namespace yt::ui
{
class BarManager;
class CommandRegistry;
} // namespace yt::ui

// "Tahakkuk Makbuzu": the receipt of what a member has paid and been charged as late interest, from the
// member's statement lines other than debts (all of them, or those of the "İşlem Tarihi" range when both
// dates are given), two copies on a page, printed at once by "Rapor Al". Opened by the payment window for
// the member of MakbuzKartId. The template addresses its lines as "qmakbuz".
class Tfrmtahakkukmakbuzu : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    Tfrmtahakkukmakbuzu(yt::db::Transaction& transaction, int makbuzKartId, const QString& kullaniciKodu,
                        QWidget* parent = nullptr);
    ~Tfrmtahakkukmakbuzu() override;

    // "Rapor Al": the receipt printed (nothing when there is no line), then the window closes.
    void RaporAl();
    yt::report::PreparedReport prepareReceipt();

    yt::ui::CommandRegistry& commands() const { return *m_commands; }

private:
    std::unique_ptr<Ui::TahakkukMakbuzuForm> m_ui;
    yt::db::Transaction& m_transaction;
    int m_member;
    QString m_kullaniciKodu;
    yt::db::Dataset* m_lines; // child named "qmakbuz"
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    yt::app::RegisteredName m_name;
};

extern Tfrmtahakkukmakbuzu* frmtahakkukmakbuzu;
