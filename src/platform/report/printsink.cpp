/*
 * Carries out direct prints: on the default printer, as a PDF file in a folder, or kept in memory
 * and searched by text or memo name. The two real outputs both leave the drawing to PagePainter
 * and differ in the paint device they prepare. A PDF is first drawn under a temporary name and
 * takes its final one on commit.
 */
#include "platform/report/printsink.h"

#include "platform/report/pagepainter.h"
#include "platform/report/reporterror.h"
#include "platform/report/safefile.h"
#include "platform/sys/clock.h"

#include <QDir>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace yt::report
{

QString DefaultPrinterSink::noPrinterMessage()
{
    return QStringLiteral("Bu bilgisayarda tanımlı bir yazıcı yok. Yazdırmak için önce bir yazıcı kurun.");
}

void DefaultPrinterSink::print(const PreparedReport& report)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw ReportError(noPrinterMessage());
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(report.title);
    PagePainter::paintAll(printer, report);
}

void PdfFolderSink::writePdf(const PreparedReport& report, const QString& path)
{
    SafeFileSet files;
    const QString temporary = files.temporaryFor(path);
    {
        QPdfWriter writer(temporary);
        writer.setResolution(300);
        writer.setTitle(report.title);
        writer.setCreator(QStringLiteral("Yemekhane"));
        PagePainter::paintAll(writer, report);
    }
    files.commit();
}

void PdfFolderSink::print(const PreparedReport& report)
{
    ensureWritableFolder(m_folder);
    QString base = report.title.isEmpty() ? QStringLiteral("rapor") : report.title;
    // Characters that file systems refuse become underscores, so the title "A/B: 1" gives the base
    // name "A_B_ 1".
    for (QChar bad : QStringLiteral("/\\:*?\"<>|"))
        base.replace(bad, u'_');
    const QString stamp = yt::sys::Clock::current().now().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString path = QDir(m_folder).filePath(QStringLiteral("%1-%2.pdf").arg(base, stamp));
    // The stamp goes down to the millisecond; two prints with the same title and stamp are told
    // apart by a number, the second ending in "-2.pdf".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(m_folder).filePath(QStringLiteral("%1-%2-%3.pdf").arg(base, stamp).arg(n));
    writePdf(report, path);
    // Set only after writePdf() has returned, so a print that throws leaves the name of the last
    // successful file.
    m_lastFile = path;
}

// Goes band by band in the order they were placed. Pictures are left out, but an empty text still
// takes its place in the list.
QStringList RecordingPrintSink::texts(const PreparedPage& page)
{
    QStringList out;
    for (const PreparedBand& band : page.bands)
        for (const PreparedItem& item : band.items)
            if (item.kind == PreparedItem::Kind::Text)
                out << item.text;
    return out;
}

// The first match in page, band and item order wins, without regard to case. A memo repeated for
// each record therefore gives the text of the first one.
QString RecordingPrintSink::memoText(const PreparedReport& report, const QString& memoName)
{
    for (const PreparedPage& page : report.pages)
        for (const PreparedBand& band : page.bands)
            for (const PreparedItem& item : band.items)
                if (item.objectName.compare(memoName, Qt::CaseInsensitive) == 0)
                    return item.text;
    return {};
}

} // namespace yt::report
