// Expressions, display formats and template faults.
#include "reportfixture.h"

#include "platform/report/reporterror.h"

#include <QTest>

using namespace yt::report;

namespace
{

// A list over qsorgu whose summary band prints the memo under test.
QString summaryTemplate(const QString& memoText, const QString& format)
{
    // The memo under test comes last in the template, so a format line appended below still
    // belongs to it. With an empty format the key is left out altogether, and the memo prints in
    // its default form.
    QString t = QStringLiteral("[report]\ntitle = Deneme\n"
                               "[band masterdata satir]\nheight = 5\ndataset = qsorgu\n"
                               "[memo d]\nrect = 0, 0, 50, 5\ntext = [qsorgu.\"ILGILIKISIAD\"]\n"
                               "[band summary ozet]\nheight = 10\n"
                               "[memo m]\nrect = 0, 0, 150, 8\ntext = %1\n")
                    .arg(memoText);
    if (!format.isEmpty())
        t += QStringLiteral("format = %1\n").arg(format);
    return t;
}

} // namespace

// The two _data slots supply rows for expressions() and faults(). Each row is prepared with a new
// fixture, so no records carry over from one row to the next.
class TestReportLanguage : public QObject
{
    Q_OBJECT
private slots:
    void expressions_data();
    void expressions();
    void faults_data();
    void faults();
    void memosSetFromCode();
};

void TestReportLanguage::expressions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("printed");

    // Rows: prices 1234.5, 10, -3; the summary sees the last row.
    QTest::newRow("dotted source") << "[dm.IBKOOP.\"UNVANI\"]"
                                   << ""
                                   << "Çağlayan İşletme Yemekhanesi A.Ş.";
    QTest::newRow("two fields and text") << "[IBRESIM.\"ADI\"] [IBRESIM.\"SOYADI\"]"
                                         << ""
                                         << "Ayşe Güneşoğlu";
    // Source and field are both found regardless of case. The letter "i" must match "I" here,
    // which Turkish case rules would not do.
    QTest::newRow("field case") << "[ibresim.\"adi\"]"
                                << ""
                                << "Ayşe";
    // Fixed values can be expected because the fixture prepares reports at a fixed time instead of
    // reading the clock.
    QTest::newRow("date and time") << "[DATE] [TIME]"
                                   << ""
                                   << "15.03.2024 08:05:09";
    QTest::newRow("date format") << "[DATE]"
                                 << "dd mmmm yyyy"
                                 << "15 Mart 2024";
    // In the summary CURRENT# already stands one past the last record: it is 4 after three rows,
    // and 4 - 1 prints 3.
    QTest::newRow("record count") << "[CURRENT#-1] Adet İşlem"
                                  << ""
                                  << "3 Adet İşlem";
    QTest::newRow("page number") << "Sayfa : [PAGE#]"
                                 << ""
                                 << "Sayfa : 1";
    // 1234.5 + 10 - 3 = 1241.5. The comma in the format asks for grouping and the two zeros for
    // two decimals, while the printed marks are the Turkish ones, a dot for thousands and a comma
    // for decimals.
    QTest::newRow("sum") << "[SUM([qsorgu.\"FIYAT\"])]"
                         << ",0.00"
                         << "1.241,50";
    // The same sum with "#" in place of "0" loses its trailing zero. The format applies to the
    // value in brackets and leaves the text before it alone.
    QTest::newRow("sum with parentheses") << "Toplam : [SUM(qsorgu.\"FIYAT\")]"
                                          << "#,###.##"
                                          << "Toplam : 1.241,5";
    QTest::newRow("count") << "[COUNT()]"
                           << ""
                           << "3";
    // The average is 1241.5 / 3 = 413.83, cut to one decimal. This format has no comma, so the
    // maximum prints as 1234,5 without a thousands mark.
    QTest::newRow("avg min max") << "[AVG(qsorgu.\"FIYAT\")] [MIN(qsorgu.\"FIYAT\")] [MAX(qsorgu.\"FIYAT\")]"
                                 << "0.0"
                                 << "413,8 -3,0 1234,5";
    // A second section after the semicolon is used for negative values. The last row's price of -3
    // selects it and prints as -3,00.
    QTest::newRow("negative section") << "[qsorgu.\"FIYAT\"]"
                                      << ",0.00;-,0.00"
                                      << "-3,00";
    // -3 * 2 + 10 / 4 = -6 + 2.5 = -3.5, so dividing two whole numbers keeps the fraction.
    QTest::newRow("arithmetic") << "[qsorgu.\"FIYAT\" * 2 + 10 / 4]"
                                << ""
                                << "-3,5";
    QTest::newRow("precedence and grouping") << "[(1 + 2) * 3] [1 + 2 * 3]"
                                             << ""
                                             << "9 7";
    QTest::newRow("text concatenation") << "['Şube ' + qsorgu.\"SIRKETI\"]"
                                        << ""
                                        << "Şube A";
    QTest::newRow("field date") << "[qsorgu.\"TARIH\"]"
                                << ""
                                << "15.03.2024";
    // A sum of times is a duration and runs on past 24 hours; as a time of day it would wrap round
    // to 12:06:00.
    QTest::newRow("sum of times") << "[SUM(qsorgu.\"GELISSAAT\")]"
                                  << ""
                                  << "36:06:00";
    QTest::newRow("plain text kept") << "AFİYET OLSUN"
                                     << ""
                                     << "AFİYET OLSUN";
    // The outer quotes are removed, and the blanks inside them are kept instead of being trimmed.
    QTest::newRow("quoted keeps blanks") << "\" DEPARTMANLARINA GÖRE \""
                                         << ""
                                         << " DEPARTMANLARINA GÖRE ";
}

