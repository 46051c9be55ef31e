// Builds the passage list grouped by company over 10,000 rows and renders its preview pages; then the
// daily list, whose company column grows where a name needs two lines (one row in ten).
// Prints figures; asserts nothing about time.
#include "platform/report/exportfilters.h"
#include "platform/report/pagepainter.h"
#include "platform/report/printsink.h"
#include "platform/report/reportengine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

using namespace yt::report;

namespace
{

// Returns the time since the previous call and starts the next span, so anything placed between
// two calls is counted in the second one's figure.
double milliseconds(QElapsedTimer& timer)
{
    const double ms = timer.nsecsElapsed() / 1e6;
    timer.restart();
    return ms;
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // The highest resident size of the process so far, which Linux gives in KiB. It never falls,
    // so read at the end it covers all stages together.
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before QApplication is constructed, which is when Qt picks its platform
    // plugin. A value already in the environment wins.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int companies = 25;

    MemoryDataSource koop({"UNVANI", "LOGO"},
                          {{QStringLiteral("Çağlayan İşletme Yemekhanesi A.Ş."), QVariant()}});
    MemoryDataSource passages({"TARIH", "GELISSAAT", "ILGILIKISIAD", "SIRKETI", "DEPARTMAN", "BOLUMADI",
                               "GRUBU", "BANKAAD", "FIYAT", "YUKLENEN", "HARCANAN", "KALAN"});
    // Integer division puts equal companies next to each other, as a list grouped by company
    // needs: with 10,000 rows, 0 to 399 are "Şirket 0", 400 to 799 "Şirket 1", up to "Şirket 24".
    // With no rows the loop is skipped and nothing is divided by zero.
    for (int i = 0; i < rows; ++i)
        passages.addRow({QDate(2024, 3, 1).addDays(i % 30), QTime(12, 0).addSecs(i % 3600),
                         QStringLiteral("Personel Adı Soyadı %1").arg(i),
                         QStringLiteral("Şirket %1").arg(i * companies / rows),
                         QStringLiteral("Üretim Departmanı"), QStringLiteral("Döküm Bölümü"),
                         QStringLiteral("Vardiya Ş"), QStringLiteral("Öğle Yemeği"), 12.5 + i % 7, 500.0,
                         250.0, 250.0});
    // The registry is given addresses, so the data sources have to stay alive until the last
    // prepare().
    SourceRegistry sources;
    sources.add("dm.IBKOOP", &koop);
    sources.add("qsorgu", &passages);

    QElapsedTimer timer;
    timer.start();
    const ReportTemplate list =
        ReportTemplate::fromFile(QStringLiteral(YT_REPORTS_DIR "/passage/raporgecis_sirket.rapor"));
    const double loadMs = milliseconds(timer);
    const PreparedReport report = ReportEngine(list, sources).prepare();
    const double prepareMs = milliseconds(timer);
    // Sums the image widths of all three render passes, so that the painted pages are used; the
    // exit code depends on it.
    qint64 pixels = 0;
    for (const PreparedPage& page : report.pages)
        pixels += PagePainter::toImage(page, 96).width(); // what the preview paints at 100 %
    const double renderMs = milliseconds(timer);

    QTemporaryDir dir;
    // The three outputs start from the pages already prepared, so their figures hold no layout
    // time.
    XlsExportFilter().write(report, dir.filePath("liste.xls"));
    const double xlsMs = milliseconds(timer);
    PdfFolderSink::writePdf(report, dir.filePath("liste.pdf"));
    const double pdfMs = milliseconds(timer);
    report.save(dir.filePath("liste.frp"));
    const double frpMs = milliseconds(timer);

    MemoryDataSource daily(passages.fieldNames());
    // Puts the cursor back at the first row, wherever the earlier prepare() left it.
    passages.first();
    for (int i = 0; passages.atEnd() == false; ++i, passages.next()) {
        QVariantList row;
        for (const QString& field : passages.fieldNames())
            row << passages.value(field);
        // Index 3 is SIRKETI in the field list above. Rows 0, 10, 20 and so on get the long name,
        // 1,000 of 10,000.
        if (i % 10 == 0)
            row[3] = QStringLiteral("Kuzey Anadolu Gıda Tekstil İnşaat Sanayi Limited Şirketi %1").arg(i);
        daily.addRow(row);
    }
    sources.add("qsorgu", &daily);
    const ReportTemplate dailyList =
        ReportTemplate::fromFile(QStringLiteral(YT_REPORTS_DIR "/passage/raporgecis_gunluk.rapor"));
    // Drops the time spent copying the rows and loading the template, so the next figure is layout
    // alone.
    timer.restart();
    const PreparedReport dailyReport = ReportEngine(dailyList, sources).prepare();
    const double dailyPrepareMs = milliseconds(timer);
    for (const PreparedPage& page : dailyReport.pages)
        pixels += PagePainter::toImage(page, 96).width();
    const double dailyRenderMs = milliseconds(timer);
    ReportTemplate fixedList = dailyList; // the same list with a column that keeps its height
    // The result is dereferenced directly, so the template must contain an object named dSirket.
    // Data and pages are otherwise handled as in the run before, which makes the difference
    // between the two the cost of the growing column.
    fixedList.findObject(QStringLiteral("dSirket"))->grow = false;
    fixedList.findObject(QStringLiteral("dSirket"))->wordWrap = false;
    const PreparedReport fixedReport = ReportEngine(fixedList, sources).prepare();
    const double fixedPrepareMs = milliseconds(timer);
    for (const PreparedPage& page : fixedReport.pages)
        pixels += PagePainter::toImage(page, 96).width();
    const double fixedRenderMs = milliseconds(timer);

    std::printf("report bench: %d rows, %d groups, %d pages\n", rows, companies, report.pageCount());
    std::printf("  template load        %8.1f ms\n", loadMs);
    std::printf("  prepare (layout)     %8.1f ms\n", prepareMs);
    // A report without pages prints 0.00 a page instead of dividing by zero.
    std::printf("  render preview pages %8.1f ms  (%.2f ms a page, 96 dpi)\n", renderMs,
                report.pageCount() ? renderMs / report.pageCount() : 0.0);
    std::printf("  prepare + render     %8.1f ms\n", prepareMs + renderMs);
    std::printf("  export .xls          %8.1f ms\n", xlsMs);
    std::printf("  print to PDF         %8.1f ms\n", pdfMs);
    std::printf("  save .frp            %8.1f ms\n", frpMs);
    std::printf("daily list, growing company names: %d rows, %d pages\n", rows, dailyReport.pageCount());
    std::printf("  prepare (layout)     %8.1f ms\n", dailyPrepareMs);
    std::printf("  render preview pages %8.1f ms  (%.2f ms a page, 96 dpi)\n", dailyRenderMs,
                dailyReport.pageCount() ? dailyRenderMs / dailyReport.pageCount() : 0.0);
    std::printf("  the same, names cut  %8.1f ms layout, %.1f ms render, %d pages\n", fixedPrepareMs,
                fixedRenderMs, fixedReport.pageCount());
    std::printf("  peak memory          %8ld KiB\n", peakKilobytes());
    // Fails the run when no page was painted in any pass; the times have no influence.
    return pixels > 0 ? 0 : 1;
}
