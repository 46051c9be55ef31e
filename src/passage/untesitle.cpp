/*
 * Builds a small modal window with one date box and two commands, and hands the chosen date to the
 * passage log replay. Showing the window sets the date to today; Esitle then takes the box's text,
 * runs PassageLogReplay on the caller's transaction and turns the result into at most one message.
 * Frmesitle points to the window constructed last, until that one is destroyed.
 */
#include "passage/untesitle.h"

#include "passage/passagelogreplay.h"
#include "platform/app/enterileilerle.h"
#include "platform/app/messageservice.h"
#include "platform/sys/clock.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "ui_untesitle.h"

TFrmesitle* Frmesitle = nullptr;

namespace
{
const QString kCategory = QStringLiteral("Yedek Txt ile Eşitle");
} // namespace

TFrmesitle::TFrmesitle(yt::db::Transaction& transaction, const yt::sys::PathMapper& paths, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::EsitleForm>()), m_transaction(transaction),
      m_paths(paths), m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("TFrmesitle"), this))
{
    Frmesitle = this;
    setWindowTitle(QStringLiteral("Yedek Txt ile Eşitle"));
    m_ui->setupUi(body());
    m_commands->add("Esitle", "Eşitle", kCategory, [this] { Esitle(); });
    m_commands->add("Vazgec", "Vazgeç", kCategory, [this] { close(); });
    m_bars->addBar("Alt", "Alt", yt::ui::BarEdge::Bottom, {"Esitle", "Vazgec"});
    addBottomBar(m_bars->bottomDock());
    yt::app::EnterIleIlerle::install(this);
    resize(360, 170);
}

TFrmesitle::~TFrmesitle()
{
    // A window constructed later may have taken over the global pointer; it must then stay as it
    // is.
    if (Frmesitle == this)
        Frmesitle = nullptr;
}

void TFrmesitle::showEvent(QShowEvent* event)
{
    // Set on each showing, so a window shown again after midnight does not keep the earlier day.
    m_ui->Tt->setDate(yt::sys::Clock::current().today());
    yt::app::ModalWindow::showEvent(event);
}

void TFrmesitle::Esitle()
{
    // A date still being typed counts as what the box will take; a text that is no date stops the replay.
    yt::ui::NullableTemporalEdit::take({m_ui->Tt});
    const yt::passage::ReplayResult result =
        yt::passage::PassageLogReplay(m_transaction).run(m_paths.passageLogPath(), m_ui->Tt->date());
    if (!result.fileRead) {
        yt::app::Messages::plain(yt::passage::kReplayReadError, yt::passage::kReplayReadErrorTitle);
        return;
    }
    // Reached only when the log was read, so the read error and the line count are never both
    // shown.
    if (result.unreadable > 0)
        yt::app::Messages::plain(yt::passage::unreadableLinesText(result.unreadable));
}
