/*
 * The modal window that previews a report and offers saving, exporting, printing and searching. A
 * report arrives whole through setReport, or grows from a ReportLayout that a timer advances in
 * short slices. While m_layout is set, pages are still to come, so the commands that need the
 * whole report call waitForAllPages first. m_report is the one copy of the pages, and the view
 * just points to it. Errors from the steps are caught in run and continueLayout and shown through
 * m_showError.
 */
#include "platform/report/previewwindow.h"

#include "platform/app/launcher.h"
#include "platform/app/messageservice.h"
#include "platform/report/pageview.h"
#include "platform/report/printservice.h"
#include "platform/report/reportengine.h"
#include "platform/report/reporterror.h"
#include "platform/ui/barlayout.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace yt::report
{

namespace
{

const QString kCategory = QStringLiteral("Rapor");

// Shared by all preview windows; null means that no store has been set.
yt::ui::BarLayoutStore* g_barStore = nullptr;

// A page with the export format's name on a coloured band.
QIcon exportIcon(const QString& label, const QColor& color)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.setBrush(Qt::white);
    // The half-pixel offsets put the one-pixel outline exactly on pixel columns and rows, since
    // antialiasing would otherwise spread it over two.
    painter.drawRect(QRectF(5.5, 1.5, 21, 29));
    painter.fillRect(QRectF(1, 13, 30, 12), color);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(1, 13, 30, 12), Qt::AlignCenter, label);
    return QIcon(pixmap);
}

