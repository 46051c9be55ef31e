// Direct prints: the installed sink, the workstation's PDF folder, the default printer.
#include "reportfixture.h"

#include "platform/report/printservice.h"
#include "platform/report/reporterror.h"
#include "platform/sys/workstationsettings.h"

#include <QDir>
#include <QImage>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace yt::report;

namespace
{

// The amount 150.0 is set in memo3 before preparing; installedSinkWins expects it on the page as
// "150,00".
PreparedReport ticket()
{
    ReportFixture f;
    ReportTemplate t = ReportTemplate::fromFile(ReportFixture::reportsDir() + "/passage/yemekfisi.rapor");
    t.setMemoValue("memo3", 150.0);
    return f.prepare(t);
}

// Saves the folder to the workstation settings, where the print service picks it up. An empty text
// switches the folder off. A failed save leaves only this helper, and the calling test goes on.
void setPrintFolder(const QString& folder)
{
    yt::sys::WorkstationSettings settings;
    settings.setText(yt::sys::WorkstationSettings::Item::DirectPrintFolder, folder);
    QVERIFY(settings.save());
}

} // namespace

class TestReportPrinting : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after every test, even a failed one, so no folder carries over.
    // noPrinterInstalled needs that: with a folder set, its first print would succeed.
    void cleanup() { setPrintFolder(QString()); }
    void installedSinkWins();
    void pdfFolderFromSettings();
    void pdfFolderMissing();
    void leftoversOfAKilledPrint();
    void noPrinterInstalled();
};

void TestReportPrinting::installedSinkWins()
{
    QTemporaryDir dir;
    // The folder is set although nothing may arrive there: the sink has to win over it, and the
    // empty folder at the end proves that.
    setPrintFolder(dir.path());
    RecordingPrintSink sink;
    {
        ScopedPrintSink scoped(sink);
        PrintService::printDirect(ticket());
    }
    QCOMPARE(int(sink.prints().size()), 1);
    QCOMPARE(RecordingPrintSink::memoText(sink.prints()[0], "memo3"), QStringLiteral("150,00"));
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TestReportPrinting::pdfFolderFromSettings()
{
    QTemporaryDir dir;
    setPrintFolder(dir.path());
    PrintService::printDirect(ticket());
    // Printed twice in quick succession: the second ticket must get its own name and not replace
    // the first.
    PrintService::printDirect(ticket());
    const QStringList pdfs = QDir(dir.path()).entryList({"*.pdf"}, QDir::Files);
    QCOMPARE(pdfs.size(), 2);
    // Hidden files are listed because the temporary ones begin with a dot.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no temporary files left

    // One page of 80 x 110 mm: at 25.4 dpi a pixel is a millimetre.
    QProcess pdftoppm;
    pdftoppm.start("pdftoppm", {"-r", "25.4", "-png", dir.filePath(pdfs[0]), dir.filePath("fis")});
    QVERIFY(pdftoppm.waitForFinished(30000));
    QCOMPARE(pdftoppm.exitCode(), 0);
    const QStringList pages = QDir(dir.path()).entryList({"fis*.png"}, QDir::Files);
    QCOMPARE(pages.size(), 1);
    const QImage page(dir.filePath(pages[0]));
    // One pixel either way is left for rounding the page size.
    QVERIFY(qAbs(page.width() - 80) <= 1);
    QVERIFY(qAbs(page.height() - 110) <= 1);
}

void TestReportPrinting::pdfFolderMissing()
{
    QTemporaryDir dir;
    // The folder is never created. The print must fail with a message and neither create it nor
    // turn to a printer.
    setPrintFolder(dir.filePath("yok"));
    try {
        PrintService::printDirect(ticket());
        QFAIL("the print reported success");
    } catch (const ReportError& e) {
        QVERIFY2(e.message().contains("Klasör bulunamadı"), qPrintable(e.message()));
    }
}

void TestReportPrinting::leftoversOfAKilledPrint()
{
    // A program killed while it wrote tickets leaves empty temporary files; the next start removes them
    // and nothing else.
    QTemporaryDir dir;
    setPrintFolder(dir.path());
    // What marks a leftover is a leading dot, ".pdf." and eight lower-case hex digits before
    // ".part".
    const QStringList leftovers{".Yemek Fişi-20240605-120000-123.pdf.0a1b2c3d.part",
                                ".Yemek Fişi-20240605-120001-456.pdf.ffffffff.part"};
    // Each of these misses part of that pattern: a finished PDF, a name without the dot, one
    // without ".pdf." and digits, and one with upper-case digits.
    const QStringList kept{"Yemek Fişi-20240605-115959-001.pdf", "notlar.part", ".gizli.part",
                           ".rapor.pdf.0A1B2C3D.part"};
    for (const QString& name : leftovers + kept) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    PrintService::removeLeftoverPrints();
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    // Both lists are sorted so that the order of the directory listing does not matter.
    left.sort();
    QStringList expected = kept;
    expected.sort();
    QCOMPARE(left, expected);
}

void TestReportPrinting::noPrinterInstalled()
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("this machine has a printer; the test would print on it");
    try {
        PrintService::printDirect(ticket());
        QFAIL("the print reported success");
    } catch (const ReportError& e) {
        QCOMPARE(e.message(), DefaultPrinterSink::noPrinterMessage());
    }
    // Without a printer or a folder, the print with a dialog fails in the same way as the direct
    // one.
    QVERIFY_THROWS_EXCEPTION(ReportError, PrintService::printWithDialog(ticket(), nullptr));
    PrintService::printDirect(PreparedReport()); // nothing to print: no error either

    // With a PDF folder the preview's print goes there as well.
    QTemporaryDir dir;
    setPrintFolder(dir.path());
    QVERIFY(PrintService::printWithDialog(ticket(), nullptr));
    QCOMPARE(QDir(dir.path()).entryList({"*.pdf"}, QDir::Files).size(), 1);
}

QTEST_MAIN(TestReportPrinting)
#include "tst_reportprinting.moc"
