#pragma once

#include "cardholders/filterboxes.h"
#include "platform/app/accessguard.h"
#include "platform/app/modalwindow.h"

#include <memory>

namespace Ui
{
class Taksit2Form;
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
namespace yt::cardholders
{
class WeeklyTemplate;
}

// "Gün Bazında Toplu Yemek Hakkı Ver": keeps the weekly template and copies it into the weekly
// entitlements of the card holders the filters select, then closes; "Verilen Tüm Yemek Haklarını
// Sıfırla" erases every weekly entitlement after the access code.
class Tfrmtaksit2 : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    explicit Tfrmtaksit2(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmtaksit2() override;

    // The grid's bar.
    void YeniKayit();
    void Kaydet();
    void Sil();
    // A meal chosen in the drop-down of "Öğün Adı".
    void OgunSecildi(const QString& meal);
    // The bar "Alt".
    void IslemiBaslat();
    void Sifirla();

    // The guard of the erase command (the workstation's code unless set; tests set their own).
    void setAccessGuard(yt::app::AccessGuard guard) { m_guard = std::move(guard); }

    yt::db::Dataset& templateRows() const { return *m_rows; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

    static QString resetTitle() { return QStringLiteral("Verilen Tüm Yemek Haklarını Sıfırla"); }
    static QString resetPrompt()
    {
        return QStringLiteral(
            "Personellere Verdiğiniz Günlük Hakediş Verileri Sıfırlanacaktır. Eminmisiniz?");
    }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addCommands();
    void setUpGrid();

    std::unique_ptr<Ui::Taksit2Form> m_ui;
    yt::db::Transaction& m_transaction;
    std::unique_ptr<yt::db::Dataset> m_rows;
    std::unique_ptr<yt::db::Dataset> m_meals;
    std::unique_ptr<yt::cardholders::WeeklyTemplate> m_template;
    yt::cardholders::FilterBoxes m_filters;
    yt::app::AccessGuard m_guard;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    bool m_shown = false;
};

extern Tfrmtaksit2* frmtaksit2;
