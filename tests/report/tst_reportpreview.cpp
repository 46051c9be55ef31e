// The preview's bar: its commands, the save dialog's file types and preselection, save and reopen.
#include "reportfixture.h"

#include "platform/report/exportfilters.h"
#include "platform/report/pageview.h"
#include "platform/report/previewwindow.h"
#include "platform/report/printsink.h"
#include "platform/report/reportengine.h"
#include "platform/report/savetypelist.h"
#include "platform/report/textsearch.h"
#include "platform/ui/barlayout.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"

#include "platform/app/launcher.h"

#include <QAction>
#include <QFileDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using namespace yt::report;

namespace
{

// Leaves out the filters whose description starts with "HTML" and keeps the order of the others,
// so the later entries move up: BMP goes from entry 6 to entry 5.
ExportFilterList withoutHtml()
{
    ExportFilterList out;
    for (const auto& filter : standardExportFilters())
        if (!filter->description().startsWith("HTML"))
            out.push_back(filter);
    return out;
}

// Prepares a passage list with three groups of 30, 20 and 5 rows, 55 in all. Search rows such as
// "Kişi 55" rest on that total, so changing the group sizes changes their hit counts. Each call
// prepares the report anew.
PreparedReport sampleReport()
{
    ReportFixture f;
    f.addGroupedPassages({30, 20, 5});
    return f.prepare(
        ReportTemplate::fromFile(ReportFixture::reportsDir() + "/passage/raporgecis_sirket.rapor"));
}

// Reads at most n bytes. A file that cannot be opened gives an empty array, so a comparison with
// expected leading bytes fails in the test instead of needing a check here.
QByteArray head(const QString& path, int n)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(n) : QByteArray();
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself: it
// supplies the rows for the slot of the same name without that ending, which then runs once per
// row.
class TestReportPreview : public QObject
{
    Q_OBJECT
private slots:
    void preselection_data();
    void preselection();
    void targetFile_data();
    void targetFile();
    void bar();
    void customisedBarKept();
    void exportCommands_data();
    void exportCommands();
    void realSaveDialog();
    void emptyPreviewIgnoresExports();
    void showsTheFirstPageWhileTheRestIsLaidOut_data();
    void showsTheFirstPageWhileTheRestIsLaidOut();
    void saveAndReopen();
    void search_data();
    void search();
};

// The entry column counts from 1, as the dialog's list does. Entry 1, the prepared report, is also
// the answer for a description that is not in the list.
void TestReportPreview::preselection_data()
{
    QTest::addColumn<bool>("html");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("entry");
    QTest::newRow("excel") << true << "Excel file OLE (*.xls)" << 2;
    QTest::newRow("html") << true << "HTML dosyasi (*.htm)" << 4;
    QTest::newRow("bmp") << true << "BMP file (*.bmp)" << 6;
    QTest::newRow("jpeg") << true << "JPEG file (*.jpg)" << 7;
    // Only the first letter's case differs from the Excel entry, and that is enough to fall back
    // to entry 1 instead of 2.
    QTest::newRow("only an exact match") << true << "excel file OLE (*.xls)" << 1;
    QTest::newRow("prepared report") << true << "Rapor dosyasi (*.frp)" << 1;
    QTest::newRow("no html filter") << false << "HTML dosyasi (*.htm)" << 1;
    QTest::newRow("no html filter, bmp moves up") << false << "BMP file (*.bmp)" << 5;
}

void TestReportPreview::preselection()
{
    QFETCH(bool, html);
    QFETCH(QString, description);
    QFETCH(int, entry);
    const SaveTypeList types(html ? standardExportFilters() : withoutHtml());
    QCOMPARE(types.entries().first(), QStringLiteral("Rapor dosyasi (*.frp)"));
    QCOMPARE(types.preselect(description), entry);
    // Entry 1 may be the fallback, where the description asked for stands nowhere in the list, so
    // the text is compared only above it. The list is indexed from 0, hence entry - 1.
    if (entry > 1)
        QCOMPARE(types.entries()[entry - 1], description);
}

// The chosen entry decides the extension and replaces a typed one. The prepared report is the
// exception: it keeps a typed extension and gets .frp only when there is none.
void TestReportPreview::targetFile_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("txt chosen for excel") << 2 << "/tmp/liste.txt"
                                          << "/tmp/liste.xls";
    QTest::newRow("no extension") << 2 << "/tmp/liste"
                                  << "/tmp/liste.xls";
    // The dot belongs to the folder. Cutting the whole path at its last dot would give /tmp/a.bmp
    // and lose the file name.
    QTest::newRow("dotted folder") << 6 << "/tmp/a.b/rapor"
                                   << "/tmp/a.b/rapor.bmp";
    // The extension already fits the type but is still written in the filter's own lower case,
    // which matters where file names are case-sensitive.
    QTest::newRow("upper-case extension") << 4 << "/tmp/rapor.HTM"
                                          << "/tmp/rapor.htm";
    QTest::newRow("prepared report keeps its name") << 1 << "/tmp/rapor.dat"
                                                    << "/tmp/rapor.dat";
    QTest::newRow("prepared report without extension") << 1 << "/tmp/rapor"
                                                       << "/tmp/rapor.frp";
}

