#include "cardholders/terminaltoolwindow.h"

#include "platform/app/enterileilerle.h"
#include "platform/app/errorbox.h"
#include "platform/app/maskedinput.h"
#include "platform/app/messageservice.h"
#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/lookupedit.h"
#include "ui_terminaltoolwindow.h"

#include <QLineEdit>

using yt::cardholders::TerminalRow;
using yt::cardholders::TerminalUserTools;

namespace
{
const QString kCategory = QStringLiteral("Cihaz İşlemleri");

std::shared_ptr<yt::ui::GridLookup> terminalLookup(QAbstractItemModel* model)
{
    return std::make_shared<yt::ui::GridLookup>(
        yt::ui::GridLookup{model,
                           QStringLiteral("CIHAZADI"),
                           {{.field = "CIHAZNO", .caption = "Cihaz No", .width = 70},
                            {.field = "CIHAZADI", .caption = "Cihaz Adı", .width = 220},
                            {.field = "IPADRES", .caption = "IP Adresi", .width = 120}}});
}
} // namespace

TerminalToolWindow::TerminalToolWindow(yt::db::Transaction& transaction, const QString& koopId,
                                       const Setup& setup, QWidget* parent)
    : yt::app::ModalWindow(parent), m_setup(setup), m_ui(std::make_unique<Ui::TerminalToolForm>()),
      m_terminals(transaction), m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, setup.windowId, this)), m_cardHolders(transaction, koopId),
      m_tools(CZKEM1, SBXPC1, [this](const QString& text) { showStatus(text); })
{
    setWindowTitle(setup.caption);
    m_ui->setupUi(body());
    m_ui->cihazEtiket->setText(setup.terminalLabel);
    yt::app::maskInput(m_ui->sifre);

    m_terminalPicker = addTerminalPicker(m_ui->cihazYeri, m_terminals);
    connect(m_terminalPicker, &yt::ui::LookupEdit::rowChosen, this, [this](int row) {
        m_terminals.dataset().moveTo(row);
        focusNextChild();
    });
    if (setup.targetPicker) {
        m_targets = std::make_unique<yt::cardholders::TerminalTable>(transaction);
        m_targetPicker = addTerminalPicker(m_ui->hedefYeri, *m_targets);
        connect(m_targetPicker, &yt::ui::LookupEdit::rowChosen, this, [this](int row) {
            m_targets->dataset().moveTo(row);
            focusNextChild();
        });
    }
    m_ui->hedefEtiket->setVisible(setup.targetPicker);
    m_ui->hedefYeri->setVisible(setup.targetPicker);

    if (setup.personPicker) {
        m_persons = std::make_unique<yt::db::Dataset>(transaction);
        m_persons->setTable(QStringLiteral("KART"));
        m_persons->setOrderBy(QStringLiteral("KARTNO"));
        auto* model = new yt::db::DatasetModel(m_persons.get(), this);
        m_personPicker =
            new yt::ui::LookupEdit(std::make_shared<yt::ui::GridLookup>(yt::ui::GridLookup{
                                       model,
                                       QStringLiteral("KARTNO"),
                                       {{.field = "KARTNO", .caption = "Parmak İzi No", .width = 90},
                                        {.field = "ADI", .caption = "Adı", .width = 140},
                                        {.field = "SOYADI", .caption = "Soyadı", .width = 140}}}),
                                   m_ui->kisiYeri);
        // A person is found by typing the number or the name, or chosen from the list.
        m_personPicker->setFreeText(true);
        m_personPicker->setFindWhileTyping(true);
        m_ui->kisiYeri->layout()->addWidget(m_personPicker);
    }
    m_ui->kisiEtiket->setVisible(setup.personPicker);
    m_ui->kisiYeri->setVisible(setup.personPicker);

    m_commands->add(QStringLiteral("Islem"), setup.action, kCategory, [this] { run(); });
    m_commands->add(QStringLiteral("Kapat"), QStringLiteral("Kapat"), kCategory, [this] { close(); });
    m_bars->addBar(QStringLiteral("Alt"), QStringLiteral("Alt"), yt::ui::BarEdge::Bottom,
                   {QStringLiteral("Islem"), QStringLiteral("Kapat")});
    addBottomBar(m_bars->bottomDock());
    yt::app::EnterIleIlerle::install(this);
    resize(560, sizeHint().height());
}

