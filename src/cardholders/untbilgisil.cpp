#include "cardholders/untbilgisil.h"

#include "cardholders/importparsing.h"
#include "cardholders/terminalrules.h"

Tfrmbilgisil* frmbilgisil = nullptr;

using yt::cardholders::TerminalUserTools;

namespace
{
TerminalToolWindow::Setup setup()
{
    TerminalToolWindow::Setup s;
    s.windowId = QStringLiteral("Tfrmbilgisil");
    s.caption = QStringLiteral("Cihazdan Personel Bilgi Sil");
    s.action = QStringLiteral("Cihaz Bilgi Sil");
    s.approval = QStringLiteral("Bilg Bilgilerini Cihazla Silme İşlemi Onaylandı.Tebrikler ..!");
    // work() reads personText(), so the picker has to be there.
    s.personPicker = true;
    s.targetPicker = false;
    s.warnWithoutTerminal = false;
    return s;
}
} // namespace

Tfrmbilgisil::Tfrmbilgisil(yt::db::Transaction& transaction, QWidget* parent)
    : TerminalToolWindow(transaction, QString(), setup(), parent)
{
    frmbilgisil = this;
}

Tfrmbilgisil::~Tfrmbilgisil()
{
    if (frmbilgisil == this)
        frmbilgisil = nullptr;
}

void Tfrmbilgisil::work()
{
    const yt::cardholders::TerminalRow row = terminal();
    // An empty or non-numeric person box stops here with the conversion error.
    const int person = yt::cardholders::wholeInt(personText(), QStringLiteral("Kişi"));
    const TerminalUserTools::Outcome outcome = tools().deletePerson(row, person);
    showOutcome(outcome, yt::cardholders::isZkBrand(row.brand)
                             ? QStringLiteral("Cihazdaki Bilgi Silindi")
                             : QStringLiteral("Seçilen Öğrenci Cihazdan Silindi"));
}
