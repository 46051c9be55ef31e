// Every export read back by an independent reader; failures leave nothing behind.
#include "reportfixture.h"

#include "platform/report/exportfilters.h"
#include "platform/report/printsink.h"
#include "platform/report/reporterror.h"

#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <unistd.h>

using namespace yt::report;

namespace
{

// Two companies get rowsPerCompany passages each and one more passage follows, so the report holds
// 2 * rowsPerCompany + 1 data rows: 7 by default, 81 for 40 and 3001 for 1500. The counts expected
// by the tests rest on this sum.
PreparedReport sampleReport(int rowsPerCompany = 3)
{
    ReportFixture f;
    f.addGroupedPassages({rowsPerCompany, rowsPerCompany});
    // The name carries a semicolon, quotes and Turkish letters, which the text formats must escape
    // or encode. The price prints with both a thousands and a decimal mark, "1.234,50", and is
    // exact as a double, so it can be compared with ==.
    f.addPassage(QStringLiteral("Şirket B"), QStringLiteral("İğdır; \"Öğün\" Çalışanı"), 1234.5);
    return f.prepare(
        ReportTemplate::fromFile(ReportFixture::reportsDir() + "/passage/raporgecis_sirket.rapor"));
}

QString decode1254(const QByteArray& bytes)
{
    // The encoding is asked for by name because QStringConverter has no enum value for it. Bytes
    // below 0x80 mean plain ASCII in this code page, so markup and letters can be decoded together
    // in one pass.
    QStringDecoder decoder("windows-1254");
    return decoder.decode(bytes);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array and no error, so callers have to check the
    // content they get.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A list whose first row has a company name over three lines: the note below the name moves down with
// it, the amount beside it stretches.
PreparedReport grownReport()
{
    ReportFixture f;
    f.addPassage(QStringLiteral("Kuzey Anadolu Gıda Tekstil İnşaat Sanayi ve Dış Ticaret Limited Şirketi"),
                 QStringLiteral("Ayşe"), 1234.5);
    f.addPassage(QStringLiteral("Şirket B"), QStringLiteral("Mehmet"), 7);
    // The name's box ends at 6, exactly where the note's box begins, and both start at the left
    // edge, so a growing name must push the note down. The amount covers the full band height of
    // 10 and has to follow the band when it gets taller.
    return f.prepareText(QStringLiteral(R"([report]
title = Büyüyen
page = A4
[band masterdata satir]
height = 10
dataset = qsorgu
[memo sirket]
rect = 0, 0, 40, 6
text = [qsorgu."SIRKETI"]
grow = true
[memo fiyat]
rect = 60, 0, 30, 10
text = [qsorgu."FIYAT"]
format = ,0.00
stretch = true
[memo not]
rect = 0, 6, 40, 4
text = [qsorgu."ILGILIKISIAD"]
)"));
}

// The cells of an exported table, row by row, as the file holds them.
QList<QStringList> tableOf(const QString& format, const QString& path)
{
    QList<QStringList> rows;
    if (format == "xls") {
        // Type 2 is xlrd's number cell. "%g" turns it into short text, so 7.0 becomes "7" and
        // 1234.5 stays "1234.5"; cells of other types pass through unchanged.
        QProcess reader;
        reader.start(ReportFixture::python(), {"-c", R"(
import json, sys, xlrd
sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
print(json.dumps([[("%g" % v) if t == 2 else v for t, v in
                   ((sheet.cell_type(r, c), sheet.cell_value(r, c)) for c in range(sheet.ncols))]
                  for r in range(sheet.nrows)]))
)",
                                               path});
        // The result of the wait is not checked here. A reader that fails prints no JSON, which
        // parses to an empty array, so the caller sees no rows and its comparison fails.
        reader.waitForFinished(30000);
        for (const QJsonValue& row : QJsonDocument::fromJson(reader.readAllStandardOutput()).array())
            rows << row.toVariant().toStringList();
    } else if (format == "htm") {
        // The page is read as XML, so it has to be well-formed. A cell is added to the last row,
        // which means a tr must come before the first td.
        QXmlStreamReader xml(readAll(path));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("tr"))
                rows << QStringList();
            if (xml.isStartElement() && xml.name() == QLatin1String("td"))
                rows.last() << xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    } else if (format == "csv") {
        // This plain split does not undo quoting, so it suits only texts without semicolons or
        // quotes, such as those of grownReport(). Quoted fields are covered by csv().
        for (const QString& line : decode1254(readAll(path)).split("\r\n", Qt::SkipEmptyParts))
            rows << line.split(u';');
    } else { // rtf: a paragraph per row, cells after tabs; this test's texts need no escapes but Turkish
        QString text = QString::fromLatin1(readAll(path));
        QByteArray plain;
        for (qsizetype i = 0; i < text.size(); ++i) {
            // An escape such as \'dd becomes the single byte 0xDD, which is "İ" in code page 1254.
            // Adding 3 here and 1 in the loop header steps over all four characters of the escape.
            if (text[i] == u'\\' && text.mid(i + 1, 1) == "'") {
                plain += char(text.mid(i + 2, 2).toInt(nullptr, 16));
                i += 3;
            } else {
                plain += text[i].toLatin1();
            }
        }
        // The line feed in the separator keeps "\pard" from being taken for "\par". Within a
        // paragraph, section() drops everything up to the first space after "\pard", which ends
        // the control words, and the remainder is cut into cells at "\tab ".
        for (const QString& para : decode1254(plain).split("\\par\n"))
            if (para.contains("\\pard"))
                rows << para.mid(para.indexOf("\\pard")).section(' ', 1).split("\\tab ");
    }
    // Blanks around a cell are layout of the format and not part of the text, so they are removed
    // before the formats are compared with the same expected rows.
    for (QStringList& row : rows)
        for (QString& cell : row)
            cell = cell.trimmed();
    return rows;
}

} // namespace