void TestReportLanguage::expressions()
{
    QFETCH(QString, text);
    QFETCH(QString, format);
    QFETCH(QString, printed);
    ReportFixture f;
    // The order matters: fields in the summary show the last record, so the row of -3 must be
    // added last.
    f.addPassage("A", "Birinci", 1234.5);
    f.addPassage("A", "İkinci", 10);
    f.addPassage("A", "Üçüncü", -3);
    const PreparedReport report = f.prepareText(summaryTemplate(text, format));
    // Comparing with a list of one text also checks that the memo is printed exactly once.
    QCOMPARE(ReportFixture::textsOf(report, "m"), QStringList{printed});
}

void TestReportLanguage::faults_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    const QString head = QStringLiteral("[report]\ntitle = Deneme\n[band masterdata satir]\nheight = 5\n"
                                        "dataset = qsorgu\n[memo m]\nrect = 0, 0, 50, 5\n");
    QTest::newRow("unknown field") << head + "text = Ad: [qsorgu.\"YOKALAN\"]\n"
                                   << QStringList{"deneme.rapor", "m", "satır 8 sütun 13", "YOKALAN"};
    QTest::newRow("unknown source") << head + "text = [frmyok.\"ADI\"]\n"
                                    << QStringList{"deneme.rapor", "m", "satır 8 sütun 9", "frmyok"};
    QTest::newRow("unknown field on a second text line")
        << head + "text = Birinci\ntext =   [dm.IBKOOP.\"YOK\"]\n"
        << QStringList{"m", "satır 9 sütun 11", "YOK"};
    // The fault is placed where the operand was expected, at the closing bracket in column 26.
    QTest::newRow("missing operand") << head + "text = [qsorgu.\"FIYAT\" + ]\n"
                                     << QStringList{"m", "satır 8 sütun 26", "ifade eksik"};
    QTest::newRow("unclosed bracket") << head + "text = x [qsorgu.\"FIYAT\"\n"
                                      << QStringList{"m", "satır 8 sütun 10", "köşeli parantez"};
    // The open quote swallows the closing bracket, so the message speaks of the bracket and points
    // to where it opens, column 8.
    QTest::newRow("unclosed quote") << head + "text = [qsorgu.\"FIYAT]\n"
                                    << QStringList{"m", "satır 8 sütun 8", "köşeli parantez"};
    QTest::newRow("unknown name") << head + "text = [PAGES]\n"
                                  << QStringList{"m", "satır 8 sütun 9", "PAGES"};
    // Column 10 is where the value "red" starts, though the message names the key.
    QTest::newRow("unknown key") << head + "colour = red\n" << QStringList{"m", "satır 8 sütun 10", "colour"};
    QTest::newRow("unknown band") << QStringLiteral("[report]\n[band header x]\nheight = 5\n")
                                  << QStringList{"deneme.rapor", "satır 2 sütun 1", "band header x"};
    QTest::newRow("object outside a band")
        << QStringLiteral("[report]\n[memo m]\n") << QStringList{"m", "satır 2 sütun 1"};
    QTest::newRow("bad number") << head + "text = x\n[memo n]\nrect = 0, 0, ab, 5\n"
                                << QStringList{"n", "satır 10", "ab"};
    QTest::newRow("unknown master dataset")
        << QStringLiteral("[report]\n[band masterdata satir]\nheight = 5\ndataset = yok\n")
        << QStringList{"satir", "satır 2 sütun 1", "yok"};
    QTest::newRow("footer of no group")
        << head + "text = x\n[band groupheader g1]\nheight = 5\ncondition = [qsorgu.\"SIRKETI\"]\n"
                  "[band groupheader g2]\nheight = 5\ncondition = [qsorgu.\"GRUBU\"]\n"
                  "[band groupfooter f]\nheight = 5\ngroup = g9\n"
        << QStringList{"f", "satır 15", "group"};
    QTest::newRow("group condition field") << head + "text = x\n[band groupheader g1]\nheight = 5\n"
                                                     "condition = [qsorgu.\"SIRKET\"]\n"
                                           << QStringList{"g1", "satır 11 sütun 14", "SIRKET"};
    // The page count is known at the end only.
    QTest::newRow("page count with a field") << head + "text = [TOTALPAGES# + qsorgu.\"FIYAT\"]\n"
                                             << QStringList{"m", "satır 8 sütun 23", "TOTALPAGES#"};
    QTest::newRow("page count with a sum") << head + "text = x [SUM(qsorgu.\"FIYAT\") / TOTALPAGES#]\n"
                                           << QStringList{"m", "satır 8", "TOTALPAGES#"};
    QTest::newRow("page count with the record number") << head + "text = [CURRENT# + TOTALPAGES#]\n"
                                                       << QStringList{"m", "satır 8 sütun 9", "CURRENT#"};
    QTest::newRow("page count as a group condition")
        << head + "text = x\n[band groupheader g]\nheight = 5\ncondition = [TOTALPAGES#]\n"
        << QStringList{"g", "satır 11 sütun 14", "yalnızca"};
    // The bands of several master data bands.
    const QString two = QStringLiteral("[report]\n[band masterdata a]\nheight = 5\ndataset = qsorgu\n"
                                       "[band masterdata b]\nheight = 5\ndataset = IBRESIM\n");
    QTest::newRow("master header below the last master") << two + "[band masterheader h]\nheight = 5\n"
                                                         << QStringList{"h", "satır 8", "veri bandı"};
    QTest::newRow("master footer above the first master")
        << QStringLiteral("[report]\n[band masterfooter f]\nheight = 5\n") +
               two.mid(QStringLiteral("[report]\n").size())
        << QStringList{"f", "satır 2", "veri bandı"};
    // Group g stands above master a, but its footer follows master b, so the name exists and still
    // cannot be used there.
    QTest::newRow("group footer of another master's group")
        << QStringLiteral("[report]\n[band groupheader g]\nheight = 5\ncondition = [qsorgu.\"SIRKETI\"]\n"
                          "[band masterdata a]\nheight = 5\ndataset = qsorgu\n"
                          "[band masterdata b]\nheight = 5\ndataset = IBRESIM\n"
                          "[band groupfooter gf]\nheight = 5\ngroup = g\n")
        << QStringList{"gf", "satır 11", "group"};
    QTest::newRow("master header without a master")
        << QStringLiteral("[report]\n[band masterheader h]\nheight = 5\n") << QStringList{"h", "veri bandı"};
    QTest::newRow("growing page footer")
        << QStringLiteral("[report]\n[band pagefooter pf]\nheight = 5\n[memo m]\nrect = 0, 0, 5, 5\n"
                          "grow = true\n")
        << QStringList{"m", "satır 4", "grow"};
    QTest::newRow("copies of a page header")
        << QStringLiteral("[report]\n[band pageheader ph]\nheight = 5\ncopies = 2\n")
        << QStringList{"ph", "satır 4", "copies"};
    // The appended key falls into band b, the last one open, and the smallest count allowed is
    // therefore above zero.
    QTest::newRow("no copies") << two + "copies = 0\n" << QStringList{"b", "satır 8", "kopya"};
}

