/*
 * Sets up a TerminalToolWindow whose work() runs importUsers() on the chosen terminal with
 * cardHolders() and reports the outcome.
 */
#include "cardholders/untbilgigetir.h"

Tfrmbilgigetir* frmbilgigetir = nullptr;

using yt::cardholders::TerminalUserTools;

namespace
{
TerminalToolWindow::Setup setup()
{
    TerminalToolWindow::Setup s;
    s.windowId = QStringLiteral("Tfrmbilgigetir");
    s.caption = QStringLiteral("Cihazdaki Bilgileri Programa Aktarma Modülü");
    s.action = QStringLiteral("Bilgi Bilgilerini Cihazla Getir");
    s.approval = QStringLiteral("Cihazdaki Bilgileri Programa Aktarma İşlemi Onaylandı.Tebrikler ..!");
    s.personPicker = false;
    s.targetPicker = false;
    s.warnWithoutTerminal = true;
    return s;
}
} // namespace

// Unlike the name and deletion windows, which pass an empty QString, this one hands its koopId to
// the base.
Tfrmbilgigetir::Tfrmbilgigetir(yt::db::Transaction& transaction, const QString& koopId, QWidget* parent)
    : TerminalToolWindow(transaction, koopId, setup(), parent)
{
    frmbilgigetir = this;
}

Tfrmbilgigetir::~Tfrmbilgigetir()
{
    // Clears the pointer only if no later window has replaced it.
    if (frmbilgigetir == this)
        frmbilgigetir = nullptr;
}

void Tfrmbilgigetir::work()
{
    showOutcome(tools().importUsers(terminal(), cardHolders()),
                QStringLiteral("Cihazdaki Bilgileri Programa Aktarıldı"));
}