// Qt Test runs the private slots as tests, except that a slot named x_data fills the table of rows
// for test x. Each test that writes files makes its own temporary folder and its own reports, so
// no test depends on another having run.
class TestReportExports : public QObject
{
    Q_OBJECT
private slots:
    void filtersInEngineOrder();
    void excel();
    void csv();
    void rtf();
    void html();
    void images_data();
    void images();
    void pdf();
    void grownBand_data();
    void grownBand();
    void preparedReportRoundTrip();
    void failures_data();
    void failures();
};

void TestReportExports::filtersInEngineOrder()
{
    QStringList descriptions;
    for (const auto& filter : standardExportFilters())
        descriptions << filter->description();
    QStringList expected{"Excel file OLE (*.xls)", "RTF file (*.rtf)", "HTML dosyasi (*.htm)",
                         "CSV file (*.csv)",       "BMP file (*.bmp)", "JPEG file (*.jpg)"};
    // TIFF support comes from a plugin that may not be installed. The filter list has to leave the
    // format out then, and when it is present it comes last.
    if (QImageWriter::supportedImageFormats().contains("tiff")) // Qt's image-formats plugins
        expected << "TIFF file (*.tif)";
    QCOMPARE(descriptions, expected);
}

void TestReportExports::excel()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("liste.xls");
    XlsExportFilter().write(sampleReport(), path);

    // A large sheet spans several FAT sectors; it must read back as well.
    const QString large = dir.filePath("buyuk.xls");
    XlsExportFilter().write(sampleReport(1500), large);

    // One Python run reads both files, so the result is an array of two sheets: index 0 for the
    // small list and 1 for the large one. Each cell is a pair of xlrd's type number and the value,
    // which lets the test tell a real number from text that looks like one.
    QProcess reader;
    reader.start(ReportFixture::python(), {"-c", R"(
import json, sys, xlrd
out = []
for path in sys.argv[1:]:
    book = xlrd.open_workbook(path)
    sheet = book.sheet_by_index(0)
    out.append([[[sheet.cell_type(r, c), sheet.cell_value(r, c)] for c in range(sheet.ncols)]
                for r in range(sheet.nrows)])
print(json.dumps(out))
)",
                                           path, large});
    QVERIFY(reader.waitForFinished(30000));
    // The exit code means something only after the process has finished, hence the wait above. On
    // failure the message shows Python's own error output.
    QVERIFY2(reader.exitCode() == 0, reader.readAllStandardError().constData());
    const QJsonArray books = QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
    const QJsonArray rows = books[0].toArray();

    // Find the data rows by their name cell and check numbers stay numbers.
    int dataRows = 0;
    bool sawTurkish = false;
    for (const QJsonValue& rowValue : rows) {
        const QJsonArray row = rowValue.toArray();
        QStringList texts;
        for (const QJsonValue& cell : row)
            texts << cell.toArray()[1].toVariant().toString();
        if (texts.join('|').contains(QStringLiteral("İğdır; \"Öğün\" Çalışanı"))) {
            sawTurkish = true;
            bool priceFound = false;
            // Type 2 with the value 1234.5 proves that the price was stored as a number; the text
            // "1.234,50" would not pass.
            for (const QJsonValue& cell : row)
                if (cell.toArray()[0].toInt() == 2 && cell.toArray()[1].toDouble() == 1234.5)
                    priceFound = true;
            QVERIFY(priceFound);
        }
        if (texts.join('|').contains(QStringLiteral("Kişi ")))
            ++dataRows;
    }
    QVERIFY(sawTurkish);
    // Two companies with 3 rows each give 6. The seventh passage has a different name and is not
    // counted by the "Kişi " prefix.
    QCOMPARE(dataRows, 6);
    QCOMPARE(rows[0].toArray().isEmpty(), false);

    // Cells are counted here, not rows, so 2 * 1500 = 3000 also shows that no name was lost or
    // written twice.
    int largeRows = 0;
    for (const QJsonValue& rowValue : books[1].toArray())
        for (const QJsonValue& cell : rowValue.toArray())
            if (cell.toArray()[1].toString().startsWith(QStringLiteral("Kişi ")))
                ++largeRows;
    QCOMPARE(largeRows, 3000);
}