// Returns the chosen name filter along with the file, because the filter decides the format that
// is written. Cancelling gives nullopt.
std::optional<PreviewWindow::SaveChoice> askSaveFile(QWidget* parent, const QStringList& entries,
                                                     const QString& selected)
{
    QFileDialog dialog(parent, QStringLiteral("Raporu Kaydet"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(entries);
    dialog.selectNameFilter(selected);
    if (yt::app::Launcher::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return PreviewWindow::SaveChoice{dialog.selectedFiles().first(), dialog.selectedNameFilter()};
}

} // namespace

PreviewWindow::PreviewWindow(QWidget* parent, ExportFilterList filters)
    : yt::app::ModalWindow(parent), m_layoutTimer(new QTimer(this)), m_types(std::move(filters)),
      m_commands(new yt::ui::CommandRegistry(this)), m_view(new PageView(this))
{
    // A zero interval fires each time the event loop has dealt with its pending events, so layout
    // goes on between the user's actions.
    m_layoutTimer->setInterval(0);
    connect(m_layoutTimer, &QTimer::timeout, this, &PreviewWindow::layOutMore);
    setWindowTitle(QStringLiteral("Rapor Önizleme"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setFont(QFont(QStringLiteral("Cambria"), font().pointSize()));
    // Must exist before addCommands, which adds the bar to it.
    m_bars = new yt::ui::BarManager(*m_commands, QStringLiteral("rapor-onizleme"), this);
    addCommands();

    addTopBar(m_bars->topDock());
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    // The commands reach their dialogs through these function members and see just the answer:
    // nullopt for a cancelled save, an empty string for a cancelled open.
    m_saveDialog = [this](const QStringList& entries, const QString& selected) {
        return askSaveFile(this, entries, selected);
    };
    m_openDialog = [this](const QString& nameFilter) {
        QFileDialog dialog(this, QStringLiteral("Dosya Aç"), QString(), nameFilter);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (yt::app::Launcher::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().first();
    };
    m_textAsker = [](const QString& previous) {
        return yt::app::Messages::ask(QStringLiteral("Rapor Arama"), QStringLiteral("Aranacak metin:"),
                                      previous);
    };
    m_showError = [](const QString& message) { yt::app::Messages::error(message); };
    m_view->setFocus();
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::addCommands()
{
    QStyle* s = style();
    // Registers a command and shows its caption as tool tip and status text too.
    auto add = [&](const QString& id, const QString& caption, std::function<void()> handler,
                   const QIcon& icon) {
        QAction* action = m_commands->add(id, caption, kCategory, std::move(handler), icon);
        action->setToolTip(caption);
        action->setStatusTip(caption);
    };
    add(
        QStringLiteral("zoom200"), QStringLiteral("200%"), [this] { m_view->setZoom(2.0); },
        s->standardIcon(QStyle::SP_FileDialogContentsView));
    add(
        QStringLiteral("kaydet"), QStringLiteral("Raporu Kaydet"), [this] { saveReport(); },
        s->standardIcon(QStyle::SP_DialogSaveButton));
    add(
        QStringLiteral("yazdir"), QStringLiteral("Raporu Yazdır"), [this] { printReport(); },
        s->standardIcon(QStyle::SP_FileDialogDetailedView));
    add(
        QStringLiteral("arama"), QStringLiteral("Rapor Arama"), [this] { searchText(); },
        s->standardIcon(QStyle::SP_FileDialogInfoView));
    // The description given to exportWith only preselects the type in the save dialog. The user
    // may still pick another, and that one is written.
    add(
        QStringLiteral("excel"), QStringLiteral("Excel'e Aktar"),
        [this] { exportWith(QStringLiteral("Excel file OLE (*.xls)")); },
        exportIcon(QStringLiteral("XLS"), QColor(30, 120, 60)));
    add(
        QStringLiteral("bmp"), QStringLiteral("Bmp'ye Aktar"),
        [this] { exportWith(QStringLiteral("BMP file (*.bmp)")); },
        exportIcon(QStringLiteral("BMP"), QColor(40, 90, 170)));
    add(
        QStringLiteral("jpeg"), QStringLiteral("Jpeg'e Aktar"),
        [this] { exportWith(QStringLiteral("JPEG file (*.jpg)")); },
        exportIcon(QStringLiteral("JPG"), QColor(190, 110, 20)));
    add(
        QStringLiteral("html"), QStringLiteral("Html'e Aktar"),
        [this] { exportWith(QStringLiteral("HTML dosyasi (*.htm)")); },
        exportIcon(QStringLiteral("HTM"), QColor(170, 40, 40)));
    add(
        QStringLiteral("kapat"), QStringLiteral("Raporu Kapat"), [this] { reject(); },
        s->standardIcon(QStyle::SP_DialogCloseButton));
    add(
        QStringLiteral("dosyaac"), QStringLiteral("Dosya Aç"), [this] { openReport(); },
        s->standardIcon(QStyle::SP_DialogOpenButton));
    add(QStringLiteral("excel2"), QStringLiteral("Excel' Aktar"), {}, s->standardIcon(QStyle::SP_FileIcon));
    add(QStringLiteral("txt"), QStringLiteral("Txt'ye Aktar"), {}, s->standardIcon(QStyle::SP_FileIcon));
    add(QStringLiteral("newbutton"), QStringLiteral("New Button"), {}, s->standardIcon(QStyle::SP_FileIcon));

    if (g_barStore)
        m_bars->setStore(g_barStore);
    // The bar names its buttons by the ids registered above, in the order in which they appear.
    QToolBar* bar =
        m_bars->addBar(QString::fromLatin1(kBarId), QStringLiteral("Rapor"), yt::ui::BarEdge::Top,
                       {QStringLiteral("zoom200"), QStringLiteral("kaydet"), QStringLiteral("yazdir"),
                        QStringLiteral("arama"), QStringLiteral("excel"), QStringLiteral("bmp"),
                        QStringLiteral("jpeg"), QStringLiteral("html"), QStringLiteral("kapat")});
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(32, 32));
    bar->setStyleSheet(QStringLiteral("QToolButton { font-family: Cambria; font-size: 10pt; }"));
}

// The store is read while a window is constructed, so a new one takes effect for windows opened
// afterwards.
void PreviewWindow::setBarStore(yt::ui::BarLayoutStore* store)
{
    g_barStore = store;
}

// Replaces the report shown. Any running layout is dropped first, since its timer would otherwise
// append pages of the old report to the new one. An empty title leaves the window title as it was.
void PreviewWindow::setReport(PreparedReport report)
{
    m_layout = nullptr;
    m_layoutTimer->stop();
    m_report = std::move(report);
    m_lastHit.reset();
    m_view->setReport(&m_report);
    if (!m_report.title.isEmpty())
        setWindowTitle(m_report.title);
}

// Keeps a pointer to the layout, which must live until it is finished or dropped.
void PreviewWindow::followLayout(ReportLayout& layout)
{
    PreparedReport shown;
    shown.title = layout.title();
    setReport(std::move(shown));
    // Set after setReport, which clears it.
    m_layout = &layout;
    takePages();
    // takePages may already have found the layout finished and cleared m_layout, in which case
    // there is nothing left for the timer.
    if (m_layout)
        m_layoutTimer->start();
}

// Moves the completed pages from the layout to the end of the report. Needs m_layout to be set,
// and clears it once the layout is finished, so callers must test it again before using it.
void PreviewWindow::takePages()
{
    std::vector<PreparedPage> pages = m_layout->takeCompletePages();
    if (!pages.empty()) {
        // The vector may move its pages in memory while it grows; the view is not affected, as it
        // points to the report and looks the pages up by index.
        std::move(pages.begin(), pages.end(), std::back_inserter(m_report.pages));
        m_view->pagesAdded();
    }
    if (m_layout->isFinished()) {
        m_layout->completeTakenPages(m_report.pages); // the page count, where the pages print it
        // Pages already on screen may have changed, so the view is told again even if none was
        // added.
        m_view->pagesAdded();
        m_layout = nullptr;
        m_layoutTimer->stop();
    }
}

// Runs one step of the layout and gives the layout up if the step fails. run swallows a
// ReportError after showing it, so done, set as the step's last act, is what tells success from
// failure.
void PreviewWindow::continueLayout(const std::function<void()>& step)
{
    bool done = false;
    try {
        run([&] {
            step();
            done = true;
        });
    } catch (
        const std::exception& e) { // a database error while the rows are read: no exception leaves a slot
        m_showError(QString::fromLocal8Bit(e.what()));
    }
    // waitForAllPages then finds no layout, so a later export, print or search works with the
    // pages that were finished before the error.
    if (!done) { // the pages so far stay
        m_layout = nullptr;
        m_layoutTimer->stop();
    }
}

void PreviewWindow::layOutMore()
{
    // A slice short enough that scrolling and the bar stay responsive.
    QElapsedTimer slice;
    slice.start();
    continueLayout([&] {
        // The time is checked between steps, so a single slow step can take longer than 40 ms.
        // m_layout is tested first because takePages clears it at the end.
        while (m_layout && slice.elapsed() < 40) {
            // The target is a total, not an increment: with 7 pages taken it asks for 8.
            m_layout->layOut(m_report.pageCount() + 1);
            takePages();
        }
    });
}

// Lays out the rest in one go and blocks the window meanwhile. Without a running layout it does
// nothing.
void PreviewWindow::waitForAllPages()
{
    continueLayout([&] {
        if (m_layout) {
            m_layout->finish();
            takePages();
        }
    });
}

// The window lives on the stack and exec returns when it is closed, so the layout needs to live
// only as long as this call.
void PreviewWindow::showReport(ReportLayout& layout, QWidget* parent)
{
    PreviewWindow window(parent);
    window.followLayout(layout);
    window.setWindowState(Qt::WindowMaximized);
    yt::app::Launcher::exec(window);
}

void PreviewWindow::showReport(PreparedReport report, QWidget* parent)
{
    PreviewWindow window(parent);
    window.setReport(std::move(report));
    window.setWindowState(Qt::WindowMaximized);
    yt::app::Launcher::exec(window);
}

// Shows a ReportError and goes on as if the step had returned. Other exceptions pass through;
// continueLayout catches those that come up during layout.
void PreviewWindow::run(const std::function<void()>& step)
{
    try {
        step();
    } catch (const ReportError& e) {
        m_showError(e.message());
    }
}

// The way of every save and export: complete the report, ask for a file and type, then write it.
// An empty report or a cancelled dialog ends it without a message.
void PreviewWindow::exportWith(const QString& description)
{
    waitForAllPages();
    if (m_report.isEmpty())
        return;
    const QStringList entries = m_types.entries();
    const int preselected = m_types.preselect(description);
    // Entries are numbered from 1 but stored from 0, so preselected entry 1 is entries[0].
    const auto choice = m_saveDialog(entries, entries[preselected - 1]);
    if (!choice || choice->file.isEmpty())
        return;
    // The format follows the filter chosen in the dialog, not the description passed in, and the
    // file name is settled for that entry.
    const int entry = m_types.entryOf(choice->nameFilter);
    const QString file = m_types.targetFile(entry, choice->file);
    run([&] {
        // An entry without an export filter is the program's own report format, written by
        // PreparedReport itself.
        if (const auto filter = m_types.filterOf(entry)) {
            filter->write(m_report, file);
            m_view->setReport(&m_report); // shows the report again
        } else {
            m_report.save(file);
        }
    });
}

void PreviewWindow::saveReport()
{
    // Uses the same dialog as the exports, with the program's own format preselected.
    exportWith(SaveTypeList::preparedReportEntry());
}

void PreviewWindow::openReport()
{
    const QString file = m_openDialog(SaveTypeList::preparedReportEntry());
    if (file.isEmpty())
        return;
    // load returns before setReport starts, so a file that cannot be read leaves the present
    // report, and any layout still running, untouched.
    run([&] { setReport(PreparedReport::load(file)); });
}

void PreviewWindow::printReport()
{
    // Printing needs the total page count and the last pages, so the layout is completed before
    // the print dialog opens.
    waitForAllPages();
    run([&] { PrintService::printWithDialog(m_report, this); });
}

// Searching the same text again hands the last hit to findText, so the search can go on from
// there. Another text starts without a hit, and so does a repeat after nothing was found. The last
// text is offered again as the default.
void PreviewWindow::searchText()
{
    waitForAllPages();
    if (m_report.isEmpty())
        return;
    const auto text = m_textAsker(m_searchText);
    if (!text || text->isEmpty())
        return;
    if (*text != m_searchText)
        m_lastHit.reset();
    m_searchText = *text;
    m_lastHit = findText(m_report, m_searchText, m_lastHit);
    if (!m_lastHit)
        m_showError(QStringLiteral("Aranan metin bulunamadı."));
    // Also called without a hit, which removes the old mark from the page.
    m_view->showHit(m_lastHit);
}

} // namespace yt::report
