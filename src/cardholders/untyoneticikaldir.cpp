/*
 * Takes administrator rights away on one chosen terminal and shows the outcome. setup() turns off
 * the person and target pickers, since work() uses only the terminal's row and its text.
 */
#include "cardholders/untyoneticikaldir.h"

Tfrmyoneticikaldir* frmyoneticikaldir = nullptr;

using yt::cardholders::TerminalRow;

namespace
{
TerminalToolWindow::Setup setup()
{
    TerminalToolWindow::Setup s;
    s.windowId = QStringLiteral("Tfrmyoneticikaldir");
    s.caption = QStringLiteral("Seçilen Cihazdan Yönetici Kaldır");
    s.action = QStringLiteral("Cihazdan Yönetici Kaldır");
    s.approval = QStringLiteral("Cihazdan Yönetici Kaldırma İşleminiz Onaylandı.Tebrikler ..!");
    s.personPicker = false;
    s.targetPicker = false;
    s.warnWithoutTerminal = false;
    return s;
}
} // namespace

Tfrmyoneticikaldir::Tfrmyoneticikaldir(yt::db::Transaction& transaction, QWidget* parent)
    : TerminalToolWindow(transaction, QString(), setup(), parent)
{
    frmyoneticikaldir = this;
}

Tfrmyoneticikaldir::~Tfrmyoneticikaldir()
{
    if (frmyoneticikaldir == this)
        frmyoneticikaldir = nullptr;
}

void Tfrmyoneticikaldir::work()
{
    TerminalRow row = terminal();
    // The name in this local copy is replaced by terminalText() before the call, so
    // removeAdministrators() works with that text and not with the name that terminal() delivered.
    row.name = terminalText();
    showOutcome(tools().removeAdministrators(row), QStringLiteral("Cihazdan Yönetici Kaldırıldı"));
}