void TestReportExports::csv()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("liste.csv");
    CsvExportFilter().write(sampleReport(), path);
    const QByteArray bytes = readAll(path);
    QVERIFY(bytes.contains("\r\n"));
    // These two bytes are "ğ" in UTF-8; code page 1254 writes that letter as the single byte 0xF0.
    QVERIFY(!bytes.contains("\xc4\x9f")); // no UTF-8
    const QStringList lines = decode1254(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // A field holding the separator or a quote is wrapped in quotes, and each quote inside it is
    // doubled.
    const QString special = QStringLiteral("\"İğdır; \"\"Öğün\"\" Çalışanı\"");
    const auto row =
        std::find_if(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(special); });
    // Finding this row also proves that lines is not empty, which the uses of lines[0] below
    // depend on.
    QVERIFY(row != lines.end());
    QVERIFY(row->contains(QStringLiteral(";1.234,50;")));
    // A group heading fills the first column only. The remaining columns are still written as
    // empty fields, so the line ends in as many semicolons as the first line contains.
    QVERIFY(
        lines.contains(QStringLiteral("Şirketi : Şirket A") + QString(";").repeated(lines[0].count(';'))));
    for (const QString& line : lines) // every line has every column; the quoted name holds one more ";"
        QCOMPARE(line.count(';'), lines[0].count(';') + (line.contains(special) ? 1 : 0));
}