// Defined here, where the form class is complete, because the header only declares it and
// unique_ptr needs the full type to delete it.
TerminalToolWindow::~TerminalToolWindow() = default;

// The model and picker are owned through their Qt parents, the window and the host, so the
// returned pointer must not be deleted by the caller.
yt::ui::LookupEdit* TerminalToolWindow::addTerminalPicker(QWidget* host,
                                                          yt::cardholders::TerminalTable& table)
{
    auto* model = new yt::db::DatasetModel(&table.dataset(), this);
    auto* picker = new yt::ui::LookupEdit(terminalLookup(model), host);
    // Only a row chosen from the list names the terminal the tool acts on.
    picker->setFreeText(false);
    host->layout()->addWidget(picker);
    return picker;
}

void TerminalToolWindow::showEvent(QShowEvent* event)
{
    // The datasets are opened on the first show only; hiding and showing the window again keeps
    // the rows and the choice. They are opened before the base class handles the event.
    if (!m_shown) {
        m_shown = true;
        m_terminals.open();
        if (m_targets)
            m_targets->open();
        if (m_persons)
            m_persons->open();
    }
    yt::app::ModalWindow::showEvent(event);
}

// Covers the second pair of controls as well, so that a copy runs both ends with the same options.
void TerminalToolWindow::setTerminalOptions(const yt::terminal::TerminalOptions& options)
{
    CZKEM1.setOptions(options);
    CZKEM9.setOptions(options);
    SBXPC1.setOptions(options);
    SBXPC2.setOptions(options);
}

void TerminalToolWindow::chooseTerminal(int row)
{
    m_terminalPicker->chooseRow(row);
}

void TerminalToolWindow::chooseTarget(int row)
{
    // Does nothing in a tool without a target picker.
    if (m_targetPicker)
        m_targetPicker->chooseRow(row);
}

void TerminalToolWindow::choosePerson(int row)
{
    if (m_personPicker)
        m_personPicker->chooseRow(row);
}

void TerminalToolWindow::setAccessText(const QString& typed)
{
    m_ui->sifre->setText(typed);
}

void TerminalToolWindow::setPersonText(const QString& text)
{
    // Sets the text without moving the persons dataset, which is enough because personText reads
    // this value.
    if (m_personPicker)
        m_personPicker->setValue(text);
}

QString TerminalToolWindow::statusText() const
{
    return m_ui->durum->text();
}

QString TerminalToolWindow::terminalText() const
{
    return m_terminalPicker->value();
}

TerminalRow TerminalToolWindow::target() const
{
    // An empty row stands for a tool without a target; targetChosen tells whether a target was
    // picked.
    return m_targets ? m_targets->current() : TerminalRow{};
}

bool TerminalToolWindow::targetChosen() const
{
    // Judged by the picker's text, since the dataset may stand on a row that nobody chose.
    return m_targetPicker && !m_targetPicker->value().isEmpty();
}

QString TerminalToolWindow::personText() const
{
    return m_personPicker ? m_personPicker->value() : QString();
}

void TerminalToolWindow::showStatus(const QString& text)
{
    m_ui->durum->setText(text);
    // Painted at once: the tool's calls run before the event loop gets the window again.
    m_ui->durum->repaint();
}

void TerminalToolWindow::showOutcome(TerminalUserTools::Outcome outcome, const QString& done)
{
    switch (outcome) {
    case TerminalUserTools::Outcome::NotAttempted:
        // Leaves the status line as the tool last set it.
        return;
    case TerminalUserTools::Outcome::NoLink:
        // Set again because a copy may have shown the target's successful connection after the
        // source failed.
        showStatus(TerminalUserTools::noLinkText());
        return;
    case TerminalUserTools::Outcome::Done:
        showStatus(done);
        return;
    case TerminalUserTools::Outcome::Failed:
        showStatus(failedText());
        return;
    }
}

void TerminalToolWindow::run()
{
    const QString typed = m_ui->sifre->text();
    // The guard comes first, so a refused code ends the action before the terminal is looked at.
    if (!m_guard.field(typed, m_setup.approval))
        return;
    if (m_terminalPicker->value().isEmpty()) {
        // Tools without the warning end silently when no terminal is chosen.
        if (m_setup.warnWithoutTerminal)
            yt::app::Messages::plain(chooseTerminalText());
        return;
    }
    // Errors thrown by the tool's work are handled by the error box instead of leaving the
    // button's handler.
    yt::app::ErrorBox::guard([this] { work(); });
}