// The paths are only compared as strings; the test creates none of them.
void TestReportPreview::targetFile()
{
    QFETCH(int, entry);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QCOMPARE(SaveTypeList(standardExportFilters()).targetFile(entry, chosen), written);
}

void TestReportPreview::bar()
{
    PreviewWindow window;
    const auto* bar = window.findChild<QToolBar*>(QString::fromLatin1(PreviewWindow::kBarId));
    QVERIFY(bar);
    QStringList captions;
    // The order of the captions is the order on the bar. A separator is an action with an empty
    // text in Qt, so one added to the default bar would show up in the list too.
    for (const QAction* action : bar->actions()) {
        captions << action->text();
        QCOMPARE(action->toolTip(), action->text());
    }
    QCOMPARE(captions, (QStringList{"200%", "Raporu Kaydet", "Raporu Yazdır", "Rapor Arama", "Excel'e Aktar",
                                    "Bmp'ye Aktar", "Jpeg'e Aktar", "Html'e Aktar", "Raporu Kapat"}));
    // These four are registered although the default bar does not show them. A customised layout
    // can still name them, as customisedBarKept does with dosyaac.
    for (const char* id : {"dosyaac", "excel2", "txt", "newbutton"})
        QVERIFY(window.commands().contains(id));
    QStringList offBar;
    for (const char* id : {"dosyaac", "excel2", "txt", "newbutton"})
        offBar << window.commands().caption(id);
    QCOMPARE(offBar, (QStringList{"Dosya Aç", "Excel' Aktar", "Txt'ye Aktar", "New Button"}));

    // A report is loaded first because an empty preview skips the save dialog anyway; without it,
    // the check that nobody was asked would prove nothing about these commands.
    window.setReport(sampleReport());
    bool asked = false;
    // The empty result stands for a dialog that was cancelled.
    window.setSaveDialog([&](const QStringList&, const QString&) {
        asked = true;
        return std::nullopt;
    });
    // A true result means that the command was accepted, not that it wrote something: these three
    // return true and never reach the save dialog.
    for (const char* id : {"excel2", "txt", "newbutton"})
        QVERIFY(window.commands().trigger(id));
    QVERIFY(!asked);
    QVERIFY(window.commands().trigger("zoom200"));
    QCOMPARE(window.pageView()->zoom(), 2.0);
}

// A command put on the bar through customisation stands there in the next preview too.
void TestReportPreview::customisedBarKept()
{
    QTemporaryDir dir;
    // The layouts go to an ini file in the temporary folder, so the test neither reads nor changes
    // the settings of the user who runs it.
    QSettings settings(dir.filePath("bars.ini"), QSettings::IniFormat);
    yt::ui::SettingsBarLayoutStore store(settings);
    // The store belongs to the class, not to one window, and is held as a pointer to a local
    // object here. It has to be set before the windows are built and taken back before the object
    // goes away.
    PreviewWindow::setBarStore(&store);
    {
        // The inner scope destroys this window before the second one is built, so the second can
        // have the layout only through the store.
        PreviewWindow first;
        yt::ui::BarLayout layout;
        layout.setItems(PreviewWindow::kBarId, {"dosyaac", "kapat"});
        yt::ui::BarManager* bars = first.findChild<yt::ui::BarManager*>();
        QVERIFY(bars);
        bars->applyLayout(layout);
    }
    PreviewWindow second;
    // Taken back before the comparison, because a failing QCOMPARE returns at once and would leave
    // later tests with a pointer to a destroyed store. It also shows that the window has read its
    // layout by the end of its constructor.
    PreviewWindow::setBarStore(nullptr);
    QStringList captions;
    for (const QAction* action : second.findChild<QToolBar*>(PreviewWindow::kBarId)->actions())
        captions << action->text();
    QCOMPARE(captions, (QStringList{"Dosya Aç", "Raporu Kapat"}));
}