void TestReportLanguage::faults()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    ReportFixture f;
    f.addPassage("A", "Birinci", 1);
    try {
        // Preparing covers both reading the template and checking it against the data, so a fault
        // may be raised at either stage.
        f.prepareText(text);
        QFAIL("the template was accepted");
    } catch (const ReportError& e) {
        // Every listed part has to occur in the one message: the object's name, the position and
        // the offending word. The failure text shows the first part that is missing.
        for (const QString& part : expected)
            QVERIFY2(e.message().contains(part), qPrintable(e.message() + " lacks " + part));
    }
}

void TestReportLanguage::memosSetFromCode()
{
    ReportFixture f;
    ReportTemplate t = ReportTemplate::fromText(summaryTemplate("eski", ",0.00"), "deneme.rapor");
    f.addPassage("A", "Birinci", 1);

    // The new text is read as an expression again, not printed literally. The memo's number format
    // stays in place and does not affect the text.
    t.setMemoText("m", "Yeni [IBRESIM.\"ADI\"]");
    QCOMPARE(ReportFixture::textsOf(f.prepare(t), "m"), QStringList{"Yeni Ayşe"});

    // The memo is found by "M" although the template calls it "m". The value takes the place of
    // the text set before, is printed through the memo's format, and remains a number in the
    // prepared report.
    t.setMemoValue("M", 1500.5);
    const PreparedReport report = f.prepare(t);
    QCOMPARE(ReportFixture::textsOf(report, "m"), QStringList{"1.500,50"});
    QCOMPARE(report.pages[0].bands.back().items[0].value.toDouble(), 1500.5);

    // A template saved by an editor that starts files with a byte-order mark and ends lines with CR LF.
    const QString windowsText =
        QChar(0xFEFF) + summaryTemplate("[CURRENT#-1] Adet", "").replace("\n", "\r\n");
    QCOMPARE(ReportFixture::textsOf(f.prepareText(windowsText), "m"), QStringList{"1 Adet"});

    QVERIFY_THROWS_EXCEPTION(ReportError, t.setMemoText("memo99", "x"));
    // A malformed expression is refused as soon as it is set, before the template is prepared
    // again.
    QVERIFY_THROWS_EXCEPTION(ReportError, t.setMemoText("m", "[qsorgu.\"A\" +"));
}

// Preparing and checking these reports needs no GUI, so a plain core application is enough.
QTEST_GUILESS_MAIN(TestReportLanguage)
#include "tst_reportlanguage.moc"