void TestReportExports::rtf()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("liste.rtf");
    RtfExportFilter().write(sampleReport(), path);
    const QByteArray bytes = readAll(path);
    QVERIFY(bytes.startsWith("{\\rtf1\\ansi\\ansicpg1254"));
    // The cast matters where char is signed: a byte such as 0xFE would be negative there and would
    // pass the comparison.
    for (char c : bytes)
        QVERIFY(uchar(c) < 0x80);
    // Undo the escapes: \'hh is a byte of code page 1254.
    QByteArray plain;
    for (int i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\\' && i + 3 < bytes.size() && bytes[i + 1] == '\'') {
            plain += char(bytes.mid(i + 2, 2).toInt(nullptr, 16));
            i += 3;
        } else {
            plain += bytes[i];
        }
    }
    const QString text = decode1254(plain);
    QVERIFY(text.contains(QStringLiteral("İğdır; \"Öğün\" Çalışanı")));
    QVERIFY(text.contains(QStringLiteral("ŞİRKET ADINA GÖRE")));
    // A break stands between pages and none follows the last, so n pages have n - 1 breaks. The
    // report is prepared a second time for its page count, which relies on equal input giving
    // equal pages.
    QCOMPARE(text.count(QStringLiteral("\\page")), sampleReport().pageCount() - 1);
}

void TestReportExports::html()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("liste.htm");
    HtmlExportFilter().write(sampleReport(), path);
    // Reading with an XML parser is stricter than a browser: an unclosed tag stops it. Cell texts
    // arrive with their escapes undone, so they can be compared with the plain strings.
    QXmlStreamReader xml(readAll(path));
    QString charset;
    QStringList cells;
    int rows = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("meta"))
            charset = xml.attributes().value("charset").toString();
        if (xml.isStartElement() && xml.name() == QLatin1String("tr"))
            ++rows;
        if (xml.isStartElement() && xml.name() == QLatin1String("td"))
            cells << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    // atEnd() is also true after a parse error, so the loop alone does not show that the whole
    // page was read.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(charset, QStringLiteral("utf-8"));
    QVERIFY(cells.contains(QStringLiteral("İğdır; \"Öğün\" Çalışanı")));
    QVERIFY(cells.contains(QStringLiteral("1.234,50")));
    // The printed record count is 3 + 3 + 1 = 7. The table must have more rows than that, since
    // headings and totals take rows as well.
    QVERIFY(cells.contains(QStringLiteral("7 Adet İşlem")));
    QVERIFY(rows > 7);
}

void TestReportExports::images_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("bmp") << "BMP file (*.bmp)" << QByteArray("bmp");
    QTest::newRow("jpeg") << "JPEG file (*.jpg)" << QByteArray("jpeg");
    QTest::newRow("tiff") << "TIFF file (*.tif)" << QByteArray("tiff");
}

void TestReportExports::images()
{
    QFETCH(QString, description);
    QFETCH(QByteArray, format);
    const PreparedReport report = sampleReport(40);
    QVERIFY(report.pageCount() >= 2);
    std::shared_ptr<const ExportFilter> filter;
    for (const auto& f : standardExportFilters())
        if (f->description() == description)
            filter = f;
    // Only TIFF may be missing without failing the test; for the other formats a missing filter is
    // an error in the check below.
    if (!filter && format == "tiff")
        QSKIP("Qt's TIFF image plugin (qt6-image-formats-plugins) is not installed");
    QVERIFY(filter);
    QTemporaryDir dir;
    const QString path = dir.filePath("liste" + filter->extension());
    filter->write(report, path);
    // The long side of A4 is 297 mm, or about 11.69 inches, and is multiplied by the export
    // resolution. It is compared with the width because the pages lie on their side.
    const int dots = qRound(297 / 25.4 * ImageExportFilter::kDpi);
    for (int p = 0; p < report.pageCount(); ++p) {
        QImageReader reader(ImageExportFilter::pagePath(path, p));
        QCOMPARE(reader.format(), format);
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.width(), dots); // landscape A4
    }
    // One file for each page and nothing else may be in the folder, so leftover work files would
    // be noticed too.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), report.pageCount());
}

