#pragma once

#include "platform/report/exportfilter.h"
#include "platform/report/preparedreport.h"
#include "platform/report/savetypelist.h"
#include "platform/report/textsearch.h"

#include "platform/app/modalwindow.h"

#include <QTimer>

#include <functional>
#include <optional>

namespace yt::ui
{
class BarLayoutStore;
class CommandRegistry;
class BarManager;
} // namespace yt::ui

namespace yt::report
{

class PageView;
class ReportLayout;

// The report preview: the pages of a prepared report under the program's bar ("200%", "Raporu Kaydet",
// "Raporu Yazdır", "Rapor Arama", the four one-click exports and "Raporu Kapat"); "Dosya Aç",
// "Excel' Aktar", "Txt'ye Aktar" and "New Button" are commands on no bar (the last three do nothing).
class PreviewWindow : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    // What the save dialog returns: the chosen file and the chosen entry's text.
    struct SaveChoice {
        QString file;
        QString nameFilter;
    };
    using SaveDialog =
        std::function<std::optional<SaveChoice>(const QStringList& entries, const QString& selected)>;
    using OpenDialog = std::function<QString(const QString& nameFilter)>;
    using TextAsker = std::function<std::optional<QString>(const QString& previous)>;
    using ErrorShower = std::function<void(const QString& message)>;

    explicit PreviewWindow(QWidget* parent = nullptr, ExportFilterList filters = standardExportFilters());
    ~PreviewWindow() override;

    void setReport(PreparedReport report);
    // Shows the pages `layout` has completed and lays out the rest while the window is open, a few
    // pages at a time between the user's events. `layout` must outlive the window (or the next report).
    void followLayout(ReportLayout& layout);
    // The pages shown so far: all of them once the layout has finished.
    const PreparedReport& report() const { return m_report; }
    bool isLayingOut() const { return m_layout != nullptr; }
    // Lays out the rest at once; printing, the exports, saving and the search need every page.
    void waitForAllPages();

    // Shows the report maximised and modal (the report windows' "show in the preview"), through the
    // program's launcher.
    static void showReport(PreparedReport report, QWidget* parent = nullptr);
    // The same for a report being laid out: the window opens on its first page.
    static void showReport(ReportLayout& layout, QWidget* parent = nullptr);

    yt::ui::CommandRegistry& commands() const { return *m_commands; }
    PageView* pageView() const { return m_view; }

    // Dialogs the commands ask; tests replace them.
    void setSaveDialog(SaveDialog dialog) { m_saveDialog = std::move(dialog); }
    void setOpenDialog(OpenDialog dialog) { m_openDialog = std::move(dialog); }
    void setTextAsker(TextAsker asker) { m_textAsker = std::move(asker); }
    void setErrorShower(ErrorShower shower) { m_showError = std::move(shower); }

    // The commands, as the bar runs them.
    void exportWith(const QString& description);
    void saveReport();
    void openReport();
    void printReport();
    void searchText();

    // Where the preview's customised bar is kept (per workstation); the program sets it once, before the
    // first preview opens. Not owned.
    static void setBarStore(yt::ui::BarLayoutStore* store);

    static constexpr auto kBarId = "rapor";

private:
    void addCommands();
    void run(const std::function<void()>& step);
    void continueLayout(const std::function<void()>& step);
    void layOutMore();
    void takePages();

    PreparedReport m_report;
    ReportLayout* m_layout = nullptr;
    QTimer* m_layoutTimer;
    SaveTypeList m_types;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    PageView* m_view;
    QString m_searchText;
    std::optional<TextHit> m_lastHit;
    SaveDialog m_saveDialog;
    OpenDialog m_openDialog;
    TextAsker m_textAsker;
    ErrorShower m_showError;
};

} // namespace yt::report