// Each row follows one command from the dialog to the disk: the type offered, the type and name
// the user gives, the file that results, and bytes that tell its real format apart from its
// extension.
void TestReportPreview::exportCommands_data()
{
    QTest::addColumn<bool>("html");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("choose"); // entry chosen in the dialog; empty keeps the preselected one
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("preselected");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("magic");
    // The name is typed with .txt, but the Excel type is kept, so the file becomes liste.xls.
    QTest::newRow("excel") << true << "excel"
                           << ""
                           << "liste.txt"
                           << "Excel file OLE (*.xls)"
                           << "liste.xls" << QByteArray("\xD0\xCF\x11\xE0", 4);
    QTest::newRow("bmp") << true << "bmp"
                         << ""
                         << "liste"
                         << "BMP file (*.bmp)"
                         << "liste.bmp" << QByteArray("BM");
    QTest::newRow("jpeg") << true << "jpeg"
                          << ""
                          << "liste"
                          << "JPEG file (*.jpg)"
                          << "liste.jpg" << QByteArray("\xFF\xD8", 2);
    QTest::newRow("html") << true << "html"
                          << ""
                          << "liste.htm"
                          << "HTML dosyasi (*.htm)"
                          << "liste.htm" << QByteArray("<!DOCTYPE html>");
    // The type picked in the dialog beats both the command and the typed .xls. The expected bytes
    // hold one byte for each Turkish letter, where UTF-8 would take two, so the match also proves
    // the encoding.
    QTest::newRow("another type chosen") << true << "excel"
                                         << "CSV file (*.csv)"
                                         << "liste.xls"
                                         << "Excel file OLE (*.xls)"
                                         << "liste.csv"
                                         << QByteArray("\xDE\xDD"
                                                       "RKET"); // code page 1254
    // With no HTML filter to preselect, the command falls back to entry 1 and the result is an
    // ordinary prepared report.
    QTest::newRow("no html filter") << false << "html"
                                    << ""
                                    << "liste"
                                    << "Rapor dosyasi (*.frp)"
                                    << "liste.frp" << QByteArray("YTRP");
    QTest::newRow("save command") << true << "kaydet"
                                  << ""
                                  << "kayit.frp"
                                  << "Rapor dosyasi (*.frp)"
                                  << "kayit.frp" << QByteArray("YTRP");
}

void TestReportPreview::exportCommands()
{
    QFETCH(bool, html);
    QFETCH(QString, command);
    QFETCH(QString, choose);
    QFETCH(QString, typed);
    QFETCH(QString, preselected);
    QFETCH(QString, written);
    QFETCH(QByteArray, magic);
    QTemporaryDir dir;
    PreviewWindow window(nullptr, html ? standardExportFilters() : withoutHtml());
    window.setReport(sampleReport());
    QString offered;
    QStringList entries;
    // Stands in for the save dialog: it records what the window offers and answers with the typed
    // name in the temporary folder, plus the row's type or, if that is empty, the preselected one.
    window.setSaveDialog([&](const QStringList& list, const QString& selected) {
        entries = list;
        offered = selected;
        return PreviewWindow::SaveChoice{dir.filePath(typed), choose.isEmpty() ? selected : choose};
    });
    QString error;
    // Keeps the message so that a failed export is reported with its reason by the comparison
    // below.
    window.setErrorShower([&](const QString& message) { error = message; });
    // The checks follow without waiting, so the command has to finish writing the file before it
    // returns.
    QVERIFY(window.commands().trigger(command));
    QCOMPARE(error, QString());
    QCOMPARE(offered, preselected);
    QCOMPARE(entries.first(), SaveTypeList::preparedReportEntry());
    QVERIFY2(QFile::exists(dir.filePath(written)), qPrintable(written));
    // The signature formats need only their first bytes. In the CSV file the expected text stands
    // somewhere after the start, so a larger piece is read and searched; the text must lie within
    // these 64 KiB.
    const QByteArray bytes = head(dir.filePath(written), 64 * 1024);
    QVERIFY(written.endsWith(".csv") ? bytes.contains(magic) : bytes.startsWith(magic));
}

