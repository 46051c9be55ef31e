/*
 * Feeds this window's texts and switches to TerminalToolWindow and supplies work(), which passes
 * the chosen terminal and cardHolders() to pushNames() and shows how that ended.
 */
#include "cardholders/untbilgiesitle.h"

Tfrmbilgiesitle* frmbilgiesitle = nullptr;

using yt::cardholders::TerminalUserTools;

namespace
{
TerminalToolWindow::Setup setup()
{
    TerminalToolWindow::Setup s;
    s.windowId = QStringLiteral("Tfrmbilgiesitle");
    s.caption = QStringLiteral("Bilgi Bilgilerini Cihazla Eşitleme Modülü");
    s.action = QStringLiteral("Bilgi Bilgilerini Cihazla Eşitle");
    s.approval = QStringLiteral("Bilg Bilgilerini Cihazla Eşitleme İşlemi Onaylandı.Tebrikler ..!");
    s.personPicker = false;
    s.targetPicker = false;
    s.warnWithoutTerminal = true;
    return s;
}
} // namespace

// The base gets an empty QString where the import window passes its koopId.
Tfrmbilgiesitle::Tfrmbilgiesitle(yt::db::Transaction& transaction, QWidget* parent)
    : TerminalToolWindow(transaction, QString(), setup(), parent)
{
    frmbilgiesitle = this;
}

Tfrmbilgiesitle::~Tfrmbilgiesitle()
{
    // A newer window may own the pointer by now, and then it must stay.
    if (frmbilgiesitle == this)
        frmbilgiesitle = nullptr;
}

void Tfrmbilgiesitle::work()
{
    showOutcome(tools().pushNames(terminal(), cardHolders()),
                QStringLiteral("Bilgisayardaki Ad ve Soyad Bilgileri Cihaza Aktarıldı"));
}
