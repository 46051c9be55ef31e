// Bands that follow their texts (wrapped and grown, shrunk, split over pages), several master data
// bands in one report, the page count, new pages and copies; and that a text which does not fit is never
// painted cut without a sign.
#include "reportfixture.h"

#include "platform/report/pagepainter.h"
#include "platform/report/printsink.h"
#include "platform/report/reportengine.h"
#include "platform/report/textlines.h"

#include <QImage>
#include <QPaintEngine>
#include <QTest>
#include <QTextItem>

using namespace yt::report;

namespace
{

// Has to stay too wide for one line of the memos it is put in, 30, 40 and 74 wide, since the tests
// expect it to grow, shrink or be cut there.
const QString kLongName =
    QStringLiteral("Kuzey Anadolu Gıda Tekstil İnşaat Sanayi ve Dış Ticaret Limited Şirketi");

// A list whose rows hold a growing company name, a framed amount beside it that stretches with the row
// and a note below it.
QString growingRows(double pageHeight)
{
    // On a page 100 high the header ends at 16 and the footer starts at 84. That leaves 68 for
    // rows, so six ungrown ones fill 60 of it and 8 remain.
    return QStringLiteral(R"([report]
title = Büyüyen Satırlar
page = 100x%1
margins = 10, 10, 10, 10
[band pageheader ph]
height = 6
[memo baslik]
rect = 0, 0, 80, 6
text = Şirketler
[band masterdata satir]
height = 10
dataset = qsorgu
[memo sirket]
rect = 0, 0, 40, 6
text = [qsorgu."SIRKETI"]
grow = true
[memo fiyat]
rect = 40, 0, 20, 10
text = [qsorgu."FIYAT"]
frame = all
stretch = true
[memo not]
rect = 0, 6, 40, 4
text = [qsorgu."ILGILIKISIAD"]
[memo yan]
rect = 60, 2, 20, 4
text = yan
[band pagefooter pf]
height = 6
[memo sayfa]
rect = 0, 0, 80, 6
text = Sayfa [PAGE#]
)")
        .arg(pageHeight);
}

// The result points into the band, which must outlive it. A missing item ends the whole test
// program, as there is nothing to return a reference to and the QTest checks work only in
// functions without a return value.
const PreparedItem& itemOf(const PreparedBand& band, const QString& name)
{
    for (const PreparedItem& item : band.items)
        if (item.objectName == name)
            return item;
    qFatal("no item %s", qPrintable(name));
}

// The pointers lead into the report's own pages, so it must stay alive and unchanged while they
// are used. A band split over pages is found once for each part.
std::vector<const PreparedBand*> bandsOf(const PreparedReport& report, BandType type)
{
    std::vector<const PreparedBand*> out;
    for (const PreparedPage& page : report.pages)
        for (const PreparedBand& band : page.bands)
            if (band.type == type)
                out.push_back(&band);
    return out;
}

// The texts a painter is asked to draw.
class TextRecorder : public QPaintEngine
{
public:
    // One entry for each text item handed over, in painting order; position and font are dropped.
    QStringList texts;
    // QPainter becomes active only if this returns true.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
    Type type() const override { return QPaintEngine::User; }
};

// A paint device without pixels: whatever is painted on it ends up in the engine's list.
class RecordingDevice : public QPaintDevice
{
public:
    TextRecorder engine;
    // The base class asks for a const method that returns a pointer to a changeable engine, hence
    // the cast. It is sound as long as the device itself is not declared const.
    QPaintEngine* paintEngine() const override { return const_cast<TextRecorder*>(&engine); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            // Pixels, well above the 378 that a page 100 mm wide takes at 96 dots per inch.
            return 2000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        default:
            return 1;
        }
    }
};

// Shows what would reach paper, which may be less than the prepared items hold. The scale, 96 /
// 25.4 or about 3.78 pixels per millimetre, agrees with the resolution the device reports.
QStringList paintedTexts(const PreparedPage& page)
{
    RecordingDevice device;
    QPainter painter(&device);
    PagePainter::paint(painter, page, 96 / 25.4);
    // The painter has to let go of the device before its list is read.
    painter.end();
    return device.engine.texts;
}

// Two lists in one report: a member's debts and payments, each with its header, its column sum and
// its line numbers, then the totals of both.
QString statement(const QString& extraReportKeys = {})
{
    // The extra keys land inside the report section; without any, the line stays blank. The debts'
    // header has repeat = true and the payments' header has not, and only the payments are
    // grouped. The object names bt, bs, ob and os are looked up by the tests.
    return QStringLiteral(R"([report]
title = Ekstre
page = 100x200
margins = 10, 10, 10, 10
%1
[band title t]
height = 6
[memo baslik]
rect = 0, 0, 80, 6
text = Ekstre
[band masterheader borcBaslik]
height = 5
repeat = true
[memo bb]
rect = 0, 0, 80, 5
text = BORÇLAR
[band masterdata borclar]
height = 5
dataset = IBBORC
[memo bs]
rect = 0, 0, 10, 5
text = [LINE#]
[memo bt]
rect = 10, 0, 40, 5
text = [IBBORC."TUTAR"]
[band masterfooter borcAlt]
height = 5
[memo bf]
rect = 0, 0, 80, 5
text = Borç [SUM(IBBORC."TUTAR")] ([COUNT()])
[band masterheader odemeBaslik]
height = 5
[memo ob]
rect = 0, 0, 80, 5
text = ÖDEMELER
[band groupheader tur]
height = 5
condition = [IBODEME."TUR"]
[memo og]
rect = 0, 0, 80, 5
text = [IBODEME."TUR"]
[band masterdata odemeler]
height = 5
dataset = IBODEME
[memo os]
rect = 0, 0, 10, 5
text = [LINE#]
[memo ot]
rect = 10, 0, 40, 5
text = [IBODEME."TUTAR"]
[band groupfooter turAlt]
height = 5
[memo ogf]
rect = 0, 0, 80, 5
text = [IBODEME."TUR"] [SUM(IBODEME."TUTAR")]
[band masterfooter odemeAlt]
height = 5
[memo of]
rect = 0, 0, 80, 5
text = Ödeme [SUM(IBODEME."TUTAR")] son [IBODEME."TUTAR"]
[band summary ozet]
height = 5
[memo s]
rect = 0, 0, 80, 5
text = [SUM(IBBORC."TUTAR")] - [SUM(IBODEME."TUTAR")] / [COUNT()]
)")
        .arg(extraReportKeys);
}

} // namespace

// Each test makes a fixture of its own, so no rows pass from one to the next. QTest pairs a test
// with its table by the _data suffix, so the two must be renamed together.
class TestReportBands : public QObject
{
    Q_OBJECT
private slots:
    void grownRows_data();
    void grownRows();
    void grownBandMovesToTheNextPage();
    void bandTallerThanAPageSplits();
    void shrunkText_data();
    void shrunkText();
    void textThatDoesNotFitShowsASign_data();
    void textThatDoesNotFitShowsASign();
    void masterBandsInOrder_data();
    void masterBandsInOrder();
    void masterHeaderRepeats();
    void oneSourceInTwoMasterBands();
    void pageCount_data();
    void pageCount();
    void newPagesAndCopies();
};

void TestReportBands::grownRows_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<bool>("grows");
    QTest::newRow("short name") << "Şirket A" << false;
    QTest::newRow("long name") << kLongName << true;
    // 88 letters without a blank, so the line has to break inside the word.
    QTest::newRow("one long word") << QString("Çokuzunbirtekkelimelik").repeated(4) << true;
    // Three lines through the text's own breaks, though each of them is short.
    QTest::newRow("own line breaks") << "Birinci\nİkinci\nÜçüncü" << true;
}

void TestReportBands::grownRows()
{
    QFETCH(QString, company);
    QFETCH(bool, grows);
    ReportFixture f;
    f.addPassage(company, QStringLiteral("Ayşe"), 12.5);
    f.addPassage(QStringLiteral("Şirket B"), QStringLiteral("Mehmet"), 7);
    // The page is tall enough for both rows, so nothing here depends on a page change.
    const PreparedReport report = f.prepareText(growingRows(200));
    const auto rows = bandsOf(report, BandType::MasterData);
    QCOMPARE(int(rows.size()), 2);

    const PreparedBand& row = *rows[0];
    const PreparedItem& name = itemOf(row, "sirket");
    const PreparedItem& amount = itemOf(row, "fiyat");
    const PreparedItem& note = itemOf(row, "not");
    const PreparedItem& beside = itemOf(row, "yan");
    // What the row gained over its designed 10. If the name needs 12 instead of 6, the growth is
    // 6, the row is 16 high and the note starts at 12 instead of 6.
    const double growth = row.rect.height() - 10;
    QCOMPARE(name.text, company); // the whole text, as the exports take it
    // Measured with the same line breaking the layout has to respect, so the room given is really
    // enough for the text.
    QVERIFY(TextLines(name.text, name.font, name.rect.width(), true).fits(name.rect.height()));
    if (!grows) {
        QCOMPARE(growth, 0.0);
        QCOMPARE(name.rect.height(), 6.0);
    } else {
        QVERIFY(growth > 0);
        // The whole growth of the row comes from this memo; no spare room is added.
        QCOMPARE(name.rect.height(), 6 + growth);
    }
    QCOMPARE(note.rect.top() - row.rect.top(), 6 + growth); // what lies below moves down
    QCOMPARE(note.rect.height(), 4.0);
    QCOMPARE(amount.rect.top(), row.rect.top()); // beside it: stretched to the row's bottom
    QCOMPARE(amount.rect.bottom(), row.rect.bottom());
    QCOMPARE(beside.rect.top() - row.rect.top(), 2.0); // beside it, not stretching: as designed
    QCOMPARE(beside.rect.height(), 4.0);
    QCOMPARE(rows[1]->rect.top(), row.rect.bottom()); // the next row follows the grown one
    QCOMPARE(rows[1]->rect.height(), 10.0);
}

// A row that grows beyond the room left on the page starts the next page, whole.
void TestReportBands::grownBandMovesToTheNextPage()
{
    ReportFixture f;
    // The long name is the seventh row, the first one after the six that fit on page one.
    for (int i = 0; i < 10; ++i)
        f.addPassage(i == 6 ? kLongName : QStringLiteral("Şirket"), QStringLiteral("Kişi %1").arg(i), i);
    const PreparedReport report = f.prepareText(growingRows(100));
    QVERIFY(report.pageCount() >= 2);
    // The footer's top edge: page height less the bottom margin and the footer.
    const double bodyBottom = 100 - 10 - 6;
    for (const PreparedPage& page : report.pages) {
        for (const PreparedBand& band : page.bands)
            if (band.type != BandType::PageFooter)
                QVERIFY(band.rect.bottom() <= bodyBottom + 1e-6);
    }
    QStringList names = ReportFixture::textsOf(report, "not");
    QCOMPARE(names.size(), 10); // no row split or lost
    for (const PreparedPage& page : report.pages)
        for (const PreparedBand& band : page.bands)
            if (band.type == BandType::MasterData && itemOf(band, "sirket").text == kLongName) {
                // Compares addresses, which tells the page itself apart from one with equal
                // content.
                QCOMPARE(&page, &report.pages[1]);   // did not fit under the six rows before it
                QCOMPARE(band.rect.top(), 10.0 + 6); // right below the page header
                QVERIFY(band.rect.height() > 10);
            }
}

// A letter longer than a page goes on over the next pages between its lines, below the page header and
// above the page footer of each, and what comes below it follows its last line.
void TestReportBands::bandTallerThanAPageSplits()
{
    ReportFixture f;
    f.addPassage("A", "a", 1);
    // Each paragraph has to fit on one line. A wrapped one could be cut between two pages, and the
    // pieces put together below would no longer match the list.
    QStringList paragraphs;
    for (int i = 1; i <= 40; ++i)
        paragraphs << QStringLiteral("Paragraf %1: borcunuzun ödenmesi rica olunur.").arg(i);
    ReportTemplate t = ReportTemplate::fromText(QStringLiteral(R"([report]
page = 120x100
margins = 10, 10, 10, 10
[band pageheader ph]
height = 6
[memo baslik]
rect = 0, 0, 80, 6
text = İHTAR İKAZ YAZISI
[band title t]
height = 30
[memo metin]
rect = 0, 0, 100, 10
frame = left, right
grow = true
text = x
[memo imza]
rect = 0, 20, 100, 8
text = Yönetim Kurulu
[band pagefooter pf]
height = 6
[memo sayfa]
rect = 0, 0, 80, 6
text = Sayfa [PAGE#]
)"),
                                                "ihtar.rapor");
    // The letter replaces the x after parsing, so its line breaks never meet the line-based
    // template format.
    t.setMemoText("metin", paragraphs.join('\n'));
    const PreparedReport report = f.prepare(t);
    // With three pages there is one in the middle, which holds neither the start nor the end of
    // the letter.
    QVERIFY(report.pageCount() >= 3);

    QStringList lines;
    for (int p = 0; p < report.pageCount(); ++p) {
        const PreparedPage& page = report.pages[size_t(p)];
        // The title stands above the first page's header.
        QCOMPARE(page.bands.front().type, p == 0 ? BandType::ReportTitle : BandType::PageHeader);
        QCOMPARE(page.bands.back().type, BandType::PageFooter);
        for (const PreparedBand& band : page.bands)
            for (const PreparedItem& item : band.items) {
                if (band.type != BandType::PageFooter)
                    QVERIFY2(item.rect.bottom() <= 100 - 10 - 6 + 1e-6, qPrintable(item.objectName));
                if (item.objectName == "metin") {
                    // Each part must fit its own frame, so no line is lost at a page's bottom
                    // edge.
                    QVERIFY(
                        TextLines(item.text, item.font, item.rect.width(), true).fits(item.rect.height()));
                    // Gathers the parts page by page, for comparison with the whole letter.
                    lines += item.text.split('\n');
                }
            }
    }
    QCOMPARE(lines, paragraphs); // every line once, in order
    const PreparedPage& last = report.pages.back();
    // The page footer is the last band, so the one before it is the end of the split title band.
    const PreparedBand& tail = last.bands[last.bands.size() - 2];
    const PreparedItem& body = itemOf(tail, "metin");
    const PreparedItem& sign = itemOf(tail, "imza");
    QCOMPARE(sign.text, QStringLiteral("Yönetim Kurulu"));
    // In the template the letter ends at 10 and the signature starts at 20, which makes the gap
    // 10.
    QVERIFY(sign.rect.top() >= body.rect.bottom() + 10 - 1e-6); // its designed gap below the letter
}

void TestReportBands::shrunkText_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("wrap");
    // Whether the font must come out below its designed 11 points.
    QTest::addColumn<bool>("smaller");
    QTest::newRow("short title") << "Çağlayan Yemekhanesi" << false << false;
    QTest::newRow("long title") << kLongName << false << true;
    // Three lines of 11 points take at least 3 × 3.88 = 11.6 mm, more than the memo's 10, so the
    // font has to give way.
    QTest::newRow("long title, three lines")
        << kLongName + " Yemekhane ve Kafeterya İşletmeleri Şubesi" << true << true;
    // Wrapping alone is enough here, so the font must keep its size.
    QTest::newRow("long title, fits on two lines")
        << "Çağlayan İşletme Yemekhanesi Ticaret A.Ş." << true << false;
}

void TestReportBands::shrunkText()
{
    QFETCH(QString, title);
    QFETCH(bool, wrap);
    QFETCH(bool, smaller);
    ReportFixture f;
    ReportTemplate t = ReportTemplate::fromText(QStringLiteral(R"([report]
page = 80x110
margins = 3, 3, 3, 3
[band title fis]
height = 20
[memo unvan]
rect = 0, 0, 74, 10
text = x
font = Cambria, 11, bold
shrink = true
wrap = %1
[memo alt]
rect = 0, 10, 74, 5
text = AFİYET OLSUN
)")
                                                    .arg(wrap ? "true" : "false"),
                                                "fis.rapor");
    // Replaces the x after parsing, so one template serves all the titles.
    t.setMemoText("unvan", title);
    const PreparedReport report = f.prepare(t);
    const PreparedBand& band = report.pages.at(0).bands.at(0);
    const PreparedItem& memo = itemOf(band, "unvan");
    QCOMPARE(memo.text, title);
    // The margin of 3 plus the designed place. A shrinking memo changes its font, never its frame.
    QCOMPARE(memo.rect, QRectF(3, 3, 74, 10)); // the ticket keeps its layout
    QCOMPARE(band.rect.height(), 20.0);
    // Works both ways: a title that fits must not shrink, one that does not must.
    QCOMPARE(memo.font.pointSize < 11, smaller);
    // Has to be measured with the wrap setting of the template, or a wrapped title would be judged
    // as one line.
    QVERIFY(TextLines(memo.text, memo.font, memo.rect.width(), wrap).fits(memo.rect.height()));
}

void TestReportBands::textThatDoesNotFitShowsASign_data()
{
    QTest::addColumn<QString>("text");
    // Goes into the memo's section as it stands; empty leaves a blank line there.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("fits");
    QTest::newRow("fits") << "Şirket A"
                          << "" << true;
    QTest::newRow("own lines that fit") << "Bir\nİki"
                                        << "" << true;
    QTest::newRow("one line too long") << kLongName << "" << false;
    QTest::newRow("wrapped, too many lines") << kLongName << "wrap = true" << false;
    // Five lines in a height of 9 would leave 1.8 mm for each.
    QTest::newRow("own lines, too many") << "Bir\nİki\nÜç\nDört\nBeş"
                                         << "" << false;
}

// Compares what is prepared with what is painted: the prepared text must be whole even where the
// painted one is cut.
void TestReportBands::textThatDoesNotFitShowsASign()
{
    QFETCH(QString, text);
    QFETCH(QString, keys);
    QFETCH(bool, fits);
    ReportFixture f;
    // The memo is 30 wide and 9 high and neither grows nor shrinks, so a text that is too long has
    // to be cut.
    ReportTemplate t = ReportTemplate::fromText(
        QStringLiteral("[report]\npage = 100x40\nmargins = 0, 0, 0, 0\n"
                       "[band title t]\nheight = 20\n[memo m]\nrect = 10, 5, 30, 9\ntext = x\n%1\n")
            .arg(keys),
        "isaret.rapor");
    t.setMemoText("m", text);
    const PreparedReport report = f.prepare(t);
    QCOMPARE(ReportFixture::textsOf(report, "m"), QStringList{text}); // the exports keep it whole
    const QStringList painted = paintedTexts(report.pages.at(0));
    QVERIFY(!painted.isEmpty());
    if (fits) {
        // Each line is painted as one text, so joining them with line breaks gives the text back.
        QCOMPARE(painted.join('\n'), text);
        return;
    }
    // The lines shown are the text's beginning, and the last of them ends in the sign.
    QVERIFY2(painted.last().endsWith(QChar(0x2026)), qPrintable(painted.join('|')));
    // Takes off the sign, a single character. Lines are joined by blanks, and the text's own
    // breaks become blanks as well, so both read alike: "Bir" and "İki…" give "Bir İki", the start
    // of "Bir İki Üç Dört Beş".
    const QString shown = painted.join(' ').chopped(1);
    QVERIFY2(QString(text).replace('\n', ' ').startsWith(shown), qPrintable(shown));
    // Without this, a sign added to a text shown in full would pass.
    QVERIFY(shown.size() < text.size());
}

void TestReportBands::masterBandsInOrder_data()
{
    QTest::addColumn<int>("debts");
    QTest::addColumn<int>("payments");
    QTest::addColumn<QStringList>("texts");
    // Debts are 100 and 200, payments 10 and 20 in the first group and 30 in the second. Line
    // numbers start again in each list and in each group. The payments' footer reads the last row,
    // hence "son 30", and the summary counts the rows of both lists, 2 + 3 = 5.
    QTest::newRow("both") << 2 << 3
                          << QStringList{"Ekstre",
                                         "BORÇLAR",
                                         "1",
                                         "100",
                                         "2",
                                         "200",
                                         "Borç 300 (2)",
                                         "ÖDEMELER",
                                         "Nakit",
                                         "1",
                                         "10",
                                         "2",
                                         "20",
                                         "Nakit 30",
                                         "Banka",
                                         "1",
                                         "30",
                                         "Banka 30",
                                         "Ödeme 60 son 30",
                                         "300 - 60 / 5"};
    // A list without rows prints neither header nor footer, but its sum still reads 0 in the
    // summary.
    QTest::newRow("no debts") << 0 << 1 << QStringList{"Ekstre", "ÖDEMELER", "Nakit",           "1",
                                                       "10",     "Nakit 10", "Ödeme 10 son 10", "0 - 10 / 1"};
    QTest::newRow("no payments") << 1 << 0 << QStringList{"Ekstre", "BORÇLAR",      "1",
                                                          "100",    "Borç 100 (1)", "100 - 0 / 1"};
    // With printifempty = false even the title and the summary are left out.
    QTest::newRow("nothing at all") << 0 << 0 << QStringList{};
}

void TestReportBands::masterBandsInOrder()
{
    QFETCH(int, debts);
    QFETCH(int, payments);
    QFETCH(QStringList, texts);
    ReportFixture f;
    // The registry gets the addresses of these local tables, so they must live until the report is
    // prepared.
    MemoryDataSource borc({"TUTAR"});
    for (int i = 1; i <= debts; ++i)
        borc.addRow({100.0 * i});
    MemoryDataSource odeme({"TUR", "TUTAR"});
    // The first two payments share a group and the third opens another. Rows of a group stand
    // together, as a new group begins where the value changes.
    for (int i = 1; i <= payments; ++i)
        odeme.addRow({i < 3 ? QStringLiteral("Nakit") : QStringLiteral("Banka"), 10.0 * i});
    f.sources.add("IBBORC", &borc);
    f.sources.add("IBODEME", &odeme);
    const PreparedReport report = f.prepareText(statement("printifempty = false"));
    QCOMPARE(ReportFixture::allTexts(report), texts);
}

// The column header of the second list repeats on each page its rows fill; the first list's does not
// come back once its rows have ended.
void TestReportBands::masterHeaderRepeats()
{
    // It is the debts' header that asks for repeat in this template; the payments' header prints
    // once.
    ReportFixture f;
    MemoryDataSource borc({"TUTAR"});
    // Forty rows of 5 are 200 high, more than the 180 between the margins, so the debts alone run
    // over to a second page.
    for (int i = 1; i <= 40; ++i)
        borc.addRow({double(i)});
    MemoryDataSource odeme({"TUR", "TUTAR"});
    for (int i = 1; i <= 40; ++i)
        odeme.addRow({QStringLiteral("Nakit"), double(i)});
    f.sources.add("IBBORC", &borc);
    f.sources.add("IBODEME", &odeme);
    const PreparedReport report = f.prepareText(statement());
    QVERIFY(report.pageCount() >= 3);
    int debtPages = 0;
    for (int p = 0; p < report.pageCount(); ++p) {
        const PreparedPage& page = report.pages[size_t(p)];
        // Only the debt rows have an item bt, so it marks the pages where their header has to
        // stand.
        bool debtRow = false;
        for (const PreparedBand& band : page.bands)
            for (const PreparedItem& item : band.items)
                debtRow = debtRow || item.objectName == "bt";
        const QStringList texts = RecordingPrintSink::texts(page);
        if (debtRow) {
            ++debtPages;
            const size_t first = p == 0 ? 1 : 0; // below the title on the first page
            QCOMPARE(page.bands[first].type, BandType::MasterHeader);
            QCOMPARE(texts.count("BORÇLAR"), 1);
        } else {
            QCOMPARE(texts.count("BORÇLAR"), 0);
        }
    }
    // Makes sure the header was really put to the test on a page after the first.
    QVERIFY(debtPages >= 2);
    QCOMPARE(ReportFixture::textsOf(report, "ob").size(), 1); // no repeat asked for
    QCOMPARE(ReportFixture::textsOf(report, "bs").last(), QStringLiteral("40"));
    QCOMPARE(ReportFixture::textsOf(report, "os").last(), QStringLiteral("40")); // counted anew
}

// The same rows listed twice (names, then prices): each list reads its own records.
void TestReportBands::oneSourceInTwoMasterBands()
{
    // Both lists read the source to its end, so the second works only if it starts again at the
    // first record.
    ReportFixture f;
    f.addPassage("A", "Ayşe", 1);
    f.addPassage("A", "Mehmet", 2);
    const PreparedReport report = f.prepareText(QStringLiteral(R"([report]
[band masterdata adlar]
height = 5
dataset = qsorgu
[memo ad]
rect = 0, 0, 50, 5
text = [qsorgu."ILGILIKISIAD"]
[band masterfooter adlarAlt]
height = 5
[memo adSon]
rect = 0, 0, 50, 5
text = son [qsorgu."ILGILIKISIAD"]
[band masterdata fiyatlar]
height = 5
dataset = qsorgu
[memo fiyat]
rect = 0, 0, 50, 5
text = [qsorgu."ILGILIKISIAD"] [qsorgu."FIYAT"]
[band masterfooter fiyatlarAlt]
height = 5
[memo toplam]
rect = 0, 0, 50, 5
text = [SUM(qsorgu."FIYAT")] [COUNT()]
)"));
    // The first footer reads the last record, Mehmet. The second sums 1 + 2 = 3 and counts 2 rows,
    // not 4, so the figures start anew with the second list.
    QCOMPARE(ReportFixture::allTexts(report),
             (QStringList{"Ayşe", "Mehmet", "son Mehmet", "Ayşe 1", "Mehmet 2", "3 2"}));
}

void TestReportBands::pageCount_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("pageAtATime");
    QTest::newRow("one page") << 3 << false;
    // The first page holds 13 rows below the title, later ones 14, so 60 rows make five pages.
    QTest::newRow("several pages") << 60 << false;
    QTest::newRow("several pages, the first shown early") << 60 << true;
}

// Prepares the report either in one go or page by page and expects the same texts from both. The
// total is known only once the last page is laid out, so texts that use it have to be filled in
// afterwards, even in a title on page one.
void TestReportBands::pageCount()
{
    QFETCH(int, rows);
    QFETCH(bool, pageAtATime);
    ReportFixture f;
    for (int i = 0; i < rows; ++i)
        f.addPassage("A", QStringLiteral("Kişi %1").arg(i), i);
    const ReportTemplate t = ReportTemplate::fromText(QStringLiteral(R"([report]
page = 100x100
margins = 10, 10, 10, 10
[band title t]
height = 6
[memo ust]
rect = 0, 0, 80, 6
text = [TOTALPAGES#] sayfa, [DATE]
[band masterdata satir]
height = 5
dataset = qsorgu
[memo d]
rect = 0, 0, 50, 5
text = [qsorgu."ILGILIKISIAD"]
[band pagefooter pf]
height = 6
[memo sayfa]
rect = 0, 0, 80, 6
text = Sayfa [PAGE#] / [TOTALPAGES#]
[memo kalan]
rect = 50, 0, 30, 6
text = [TOTALPAGES# - PAGE#]
)"),
                                                      "sayfa.rapor");
    PreparedReport report;
    if (pageAtATime) {
        ReportLayout layout(t, f.sources, ReportFixture::fixedNow());
        // Lays out just enough to have one complete page to show.
        layout.layOut(1);
        report.pages = layout.takeCompletePages();
        QCOMPARE(int(report.pages.size()), 1);
        QVERIFY(!layout.isFinished());
        QCOMPARE(ReportFixture::textsOf(report, "sayfa"), QStringList{"Sayfa 1 / "}); // not known yet
        // From here on the number of pages is settled.
        layout.finish();
        std::vector<PreparedPage> rest = layout.takeCompletePages();
        // The later pages go behind the one taken first, so the vector again holds the whole
        // report in order.
        std::move(rest.begin(), rest.end(), std::back_inserter(report.pages));
        // Fills the page total into pages that had already left the layout. It has to come after
        // finish(), as before that there is no total to fill in.
        layout.completeTakenPages(report.pages);
    } else {
        report = f.prepare(t);
    }
    const int n = report.pageCount();
    // Guards the cases themselves: 3 rows must give one page and 60 several.
    QCOMPARE(n > 1, rows > 10);
    QStringList expected;
    QStringList left;
    for (int p = 1; p <= n; ++p) {
        expected << QStringLiteral("Sayfa %1 / %2").arg(p).arg(n);
        // Pages left after this one, so with five pages 4, 3, 2, 1, 0.
        left << QString::number(n - p);
    }
    QCOMPARE(ReportFixture::textsOf(report, "sayfa"), expected);
    QCOMPARE(ReportFixture::textsOf(report, "kalan"), left);
    // The title is printed once, on the first page, and still shows the final count. The date is
    // that of the fixed time.
    QCOMPARE(ReportFixture::textsOf(report, "ust"),
             QStringList{QStringLiteral("%1 sayfa, 15.03.2024").arg(n)});
    // The footer's second memo, a calculation. Its value is kept beside the text and must be
    // filled in late as well; on the last page it is n - n = 0.
    const QVariant last = report.pages.back().bands.back().items[1].value; // a number in the exports
    QVERIFY(last.isValid());
    QCOMPARE(last.toDouble(), 0.0);
}

// A letter per member, a card per firm, a receipt in two copies.
void TestReportBands::newPagesAndCopies()
{
    ReportFixture f;
    // Companies A, B and C get rows 1 and 2, 3 to 5, and 6.
    f.addGroupedPassages({2, 3, 1});
    const PreparedReport letters = f.prepareText(QStringLiteral(R"([report]
page = 100x200
[band title t]
height = 5
[memo t1]
rect = 0, 0, 50, 5
text = Başlık
[band groupheader uye]
height = 20
condition = [qsorgu."SIRKETI"]
newpage = true
[memo g]
rect = 0, 0, 50, 5
text = Sayın [qsorgu."SIRKETI"]
[band masterdata satir]
height = 5
dataset = qsorgu
[memo d]
rect = 0, 0, 50, 5
text = [qsorgu."ILGILIKISIAD"]
[band groupfooter uyeAlt]
height = 5
copies = 2
[memo imza]
rect = 0, 0, 50, 5
text = İmza [COUNT()]
)"));
    // Three groups, three pages: the first group stays below the title and does not leave a page
    // with the title alone.
    QCOMPARE(letters.pageCount(), 3);
    // COUNT() in the footer covers its own group, 2, 3 and 1, and copies = 2 prints that footer
    // twice without counting further.
    const QList<QStringList> pages{{"Başlık", "Sayın Şirket A", "Kişi 1", "Kişi 2", "İmza 2", "İmza 2"},
                                   {"Sayın Şirket B", "Kişi 3", "Kişi 4", "Kişi 5", "İmza 3", "İmza 3"},
                                   {"Sayın Şirket C", "Kişi 6", "İmza 1", "İmza 1"}};
    for (int p = 0; p < 3; ++p)
        QCOMPARE(RecordingPrintSink::texts(letters.pages[size_t(p)]), pages[p]);
    const auto footers = bandsOf(letters, BandType::GroupFooter);
    // The first two footers found are the two copies on page one.
    QCOMPARE(footers[1]->rect.top(), footers[0]->rect.bottom()); // the copy right below the first

    // Here the row band itself asks for the new page.
    const PreparedReport cards = f.prepareText(QStringLiteral(R"([report]
page = 100x200
[band masterdata kart]
height = 30
dataset = qsorgu
newpage = true
[memo d]
rect = 0, 0, 50, 5
text = [qsorgu."ILGILIKISIAD"]
)"));
    // Six rows give six pages, so no empty page comes before the first card.
    QCOMPARE(cards.pageCount(), 6);
    for (int p = 0; p < 6; ++p)
        QCOMPARE(RecordingPrintSink::texts(cards.pages[size_t(p)]),
                 QStringList{QStringLiteral("Kişi %1").arg(p + 1)});
}

QTEST_MAIN(TestReportBands)
#include "tst_reportbands.moc"