// The program's own save dialog: the entries, the preselected one, and the one the user picks instead.
void TestReportPreview::realSaveDialog()
{
    QTemporaryDir dir;
    PreviewWindow window;
    window.setReport(sampleReport());
    QStringList filters;
    QString preselected;
    yt::app::ScopedOpenHook hook([&](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        // A failure here leaves only the hook, not the test. The lists then stay empty and the
        // comparisons after the command fail as well.
        QVERIFY(files);
        filters = files->nameFilters();
        preselected = files->selectedNameFilter();
        // The picked type contradicts both the command, which is Excel, and the typed .txt. Only
        // liste.htm may result, which shows that the dialog's final filter is the one used.
        files->selectNameFilter("HTML dosyasi (*.htm)");
        files->selectFile(dir.filePath("liste.txt"));
        dialog.accept(); // QFileDialog::accept through the public QDialog interface
    });
    QVERIFY(window.commands().trigger("excel"));
    QCOMPARE(filters, SaveTypeList(standardExportFilters()).entries());
    QCOMPARE(preselected, QStringLiteral("Excel file OLE (*.xls)"));
    QVERIFY(QFile::exists(dir.filePath("liste.htm")));
    QVERIFY(!QFile::exists(dir.filePath("liste.xls")));
}

void TestReportPreview::emptyPreviewIgnoresExports()
{
    PreviewWindow window;
    // The report is set but has no pages, which is a different case from a window that never got
    // one.
    window.setReport(PreparedReport());
    int asked = 0;
    window.setSaveDialog([&](const QStringList&, const QString&) {
        ++asked;
        return std::nullopt;
    });
    // The commands still count as handled and return true; they only stop before the dialog.
    for (const char* id : {"excel", "bmp", "jpeg", "html"})
        QVERIFY(window.commands().trigger(id));
    QCOMPARE(asked, 0);
}

void TestReportPreview::showsTheFirstPageWhileTheRestIsLaidOut_data()
{
    QTest::addColumn<QString>("pageFooter");
    // An empty footer keeps the text that the template brings along.
    QTest::newRow("page number") << "";
    // The total is unknown until the last page is laid out, so the first page is shown before this
    // text can be final and has to be completed later.
    QTest::newRow("page number of the count") << "Sayfa : [PAGE#] / [TOTALPAGES#]";
}

void TestReportPreview::showsTheFirstPageWhileTheRestIsLaidOut()
{
    QFETCH(QString, pageFooter);
    ReportFixture f;
    f.addGroupedPassages({30, 20, 5});
    ReportTemplate list =
        ReportTemplate::fromFile(ReportFixture::reportsDir() + "/passage/raporgecis_sirket.rapor");
    if (!pageFooter.isEmpty())
        list.setMemoText("pfSayfa", pageFooter);
    const PreparedReport whole = f.prepare(list);
    // With a single page, laying out one page would finish the report and nothing would be left to
    // follow.
    QVERIFY(whole.pageCount() > 1);
    if (!pageFooter.isEmpty()) // the first page, shown before the count was known, shows it in the end
        QCOMPARE(ReportFixture::textsOf(whole, "pfSayfa").first(),
                 QStringLiteral("Sayfa : 1 / %1").arg(whole.pageCount()));

    // The first pass lets the layout finish on its own; the second forces it to the end through a
    // save. Both must arrive at the same bytes as the report prepared in one go.
    for (const bool exportAtOnce : {false, true}) {
        // Takes a fixed time instead of the clock, because the results are compared byte for byte.
        ReportLayout layout(list, f.sources, ReportFixture::fixedNow());
        layout.layOut(1);
        // Declared after the layout it follows, so it is destroyed first and does not outlive it.
        PreviewWindow window;
        window.followLayout(layout);
        QCOMPARE(window.report().pageCount(), 1);
        // Nothing has run the event loop since followLayout, so the remaining pages must still be
        // pending here.
        QVERIFY(window.isLayingOut());
        if (exportAtOnce) { // an export before the layout is done writes every page
            QTemporaryDir dir;
            window.setSaveDialog([&](const QStringList&, const QString& selected) {
                return PreviewWindow::SaveChoice{dir.filePath("gecis"), selected};
            });
            QVERIFY(window.commands().trigger("kaydet"));
            QCOMPARE(PreparedReport::load(dir.filePath("gecis.frp")).toBytes(), whole.toBytes());
        } else { // the rest comes while the window is open
            // Runs the event loop while it waits, which lets the window take in the remaining
            // pages; a plain check would see the unfinished state.
            QTRY_VERIFY(!window.isLayingOut());
        }
        QCOMPARE(window.report().toBytes(), whole.toBytes());
    }
}

