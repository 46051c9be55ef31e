// Laying templates out into pages: groups, sums, page breaks, empty datasets, pictures, the ticket.
#include "reportfixture.h"

#include "platform/report/pagepainter.h"
#include "platform/report/printservice.h"
#include "platform/report/printsink.h"
#include "platform/report/reportengine.h"

#include <QTemporaryDir>
#include <QTest>

using namespace yt::report;

namespace
{

// One template carries the same price SUM in four places: data row, group footer, summary and page
// footer. The expected values therefore show over which rows each band sums. The argument goes in
// as the page height, and with 10 mm margins, a 7 mm header and a 6 mm footer the body gets
// pageHeight - 33. At 90 that is 57 mm. SUM is written both with and without inner brackets, so
// both spellings have to parse.
QString groupedTemplate(double pageHeight)
{
    return QStringLiteral(R"([report]
title = Gruplu Liste
page = 100x%1
margins = 10, 10, 10, 10
printifempty = false
[band pageheader ph]
height = 7
[memo baslik]
rect = 0, 0, 80, 7
text = Adı Soyadı
[band groupheader sirket]
height = 6
condition = [qsorgu."SIRKETI"]
repeat = true
[memo g]
rect = 0, 0, 80, 6
text = Şirketi : [qsorgu."SIRKETI"]
[band masterdata satir]
height = 5
dataset = qsorgu
[memo d]
rect = 0, 0, 50, 5
text = [qsorgu."ILGILIKISIAD"]
[memo line]
rect = 50, 0, 10, 5
text = [LINE#]
[memo run]
rect = 60, 0, 20, 5
text = [SUM(qsorgu."FIYAT")]
[band groupfooter sirketAlt]
height = 6
[memo gname]
rect = 0, 0, 40, 6
text = [qsorgu."SIRKETI"]
[memo gcount]
rect = 40, 0, 20, 6
text = [COUNT()]
[memo gsum]
rect = 60, 0, 20, 6
text = [SUM([qsorgu."FIYAT"])]
[band summary ozet]
height = 8
[memo adet]
rect = 0, 0, 40, 8
text = [CURRENT#-1] Adet
[memo toplam]
rect = 60, 0, 20, 8
text = [SUM([qsorgu."FIYAT"])]
[band pagefooter pf]
height = 6
[memo sayfa]
rect = 0, 0, 80, 6
text = Sayfa [PAGE#]
[memo sayfaToplam]
rect = 60, 0, 20, 6
text = [SUM(qsorgu."FIYAT")]
)")
        .arg(pageHeight);
}

// Both ends are included, so numbers(1, 3) gives "1", "2", "3". A start above the end gives an
// empty list.
QStringList numbers(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QString::number(i);
    return out;
}

} // namespace

// Qt Test runs each private slot as a test and pairs it with the slot of the same name plus _data,
// so a rename has to change both. Each test builds its own ReportFixture, so no rows or sources
// carry over from one to the next.
class TestReportEngine : public QObject
{
    Q_OBJECT
private slots:
    void groupsAcrossPages_data();
    void groupsAcrossPages();
    void sumsAreExact();
    // Shares the page heights of the whole-report test, so both ways of laying out meet the same
    // page breaks. The minPages column comes along and is not fetched.
    void pageAtATime_data() { groupsAcrossPages_data(); }
    void pageAtATime();
    void nestedGroups();
    void emptyDataset_data();
    void emptyDataset();
    void pictures();
    void longTextStaysInItsBox_data();
    void longTextStaysInItsBox();
    void mealTicket();
    void passageListTemplate();
};

void TestReportEngine::groupsAcrossPages_data()
{
    QTest::addColumn<double>("pageHeight");
    QTest::addColumn<int>("minPages");
    // The 30 rows, three group headers and footers and the summary take 150 + 36 + 8 = 194 mm. A
    // 400 mm page has 367 mm of body and holds them all. A 50 mm page has 17 mm, enough for a
    // repeated header and two rows.
    QTest::newRow("one page") << 400.0 << 1;
    QTest::newRow("several pages") << 90.0 << 3;
    QTest::newRow("few rows a page") << 50.0 << 10;
}

void TestReportEngine::groupsAcrossPages()
{
    QFETCH(double, pageHeight);
    QFETCH(int, minPages);
    ReportFixture f;
    // The expected sums rest on the nth row costing n across all groups: 1 to 12 make 78, 13 to 27
    // make 300, 28 to 30 make 87, and the total is 465.
    f.addGroupedPassages({12, 15, 3});
    const PreparedReport report = f.prepareText(groupedTemplate(pageHeight));

    QVERIFY(report.pageCount() >= minPages);
    QStringList names;
    for (int i = 1; i <= 30; ++i)
        names << QStringLiteral("Kişi %1").arg(i);
    QCOMPARE(ReportFixture::textsOf(report, "d"), names);
    QCOMPARE(ReportFixture::textsOf(report, "gname"), (QStringList{"Şirket A", "Şirket B", "Şirket C"}));
    QCOMPARE(ReportFixture::textsOf(report, "gcount"), (QStringList{"12", "15", "3"}));
    QCOMPARE(ReportFixture::textsOf(report, "gsum"), (QStringList{"78", "300", "87"}));
    // LINE# starts again at 1 in each group, while the running SUM in the same band does not: its
    // last value is 465, not the last group's 87.
    QCOMPARE(ReportFixture::textsOf(report, "line"), numbers(1, 12) + numbers(1, 15) + numbers(1, 3));
    QCOMPARE(ReportFixture::textsOf(report, "run").last(), QStringLiteral("465"));
    // The template prints CURRENT#-1, so CURRENT# has to stand at 31 when the summary is laid out
    // after 30 rows.
    QCOMPARE(ReportFixture::textsOf(report, "adet"), QStringList{"30 Adet"});
    QCOMPARE(ReportFixture::textsOf(report, "toplam"), QStringList{"465"});

    QStringList pageNumbers;
    double pageSums = 0;
    for (int p = 0; p < report.pageCount(); ++p) {
        const PreparedPage& page = report.pages[size_t(p)];
        pageNumbers << QStringLiteral("Sayfa %1").arg(p + 1);
        QCOMPARE(page.bands.front().type, BandType::PageHeader);
        QCOMPARE(page.bands.back().type, BandType::PageFooter);
        const double footerTop = page.bands.back().rect.top();
        // The footer sits on the bottom margin however full the page is: on a 90 mm page its top
        // is at 74. Bands above it may touch it, with 1e-9 allowed for rounding.
        QCOMPARE(footerTop, pageHeight - 10 - 6);
        for (size_t b = 0; b + 1 < page.bands.size(); ++b)
            QVERIFY(page.bands[b].rect.bottom() <= footerTop + 1e-9);
        // A page that continues a group starts with its header again.
        if (p > 0)
            QVERIFY(page.bands[1].type != BandType::MasterData);
        // The second memo of the page footer sums only the rows of its own page. Added over the
        // pages it has to give 465 again, so a row lost or counted twice at a page break shows up
        // here.
        pageSums += page.bands.back().items[1].text.toDouble();
    }
    QCOMPARE(ReportFixture::textsOf(report, "sayfa"), pageNumbers);
    QCOMPARE(pageSums, 465.0);
}

// Amounts add up to what they say: 0.1 + 0.2 - 0.3 prints 0, not the binary remainder 5.55e-17.
void TestReportEngine::sumsAreExact()
{
    ReportFixture f;
    // The prices go in as three separate rows, so it is the engine's own summing that is tested
    // and not C++ arithmetic in the test.
    for (double price : {0.1, 0.2, -0.3})
        f.addPassage(QStringLiteral("Şirket A"), QStringLiteral("Kişi"), price);
    const PreparedReport report = f.prepareText(QStringLiteral(R"([report]
title = Toplam
page = 100x100
[band masterdata satir]
height = 5
dataset = qsorgu
[memo d]
rect = 0, 0, 50, 5
text = [qsorgu."ILGILIKISIAD"]
[band summary ozet]
height = 8
[memo toplam]
rect = 0, 0, 50, 8
text = [SUM([qsorgu."FIYAT"])]
)"));
    QCOMPARE(ReportFixture::textsOf(report, "toplam"), QStringList{"0"});
}

// Laid out a page at a time, for a preview that shows the first pages at once, the report is the one
// prepare() makes, page for page.
void TestReportEngine::pageAtATime()
{
    QFETCH(double, pageHeight);
    ReportFixture f;
    f.addGroupedPassages({12, 15, 3});
    const ReportTemplate report = ReportTemplate::fromText(groupedTemplate(pageHeight), "liste.rapor");
    const PreparedReport whole = f.prepare(report);

    // The same sources were already read to the end by prepare(), so the layout has to start again
    // from the first row for the pages to match.
    ReportLayout layout(report, f.sources, ReportFixture::fixedNow());
    QCOMPARE(layout.title(), QStringLiteral("Gruplu Liste"));
    std::vector<PreparedPage> pages;
    // The number given to layOut() counts from the start of the report, including pages already
    // taken out: after page 1 is taken, layOut(2) yields one page more. The pass that finishes the
    // report is left out of the count check.
    for (int wanted = 1; !layout.isFinished(); ++wanted) {
        layout.layOut(wanted);
        std::vector<PreparedPage> taken = layout.takeCompletePages();
        if (!layout.isFinished())
            QCOMPARE(int(taken.size()), 1); // one more page, and not the whole report at once
        std::move(taken.begin(), taken.end(), std::back_inserter(pages));
    }
    // The last take inside the loop has to have emptied the layout. The page counts are compared
    // next, before the loop indexes both lists with the same p.
    QVERIFY(layout.takeCompletePages().empty());
    QCOMPARE(int(pages.size()), whole.pageCount());
    for (size_t p = 0; p < pages.size(); ++p)
        QCOMPARE(RecordingPrintSink::texts(pages[p]), RecordingPrintSink::texts(whole.pages[p]));
}

void TestReportEngine::nestedGroups()
{
    ReportFixture f;
    f.addPassage("A", "a1", 1);
    f.addPassage("A", "a2", 2);
    f.addPassage("B", "b1", 4);
    // The inner level is the meal; change it on the third row only.
    MemoryDataSource rows(f.passages.fieldNames());
    f.passages.first();
    for (int i = 0; i < 3; ++i, f.passages.next()) {
        QVariantList row;
        for (const QString& field : f.passages.fieldNames())
            row << f.passages.value(field);
        // Column 8 has to be the one the template reads as BANKAAD. With i == 1 changed, the rows
        // become A/Öğle, A/Akşam and B/Öğle, so first the inner group breaks alone and then both
        // break together.
        row[8] = i == 1 ? QStringLiteral("Akşam") : QStringLiteral("Öğle");
        rows.addRow(row);
    }
    // The source is handed over by address, so rows has to stay alive until the report is
    // prepared.
    f.sources.add("qsorgu", &rows);
    const PreparedReport report = f.prepareText(QStringLiteral(R"([report]
[band groupheader sirket]
height = 5
condition = qsorgu."SIRKETI"
[memo gs]
rect = 0, 0, 40, 5
text = [qsorgu."SIRKETI"]
[band groupheader ogun]
height = 5
condition = qsorgu."BANKAAD"
[memo go]
rect = 0, 0, 40, 5
text = [qsorgu."BANKAAD"]
[band masterdata satir]
height = 5
dataset = qsorgu
[memo d]
rect = 0, 0, 40, 5
text = [qsorgu."ILGILIKISIAD"]
[band groupfooter ogunAlt]
height = 5
group = ogun
[memo fo]
rect = 0, 0, 40, 5
text = [qsorgu."BANKAAD"] [SUM(qsorgu."FIYAT")]
[band groupfooter sirketAlt]
height = 5
group = sirket
[memo fs]
rect = 0, 0, 40, 5
text = [qsorgu."SIRKETI"] [SUM(qsorgu."FIYAT")]
)"));
    // Footers close from the inside out and still show the row before the break: on reaching b1,
    // "Akşam 2" prints before "A 3". A break in the outer group also reopens the inner one, so
    // "Öğle" is printed again under B.
    QCOMPARE(ReportFixture::allTexts(report),
             (QStringList{"A", "Öğle", "a1", "Öğle 1", "Akşam", "a2", "Akşam 2", "A 3", "B", "Öğle", "b1",
                          "Öğle 4", "B 4"}));
}

void TestReportEngine::emptyDataset_data()
{
    QTest::addColumn<bool>("printIfEmpty");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    QTest::newRow("empty, print nothing") << false << 0 << 0;
    QTest::newRow("empty, printed") << true << 0 << 1;
    QTest::newRow("one row, print nothing when empty") << false << 1 << 1;
}

void TestReportEngine::emptyDataset()
{
    QFETCH(bool, printIfEmpty);
    QFETCH(int, rows);
    QFETCH(int, pages);
    ReportFixture f;
    for (int i = 0; i < rows; ++i)
        f.addPassage("A", "a", 1);
    ReportTemplate t = ReportTemplate::fromText(groupedTemplate(200), "liste.rapor");
    // Overrides the printifempty = false in the template text, so one template serves all three
    // cases.
    t.printIfEmpty = printIfEmpty;
    const PreparedReport report = f.prepare(t);
    QCOMPARE(report.pageCount(), pages);

    RecordingPrintSink sink;
    ScopedPrintSink scoped(sink);
    PrintService::printDirect(report);
    // A report without pages must not reach the printer as an empty job; the sink then records no
    // print at all.
    QCOMPARE(int(sink.prints().size()), pages > 0 ? 1 : 0);
}

void TestReportEngine::pictures()
{
    QTemporaryDir dir;
    QImage file(30, 60, QImage::Format_RGB32);
    file.fill(Qt::blue);
    // Checked at once, because a failed save would otherwise only show up later as a wrong picture
    // size.
    QVERIFY(file.save(dir.filePath("resim.png")));
    ReportFixture f;
    // The last argument is the folder in which the relative name resim.png is looked up. The two
    // source keys cover the bracketed and the bare form of a field reference.
    const ReportTemplate t = ReportTemplate::fromText(QStringLiteral(R"([report]
[band title t]
height = 30
[picture logo]
rect = 0, 0, 40, 20
source = [dm.IBKOOP."LOGO"]
[picture dosya]
rect = 50, 0, 20, 20
file = resim.png
[picture bos]
rect = 80, 0, 20, 20
source = IBRESIM."RESIM"
)"),
                                                      "resim.rapor", dir.path());
    const PreparedReport report = f.prepare(t);
    const auto& items = report.pages.at(0).bands.at(0).items;
    QCOMPARE(items.at(0).image.size(), QSize(40, 20));
    QCOMPARE(items.at(0).image.pixelColor(5, 5), QColor(200, 30, 30));
    // The picture keeps its own pixels in the prepared report: 30x60 stays so although its box is
    // 20x20.
    QCOMPARE(items.at(1).image.size(), QSize(30, 60));
    QVERIFY(items.at(2).image.isNull()); // no stored picture: nothing printed, no error
}

void TestReportEngine::longTextStaysInItsBox_data()
{
    QTest::addColumn<QString>("keys");
    // An empty key string leaves the memo with its default of one line; the other case adds the
    // wrap key after the text.
    QTest::newRow("one line") << "";
    QTest::newRow("word wrap") << "wrap = true\n";
}

void TestReportEngine::longTextStaysInItsBox()
{
    QFETCH(QString, keys);
    ReportFixture f;
    const PreparedReport report =
        f.prepareText(QStringLiteral("[report]\npage = 100x40\nmargins = 0, 0, 0, 0\n"
                                     "[band title t]\nheight = 20\n[memo m]\n"
                                     "rect = 10, 5, 20, 6\ntext = %1\n%2")
                          .arg(QString("ŞİRKETLERİNE GÖRE ").repeated(6), keys));
    const QImage page = PagePainter::toImage(report.pages.at(0), 96);
    // Pixels per millimetre at 96 dpi, about 3.78. The box from 10 to 30 mm across thus covers
    // pixels 37.8 to 113.4, and one pixel more on each side is allowed for smoothed edges.
    const double k = 96 / 25.4;
    int inked = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const bool inside = x >= 10 * k - 1 && x <= 30 * k + 1 && y >= 5 * k - 1 && y <= 11 * k + 1;
            if (page.pixelColor(x, y) != Qt::white) {
                QVERIFY2(inside, qPrintable(QString("ink at %1,%2").arg(x).arg(y)));
                ++inked;
            }
        }
    // Without this a blank page would pass, since the loop only objects to ink outside the box.
    QVERIFY(inked > 0);
}

void TestReportEngine::mealTicket()
{
    ReportFixture f;
    ReportTemplate ticket =
        ReportTemplate::fromFile(ReportFixture::reportsDir() + "/passage/yemekfisi.rapor");
    // The memos are emptied first, so what they print later can only come from setMemoValue().
    for (const char* memo : {"memo3", "memo6", "memo7", "memo9"})
        ticket.setMemoText(memo, QString());
    // Numbers are passed, not text, and the template's format turns 12.5 into "12,50". The ticket
    // does no arithmetic on them: the balance 150 - 12.5 = 137.5 is given ready made.
    ticket.setMemoValue("memo3", 150.0);
    ticket.setMemoValue("memo6", 12.5);
    ticket.setMemoValue("memo7", 137.5);
    ticket.setMemoValue("memo9", 12.5);

    RecordingPrintSink sink;
    ScopedPrintSink scoped(sink);
    PrintService::printDirect(f.prepare(ticket));
    QCOMPARE(int(sink.prints().size()), 1);
    const PreparedReport& printed = sink.prints().front();
    QCOMPARE(printed.pageCount(), 1);
    QCOMPARE(printed.pages[0].size, QSizeF(80, 110));
    QCOMPARE(RecordingPrintSink::memoText(printed, "memo2"),
             QStringLiteral("Çağlayan İşletme Yemekhanesi A.Ş."));
    // The fixture's fixed clock makes the time comparable, and its single-digit hour, minute and
    // second show that leading zeros are kept.
    QCOMPARE(RecordingPrintSink::memoText(printed, "memo4"), QStringLiteral("15.03.2024 08:05:09"));
    QCOMPARE(RecordingPrintSink::memoText(printed, "memo5"), QStringLiteral("Ayşe Güneşoğlu"));
    QCOMPARE(RecordingPrintSink::memoText(printed, "memo3"), QStringLiteral("150,00"));
    QCOMPARE(RecordingPrintSink::memoText(printed, "memo6"), QStringLiteral("12,50"));
    QCOMPARE(RecordingPrintSink::memoText(printed, "memo7"), QStringLiteral("137,50"));
    QCOMPARE(RecordingPrintSink::memoText(printed, "memo9"), QStringLiteral("12,50"));
    QCOMPARE(RecordingPrintSink::memoText(printed, "memo1"), QString());
    const QStringList texts = RecordingPrintSink::texts(printed.pages[0]);
    // The fixed labels are looked for anywhere on the page, not by memo name. The literals are
    // UTF-8 bytes, hence fromUtf8, and the label itself is the failure message.
    for (const char* text : {"AFİYET OLSUN", "Yüklenen", "Harcanan", "Düşen Bakiye"})
        QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
}

void TestReportEngine::passageListTemplate()
{
    ReportFixture f;
    const ReportTemplate list =
        ReportTemplate::fromFile(ReportFixture::reportsDir() + "/passage/raporgecis_sirket.rapor");
    QCOMPARE(f.prepare(list).pageCount(), 0); // qsorgu empty: nothing at all

    // Rows are added after the empty run on the same fixture, so the second prepare() has to read
    // the source afresh.
    f.addGroupedPassages({40, 25, 5});
    const PreparedReport report = f.prepare(list);
    QVERIFY(report.pageCount() >= 2);
    // With the nth row costing n, rows 1 to 40 make 820, 41 to 65 make 1325 and 66 to 70 make 340,
    // together 2485. The larger sums also check the dot between thousands.
    QCOMPARE(ReportFixture::textsOf(report, "gfToplam"), (QStringList{"820,00", "1.325,00", "340,00"}));
    QCOMPARE(ReportFixture::textsOf(report, "sAdet"), QStringList{"70 Adet İşlem"});
    QCOMPARE(ReportFixture::textsOf(report, "sToplam"), QStringList{"2.485,00"});
    QCOMPARE(ReportFixture::textsOf(report, "pfTarih").first(), QStringLiteral("Tarih : 15.03.2024"));
    QCOMPARE(ReportFixture::textsOf(report, "pfSayfa").last(),
             QStringLiteral("Sayfa : %1").arg(report.pageCount()));
    // The report runs over at least two pages, yet this memo is printed once and not repeated on
    // each.
    QCOMPARE(ReportFixture::textsOf(report, "unvan").size(), 1);
}

// Creates the application object before the tests run, which painting text into an image needs.
// The moc include has to follow because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"
