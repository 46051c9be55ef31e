#pragma once

#include "cardholders/terminalcheck.h"
#include "cardholders/terminaltable.h"
#include "platform/app/accessguard.h"
#include "platform/app/modalwindow.h"
#include "platform/terminal/czkem.h"
#include "platform/terminal/sbxpc.h"

#include <memory>

class QColor;

namespace Ui
{
class AyarForm;
}
namespace yt::db
{
class Dataset;
class DatasetModel;
class Transaction;
} // namespace yt::db
namespace yt::ui
{
class BarManager;
class CommandRegistry;
class DatasetBinding;
} // namespace yt::ui

// "Cihaz Bağlantı Ayarları": the terminal rows, a connection test of the current terminal and the
// removal of its administrators. The window owns its terminal controls: CZKEM1 for the test, CZKEM9 for
// the removal, SBXPC1 for both.
class Tfrmayar : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    explicit Tfrmayar(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmayar() override;

    void YeniKayit();
    void Kaydet();
    void Sil();
    // "Bağlantıyı Test Et", a toggle.
    void BaglantiyiTestEt();
    // "Yöneticiyi Kaldır", behind the stopping access-code guard.
    void YoneticiyiKaldir();
    // Reads the device groups again (after the group window closed).
    void GruplariYenile();

    // Tests: the guard of "Yöneticiyi Kaldır" (the workstation's code otherwise).
    void setAccessGuard(const yt::app::AccessGuard& guard) { m_guard = guard; }

    yt::cardholders::TerminalTable& terminals() { return m_terminals; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }
    QString statusText() const;
    QString testCaption() const;

    CZKEM CZKEM1;
    CZKEM CZKEM9;
    SBXPC SBXPC1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addCommands();
    void bindFields();
    void setUpGrid();
    void openGroups();
    void showStatus(const QString& text, const QColor& color);

    std::unique_ptr<Ui::AyarForm> m_ui;
    yt::cardholders::TerminalTable m_terminals;
    std::unique_ptr<yt::db::Dataset> m_groups;
    yt::db::DatasetModel* m_groupModel;
    yt::ui::DatasetBinding* m_binding;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    yt::cardholders::ConnectionTest m_test;
    yt::app::AccessGuard m_guard;
    bool m_shown = false;
};

extern Tfrmayar* frmayar;
