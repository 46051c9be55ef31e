/*
 * Wipes the data of one chosen terminal and reports the outcome. setup() describes the window to
 * TerminalToolWindow, with the person and target pickers off because work() needs nothing but the
 * terminal.
 */
#include "cardholders/unttumbilgisil.h"

#include "cardholders/terminalrules.h"

Tfrmtumbilgisil* frmtumbilgisil = nullptr;

using yt::cardholders::TerminalUserTools;

namespace
{
TerminalToolWindow::Setup setup()
{
    TerminalToolWindow::Setup s;
    s.windowId = QStringLiteral("Tfrmtumbilgisil");
    s.caption = QStringLiteral("Seçilen Cihazdaki Tüm Bilgileri Sil");
    s.action = QStringLiteral("Cihaz Bilgi Sil");
    s.approval = QStringLiteral("Bilg Bilgilerini Cihazla Silme İşlemi Onaylandı.Tebrikler ..!");
    s.personPicker = false;
    s.targetPicker = false;
    s.warnWithoutTerminal = false;
    return s;
}
} // namespace

Tfrmtumbilgisil::Tfrmtumbilgisil(yt::db::Transaction& transaction, QWidget* parent)
    : TerminalToolWindow(transaction, QString(), setup(), parent)
{
    frmtumbilgisil = this;
}

Tfrmtumbilgisil::~Tfrmtumbilgisil()
{
    if (frmtumbilgisil == this)
        frmtumbilgisil = nullptr;
}

void Tfrmtumbilgisil::work()
{
    // The row is read once, so the terminal that is wiped and the brand that picks the message
    // belong together. The brand changes only the text passed to showOutcome(); wipe() is called
    // the same way for either.
    const yt::cardholders::TerminalRow row = terminal();
    const TerminalUserTools::Outcome outcome = tools().wipe(row);
    showOutcome(outcome, yt::cardholders::isZkBrand(row.brand)
                             ? QStringLiteral("Cihazdaki Tüm Bilgi Silindi")
                             : QStringLiteral("Seçilen Cihazdan Tüm Bilgi Silindi"));
}
