#pragma once

#include "platform/app/accessguard.h"
#include "platform/app/modalwindow.h"
#include "platform/terminal/sbxpc.h"

#include <QSize>

#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
namespace yt::cardholders
{
class PastedColumn;
class PersonnelImport;
} // namespace yt::cardholders
namespace yt::db
{
class Transaction;
}
namespace yt::ui
{
class BarManager;
class CommandRegistry;
} // namespace yt::ui

// The frame the personnel import windows share: "Veri Aktarımı Başlat" and "Kapat" on the bar
// "AnaMenu", the access code asked while the window is created (a wrong one ends the program), and
// the import runs whose cards are registered on every terminal through SBXPC1.
class ImportModuleWindow : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    ~ImportModuleWindow() override;

    // False when the access code was refused (the program is ending; the window is not to be shown).
    bool isAdmitted() const { return m_admitted; }
    // "Veri Aktarımı Başlat".
    virtual void VeriAktarimiBaslat() = 0;
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

    SBXPC SBXPC1;

protected:
    // koopId: KOOPID of the card holders created (the active operator's code). The two bar commands
    // are registered here; the window adds its form and any further commands, then calls finishSetUp.
    ImportModuleWindow(yt::db::Transaction& transaction, const QString& koopId, const QString& windowId,
                       const QString& caption, QWidget* parent);

    static QString commandCategory() { return QStringLiteral("Aktarım"); }
    // The bar, the window's size, then the access code.
    void finishSetUp(const QSize& size, const yt::app::AccessGuard& guard);

    // What a pasted box holds, under its caption.
    static yt::cardholders::PastedColumn pastedColumn(const QLabel* caption, const QPlainTextEdit* box);

    using Work = std::function<void(yt::cardholders::PersonnelImport&)>;
    // Runs `work` on an import of card holders with the window's KOOPID. An error stops it and is shown
    // in the error box: then none, otherwise the number of cards the terminals refused.
    std::optional<int> runImport(const Work& work);
    // runImport, then its outcome: the refused cards as a warning, otherwise "Veri Aktarım Tamamlandı".
    // False when the work stopped on an error.
    bool importAndReport(const Work& work);

private:
    yt::db::Transaction& m_transaction;
    QString m_koopId;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    bool m_admitted = false;
};
