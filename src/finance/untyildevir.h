#pragma once

#include "platform/app/accessguard.h"
#include "platform/app/modalwindow.h"
#include "platform/app/nameregistry.h"

#include <QHash>
#include <QVariant>

#include <functional>
#include <memory>

namespace Ui
{
class YilDevirForm;
}
namespace yt::db
{
class Transaction;
}
namespace yt::ui
{
class BarManager;
class CommandRegistry;
} // namespace yt::ui

// What the carry-over window needs of the program.
struct YilDevirContext {
    QString dbPassword;    // the workstation's database administrator password
    QVariant settingsRate; // FAIZORANI of the settings record, the opening rows' rate
    QString startFolder;   // where the file dialog opens (the data root)
    yt::app::AccessGuard guard;
};

// "Dönem Sonu Devir İşlemi": every member's debts and payments replaced by one opening row carrying the
// member's balance from the previous period's database file, which the operator chooses; behind the access
// code and a confirmation of what goes and what is written, all or nothing. The window addresses itself as
// "frmyildevir".
class Tfrmyildevir : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    Tfrmyildevir(yt::db::Transaction& transaction, YilDevirContext context, QWidget* parent = nullptr);
    ~Tfrmyildevir() override;

    // "Devir Et": checks the fields and the chosen file, asks for the access code and the confirmation, then
    // carries the balances over; a refusal is shown in the error box and nothing changes.
    void DevirEt();
    // The "..." button: the file dialog for the previous period's file.
    void DosyaSec();

    // The file dialog; tests put a chooser of their own here. An empty name is a cancelled dialog.
    using FileChooser = std::function<QString()>;
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    yt::ui::CommandRegistry& commands() const { return *m_commands; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString chooseFile() const;

    std::unique_ptr<Ui::YilDevirForm> m_ui;
    yt::db::Transaction& m_transaction;
    YilDevirContext m_context;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    yt::app::RegisteredName m_name;
    FileChooser m_chooseFile;
    QHash<QString, QString> m_kindNames; // TURAD -> ACIKLAMA
    bool m_shown = false;
};

extern Tfrmyildevir* frmyildevir;