void TestReportPreview::saveAndReopen()
{
    QTemporaryDir dir;
    const PreparedReport report = sampleReport();
    {
        PreviewWindow window;
        window.setReport(report);
        // The name has no extension and entry 1 is preselected, so the file is gecis.frp, the name
        // opened below.
        window.setSaveDialog([&](const QStringList&, const QString& selected) {
            return PreviewWindow::SaveChoice{dir.filePath("gecis"), selected};
        });
        QVERIFY(window.commands().trigger("kaydet"));
    }
    PreviewWindow reopened;
    QString asked;
    reopened.setOpenDialog([&](const QString& nameFilter) {
        asked = nameFilter;
        return dir.filePath("gecis.frp");
    });
    QVERIFY(reopened.commands().trigger("dosyaac"));
    QCOMPARE(asked, QStringLiteral("Rapor dosyasi (*.frp)"));
    QCOMPARE(reopened.report().pageCount(), report.pageCount());
    QCOMPARE(reopened.report().toBytes(), report.toBytes());
    // Equal bytes cannot reveal something that is never written to them, so the texts on the pages
    // are compared as well.
    for (int p = 0; p < report.pageCount(); ++p)
        QCOMPARE(RecordingPrintSink::texts(reopened.report().pages[size_t(p)]),
                 RecordingPrintSink::texts(report.pages[size_t(p)]));

    QString error;
    reopened.setErrorShower([&](const QString& message) { error = message; });
    // Nothing creates this file, so the second open fails: the message has to name it, and the
    // report already loaded must not be cleared.
    reopened.setOpenDialog([&](const QString&) { return dir.filePath("yok.frp"); });
    QVERIFY(reopened.commands().trigger("dosyaac"));
    QVERIFY(error.contains("yok.frp"));
    QCOMPARE(reopened.report().pageCount(), report.pageCount()); // the shown report stays
}

void TestReportPreview::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("hits");
    QTest::newRow("one name") << "Kişi 55" << 1;
    // The lower-case k finds "Kişi", so case does not matter, and a hit may be the beginning of a
    // longer number.
    QTest::newRow("prefix of several") << "kişi 1" << 11; // 1, 10-19
    // The footer appears once per page, so the expected count is taken from the page count and
    // does not depend on how many rows fit on a page.
    QTest::newRow("on every page") << "Sayfa :" << sampleReport().pageCount();
    QTest::newRow("absent") << "Yok Böyle" << 0;
}

void TestReportPreview::search()
{
    QFETCH(QString, text);
    QFETCH(int, hits);
    const PreparedReport report = sampleReport();
    int found = 0;
    std::optional<TextHit> hit;
    // The search starts from an empty hit and gets its last hit back each time to go on behind it.
    // If it did not move on, this loop would never end.
    while ((hit = findText(report, text, hit)))
        ++found;
    QCOMPARE(found, hits);

    PreviewWindow window;
    window.setReport(report);
    window.setTextAsker([&](const QString&) { return std::optional<QString>(text); });
    QString error;
    window.setErrorShower([&](const QString& message) { error = message; });
    QVERIFY(window.commands().trigger("arama"));
    // The command reports an error only when the text is absent; a search with hits stays silent.
    QCOMPARE(error.isEmpty(), hits > 0);
}

// The windows need a full GUI application. The moc file is included below because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_MAIN(TestReportPreview)
#include "tst_reportpreview.moc"
