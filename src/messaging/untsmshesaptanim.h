#pragma once

#include "platform/app/modalwindow.h"
#include "platform/ui/definitiontable.h"

#include <memory>

namespace Ui
{
class SmsHesapForm;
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
class DatasetBinding;
} // namespace yt::ui

// "Sms Hesabı Tanımlama": the SMS accounts (SMSCONNECT; the first row is the one SMS are sent with).
// "Kaydet" posts a row being edited or inserted and commits with retaining; "Sil" asks and deletes without
// a commit; a window opened on an empty table starts a new row. The password is shown masked and never
// appears in the grid.
class Tfrmsmshesaptanim : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    explicit Tfrmsmshesaptanim(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmsmshesaptanim() override;

    void Yeni();
    void Kaydet();
    void Sil();

    yt::db::Dataset& accounts() const { return *m_accounts; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addCommands();

    std::unique_ptr<Ui::SmsHesapForm> m_ui;
    yt::db::Transaction& m_transaction;
    std::unique_ptr<yt::db::Dataset> m_accounts;
    yt::ui::DefinitionTable m_table;
    yt::ui::DatasetBinding* m_binding;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    bool m_shown = false;
};

extern Tfrmsmshesaptanim* frmsmshesaptanim;
