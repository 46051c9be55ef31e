/*
 * Runs the window that copies users between two terminals: setup() tells the TerminalToolWindow
 * base what to show, and work() hands both chosen terminals to a TerminalUserTools copier and
 * shows its outcome. The global frmveriaktar points to the window constructed last until that one
 * is destroyed.
 */
#include "cardholders/untveriaktar.h"

#include "cardholders/importparsing.h"
#include "platform/app/messageservice.h"

Tfrmveriaktar* frmveriaktar = nullptr;

using yt::cardholders::TerminalUserTools;

namespace
{
TerminalToolWindow::Setup setup()
{
    TerminalToolWindow::Setup s;
    s.windowId = QStringLiteral("Tfrmveriaktar");
    s.caption = QStringLiteral("Cihazlara Veri Aktarma Modülü");
    s.action = QStringLiteral("Cihaz Bilgilerini Aktar");
    s.approval = QStringLiteral("Cihazlara Veri Aktarma Başlatma İşleminiz Onaylandı.Tebrikler ..!");
    s.personPicker = true;
    s.targetPicker = true;
    s.warnWithoutTerminal = true;
    s.terminalLabel = QStringLiteral("Hangi Cihazdan Veri Alınacak ?");
    return s;
}
} // namespace

Tfrmveriaktar::Tfrmveriaktar(yt::db::Transaction& transaction, QWidget* parent)
    : TerminalToolWindow(transaction, QString(), setup(), parent)
{
    frmveriaktar = this;
}

Tfrmveriaktar::~Tfrmveriaktar()
{
    // An older window destroyed after a newer one was built must leave the newer one's pointer in
    // place.
    if (frmveriaktar == this)
        frmveriaktar = nullptr;
}

void Tfrmveriaktar::work()
{
    if (!targetChosen()) {
        yt::app::Messages::plain(chooseTerminalText());
        return;
    }
    // The source through CZKEM9 and SBXPC1, the target through CZKEM1 and SBXPC2.
    TerminalUserTools copier(CZKEM9, SBXPC1, [this](const QString& text) { showStatus(text); });
    // A chosen person limits the copy to that person.
    std::optional<int> only;
    // With empty text `only` stays unset, and wholeInt() is not asked to read it.
    if (!personText().isEmpty())
        only = yt::cardholders::wholeInt(personText(), QStringLiteral("Kişi"));
    const TerminalUserTools::Outcome outcome =
        copier.copyUsers(terminal(), target(), CZKEM1, SBXPC2, cardHolders(), only);
    showOutcome(outcome, QStringLiteral("Cihaza Veriler Aktarıldı"));
}