void TestReportExports::pdf()
{
    QTemporaryDir dir;
    const PreparedReport report = sampleReport(40);
    PdfFolderSink sink(dir.path());
    sink.print(report);
    QVERIFY(QFile::exists(sink.lastFile()));
    QVERIFY(sink.lastFile().endsWith(".pdf"));
    QProcess pdftoppm;
    // The resolution of 20 dpi keeps the page images small, as only their number and shape are
    // looked at. They land beside the PDF, so the listing below filters by the "sayfa" prefix.
    pdftoppm.start("pdftoppm", {"-r", "20", "-png", sink.lastFile(), dir.filePath("sayfa")});
    QVERIFY(pdftoppm.waitForFinished(30000));
    QCOMPARE(pdftoppm.exitCode(), 0);
    const QStringList pages = QDir(dir.path()).entryList({"sayfa*.png"}, QDir::Files);
    QCOMPARE(pages.size(), report.pageCount());
    const QImage first(dir.filePath(pages.first()));
    QVERIFY(first.width() > first.height()); // landscape kept
}

void TestReportExports::grownBand_data()
{
    // The value is the file extension without its dot; grownBand() adds the dot to find the
    // filter, and tableOf() chooses its reader by it.
    QTest::addColumn<QString>("format");
    QTest::newRow("xls") << "xls";
    QTest::newRow("html") << "htm";
    QTest::newRow("csv") << "csv";
    QTest::newRow("rtf") << "rtf";
}

// A grown memo is one cell with its whole text; what it pushed down is the next row.
void TestReportExports::grownBand()
{
    QFETCH(QString, format);
    const PreparedReport report = grownReport();
    std::shared_ptr<const ExportFilter> filter;
    for (const auto& f : standardExportFilters())
        if (f->extension() == "." + format)
            filter = f;
    QVERIFY(filter);
    QTemporaryDir dir;
    const QString path = dir.filePath("liste." + format);
    filter->write(report, path);

    QList<QStringList> rows = tableOf(format, path);
    // Empty cells differ between the formats' column layouts, so they are dropped and just the
    // order of the filled cells is compared. A row of blanks alone stays as an empty list and
    // fails the comparison.
    for (QStringList& row : rows)
        row.removeAll(QString());
    const QString name =
        QStringLiteral("Kuzey Anadolu Gıda Tekstil İnşaat Sanayi ve Dış Ticaret Limited Şirketi");
    const bool xls = format == "xls"; // a number stays a number there
    // Each band gives two rows, because the note starts lower than the name even where nothing has
    // grown. The long name has to stay whole in one cell, with its amount in the same row.
    QCOMPARE(
        rows,
        (QList<QStringList>{
            {name, xls ? "1234.5" : "1.234,50"}, {"Ayşe"}, {"Şirket B", xls ? "7" : "7,00"}, {"Mehmet"}}));
}

