/*
 * Gives the import windows their common frame and carries an import from start to message. A
 * derived window adds its form and commands, then calls finishSetUp; its start command can hand
 * the work to importAndReport. That goes through runImport, which creates the importer, runs the
 * work inside the error guard and returns the count of refused cards.
 */
#include "cardholders/importmodulewindow.h"

#include "cardholders/personnelimport.h"
#include "platform/app/errorbox.h"
#include "platform/app/messageservice.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"

#include <QLabel>
#include <QPlainTextEdit>

using yt::cardholders::CardRegistration;
using yt::cardholders::ImportModuleEntry;
using yt::cardholders::PersonnelImport;

ImportModuleWindow::ImportModuleWindow(yt::db::Transaction& transaction, const QString& koopId,
                                       const QString& windowId, const QString& caption, QWidget* parent)
    : yt::app::ModalWindow(parent), m_transaction(transaction), m_koopId(koopId),
      m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, windowId, this))
{
    setWindowTitle(caption);
    // The ids given here are the ones finishSetUp puts on the bar, so both places must use the
    // same spelling.
    m_commands->add(QStringLiteral("VeriAktarimiBaslat"), QStringLiteral("Veri Aktarımı Başlat"),
                    commandCategory(), [this] { VeriAktarimiBaslat(); });
    m_commands->add(QStringLiteral("Kapat"), QStringLiteral("Kapat"), commandCategory(), [this] { close(); });
}

ImportModuleWindow::~ImportModuleWindow() = default;

void ImportModuleWindow::finishSetUp(const QSize& size, const yt::app::AccessGuard& guard)
{
    m_bars->addBar(QStringLiteral("AnaMenu"), QStringLiteral("Ana Menü"), yt::ui::BarEdge::Top,
                   {QStringLiteral("VeriAktarimiBaslat"), QStringLiteral("Kapat")});
    addTopBar(m_bars->topDock());
    resize(size);
    // Until this assignment isAdmitted() is false, so a window that never reaches finishSetUp
    // counts as refused.
    m_admitted = guard.stopping(ImportModuleEntry::title(), ImportModuleEntry::prompt(),
                                ImportModuleEntry::confirmation());
}

yt::cardholders::PastedColumn ImportModuleWindow::pastedColumn(const QLabel* caption,
                                                               const QPlainTextEdit* box)
{
    return {caption->text(), box->toPlainText()};
}

std::optional<int> ImportModuleWindow::runImport(const Work& work)
{
    // Both objects live for one run. The registration is declared first because the importer is
    // given it, and so it is also destroyed last.
    CardRegistration cards(m_transaction, SBXPC1);
    PersonnelImport import(m_transaction, m_koopId, cards);
    if (!yt::app::ErrorBox::guard([&] { work(import); }))
        return std::nullopt;
    return cards.failures();
}

bool ImportModuleWindow::importAndReport(const Work& work)
{
    // An empty optional means the error box has already told the user, so no second message
    // follows. A held 0 is different: it passes the next test and leads to the completion text.
    const std::optional<int> refused = runImport(work);
    if (!refused)
        return false;
    if (*refused > 0)
        yt::app::Messages::warning(PersonnelImport::cardsFailedText(*refused));
    else
        yt::app::Messages::plain(PersonnelImport::doneText());
    return true;
}
