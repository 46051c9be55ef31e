#pragma once

#include "cardholders/terminaltable.h"
#include "cardholders/terminaltools.h"
#include "cardholders/toolcardholders.h"
#include "platform/app/accessguard.h"
#include "platform/app/modalwindow.h"
#include "platform/terminal/czkem.h"
#include "platform/terminal/sbxpc.h"

#include <memory>

namespace Ui
{
class TerminalToolForm;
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
class LookupEdit;
} // namespace yt::ui

// The frame the six terminal user tools share: a terminal picker over BAGLANTI (the copy tool has a
// second one for the target), an optional person picker over KART, the "Şifre Onayı" field, the status
// line and the bar "Alt" with the action button and "Kapat". The window owns its terminal controls.
class TerminalToolWindow : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    // What tells the tools apart.
    struct Setup {
        QString windowId;
        QString caption;
        QString action;   // the action button's caption
        QString approval; // the text of the "Tebrikler" box
        bool personPicker = false;
        bool targetPicker = false;
        bool warnWithoutTerminal = false; // "Lütfen Cihaz Seçiniz..." for an empty picker
        QString terminalLabel = QStringLiteral("Cihaz Seçiniz");
    };
    ~TerminalToolWindow() override;

    // The action button: the field guard, the "Tebrikler" box, then the tool's work.
    void run();

    // What a double-click on row n of a picker's drop-down does.
    void chooseTerminal(int row);
    void chooseTarget(int row);
    void choosePerson(int row);
    void setAccessText(const QString& typed);
    void setPersonText(const QString& text);

    QString statusText() const;
    QString terminalText() const;
    yt::ui::CommandRegistry& commands() const { return *m_commands; }
    // Tests: the guard of the action (the workstation's code otherwise).
    void setAccessGuard(const yt::app::AccessGuard& guard) { m_guard = guard; }
    // Every terminal control of the window.
    void setTerminalOptions(const yt::terminal::TerminalOptions& options);

    CZKEM CZKEM1;
    CZKEM CZKEM9;
    SBXPC SBXPC1;
    SBXPC SBXPC2;

protected:
    TerminalToolWindow(yt::db::Transaction& transaction, const QString& koopId, const Setup& setup,
                       QWidget* parent);

    // The tool's work once the code was accepted and a terminal is chosen.
    virtual void work() = 0;

    yt::cardholders::TerminalRow terminal() const { return m_terminals.current(); }
    yt::cardholders::TerminalRow target() const;
    bool targetChosen() const;
    QString personText() const;
    yt::cardholders::TerminalUserTools& tools() { return m_tools; }
    yt::cardholders::StoredToolCardHolders& cardHolders() { return m_cardHolders; }
    // The final status: `done` after a tool that did all its work, the failure's text otherwise.
    void showOutcome(yt::cardholders::TerminalUserTools::Outcome outcome, const QString& done);
    void showStatus(const QString& text);

    static QString chooseTerminalText() { return QStringLiteral("Lütfen Cihaz Seçiniz..."); }
    static QString failedText() { return QStringLiteral("Cihazla İşlem Tamamlanamadı"); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    yt::ui::LookupEdit* addTerminalPicker(QWidget* host, yt::cardholders::TerminalTable& table);

    Setup m_setup;
    std::unique_ptr<Ui::TerminalToolForm> m_ui;
    yt::cardholders::TerminalTable m_terminals;
    std::unique_ptr<yt::cardholders::TerminalTable> m_targets;
    std::unique_ptr<yt::db::Dataset> m_persons;
    yt::ui::LookupEdit* m_terminalPicker = nullptr;
    yt::ui::LookupEdit* m_targetPicker = nullptr;
    yt::ui::LookupEdit* m_personPicker = nullptr;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    yt::cardholders::StoredToolCardHolders m_cardHolders;
    yt::cardholders::TerminalUserTools m_tools;
    yt::app::AccessGuard m_guard;
    bool m_shown = false;
};