void TestReportExports::preparedReportRoundTrip()
{
    QTemporaryDir dir;
    const PreparedReport report = sampleReport();
    report.save(dir.filePath("rapor.frp"));
    const PreparedReport back = PreparedReport::load(dir.filePath("rapor.frp"));
    // Comparing the bytes of a second save covers everything that the format stores; the texts are
    // compared as well, to check what a reader of the report would see.
    QCOMPARE(back.toBytes(), report.toBytes());
    QCOMPARE(ReportFixture::allTexts(back), ReportFixture::allTexts(report));

    // The bands of a list's own header and footer, and a grown band, come back as well.
    ReportFixture f;
    f.addPassage("A", "a", 1);
    const PreparedReport listed = f.prepareText(QStringLiteral(R"([report]
[band masterheader h]
height = 5
[memo hm]
rect = 0, 0, 50, 5
text = BORÇLAR
[band masterdata satir]
height = 5
dataset = qsorgu
[memo d]
rect = 0, 0, 10, 5
grow = true
text = [qsorgu."DEPARTMAN"] [qsorgu."BOLUMADI"] [qsorgu."GRUBU"]
[band masterfooter f]
height = 5
[memo fm]
rect = 0, 0, 50, 5
text = [COUNT()]
)"));
    listed.save(dir.filePath("liste.frp"));
    const PreparedReport listedBack = PreparedReport::load(dir.filePath("liste.frp"));
    QCOMPARE(listedBack.toBytes(), listed.toBytes());
    // With a single record the whole list fits on page 0, so its header is the first band there
    // and its footer the last.
    QCOMPARE(listedBack.pages.at(0).bands.front().type, BandType::MasterHeader);
    QCOMPARE(listedBack.pages.at(0).bands.back().type, BandType::MasterFooter);

    QFile junk(dir.filePath("bozuk.frp"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    // The first 200 bytes are a valid beginning that breaks off early. The file is closed before
    // loading so that the buffered bytes reach the disk.
    junk.write(report.toBytes().left(200));
    junk.close();
    QVERIFY_THROWS_EXCEPTION(ReportError, PreparedReport::load(dir.filePath("bozuk.frp")));
    QVERIFY_THROWS_EXCEPTION(ReportError, PreparedReport::load(dir.filePath("yok.frp")));
}

void TestReportExports::failures_data()
{
    QTest::addColumn<QString>("target"); // relative to the temporary folder, or absolute
    QTest::addColumn<QString>("message");
    QTest::newRow("missing folder") << "yok/liste.bmp"
                                    << "Klasör bulunamadı";
    // The name in angle brackets is a marker that failures() replaces with a folder chosen at run
    // time, since the choice depends on the user running the test.
    QTest::newRow("read-only folder") << "<salt-okunur>/liste.bmp"
                                      << "yazıl";
    QTest::newRow("a later page's name is a folder") << "liste.bmp"
                                                     << "bu adda bir klasör var";
}

void TestReportExports::failures()
{
    QFETCH(QString, target);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // This folder takes the name of a later page's image. The export therefore has to fail on a
    // page other than the first, and the first page must not be left behind.
    QVERIFY(QDir(dir.path()).mkdir("liste_2.bmp"));
    // A folder its user cannot write; the superuser writes everywhere except in /proc.
    QVERIFY(QDir(dir.path()).mkdir("salt"));
    QFile::setPermissions(dir.filePath("salt"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString readOnly = ::geteuid() == 0 ? QStringLiteral("/proc") : dir.filePath("salt");
    // For the marker row "<dir>/<salt-okunur>/liste.bmp" becomes "<dir>/salt/liste.bmp", or
    // "/proc/liste.bmp" for the superuser. The other targets do not contain the marker and stay as
    // they are.
    const QString path = dir.filePath(target).replace(dir.filePath("<salt-okunur>"), readOnly);
    try {
        // The 81 data rows need at least two pages, as images() verifies, so the clash with the
        // second file name is really reached.
        ImageExportFilter("BMP file (*.bmp)", "*.bmp", "bmp").write(sampleReport(40), path);
        QFAIL("the export reported success");
    } catch (const ReportError& e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
    // Hidden files are listed too, so a work file with a leading dot would also count as something
    // left behind. The folders made above are not files and do not disturb the check.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(QDir(dir.filePath("salt")).entryList(QDir::Files | QDir::Hidden), QStringList());
    // The owner gets write access back before QTemporaryDir removes the tree at the end of the
    // function.
    QFile::setPermissions(dir.filePath("salt"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The application object is created here with GUI support, which drawing pages and images needs.
// The moc file is included because the Q_OBJECT class is declared in a source file and not in a
// header.
QTEST_MAIN(TestReportExports)
#include "tst_reportexports.moc"
