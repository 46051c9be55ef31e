// A report over a window's dataset from the database.
#include "../db/dbfixture.h"

#include "platform/app/nameregistry.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/datasetsource.h"
#include "platform/report/reportengine.h"

#include <QTest>

using namespace yt::report;

// Prints reports whose rows come from a database table instead of memory. Each test creates its
// tables, inserts rows and opens its datasets inside one transaction, so the reads see the
// uncommitted inserts. The first test registers an adapter under the name its template uses and
// walks the prepared bands; the second lets the registry find datasets by object name through
// QObject parents. A dataset must be open before the engine runs over it.
class TestReportDataset : public QObject
{
    Q_OBJECT
private slots:
    void listsTheDatasetRows_data();
    void listsTheDatasetRows();
    void namedObjectsAndOwner();
};

void TestReportDataset::listsTheDatasetRows_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("fetchBlock");
    // 95 rows with a block of 40 make two full blocks and a rest of 15, so the engine has to move
    // past a block's end twice.
    QTest::newRow("empty") << 0 << 40;
    QTest::newRow("within one block") << 3 << 40;
    QTest::newRow("across fetch blocks") << 95 << 40;
}

void TestReportDataset::listsTheDatasetRows()
{
    QFETCH(int, rows);
    QFETCH(int, fetchBlock);
    DbFixture fixture("create table ISLEM (SIRAKOD integer, ILGILIKISIAD varchar(100), SIRKETI varchar(40), "
                      "FIYAT double precision);");
    auto db = fixture.open();
    yt::db::Transaction tr(*db);
    yt::db::Query insert(tr, "insert into ISLEM values (:K, :AD, :SIRKET, :FIYAT)");
    for (int i = 1; i <= rows; ++i) {
        insert.bindValue("K", i);
        insert.bindValue("AD", QStringLiteral("Kişi %1").arg(i));
        // Integer division splits the rows: 95 / 2 = 47 puts rows 1 to 47 in the first company and
        // 48 to 95 in the second; with 3 rows the split is 1 and 2.
        insert.bindValue("SIRKET", i <= rows / 2 ? QStringLiteral("Çınar") : QStringLiteral("Şölen"));
        insert.bindValue("FIYAT", 2.5);
        insert.execute();
    }
    yt::db::Dataset islem(tr);
    islem.setTable("ISLEM");
    // The checks below expect row i at position i and each company in one run, and SQL promises no
    // row order without this.
    islem.setOrderBy("SIRAKOD");
    islem.setFetchBlock(fetchBlock);
    islem.open();
    DatasetSource source(islem);
    SourceRegistry sources;
    // The registry gets a pointer, so the adapter must outlive it; declared earlier, it is
    // destroyed later.
    sources.add("frmraporgecis.qsorgu", &source);
    QCOMPARE(source.rowCount(), rows);

    // The memo "ad" spells its field in lower case, so the lookup has to ignore case. In the
    // summary CURRENT# stands one past the last row, hence the -1 for the row count.
    const ReportTemplate t = ReportTemplate::fromText(R"([report]
printifempty = false
[band groupheader g]
height = 5
condition = frmraporgecis.qsorgu."SIRKETI"
[memo gs]
rect = 0, 0, 40, 5
text = [frmraporgecis.qsorgu."SIRKETI"]
[band masterdata d]
height = 5
dataset = frmraporgecis.qsorgu
[memo ad]
rect = 0, 0, 40, 5
text = [frmraporgecis.qsorgu."ilgilikisiad"]
[band summary s]
height = 5
[memo toplam]
rect = 0, 0, 40, 5
text = [CURRENT#-1] [SUM(frmraporgecis.qsorgu."FIYAT")]
)",
                                                      "liste.rapor");
    const PreparedReport report = ReportEngine(t, sources).prepare();
    QCOMPARE(report.isEmpty(), rows == 0);
    int printedRows = 0;
    QStringList groups;
    QString summary;
    for (const PreparedPage& page : report.pages)
        for (const PreparedBand& band : page.bands) {
            // The counter grows with each master band, so a skipped, repeated or reordered row
            // fails at the first wrong name.
            if (band.type == BandType::MasterData)
                QCOMPARE(band.items[0].text, QStringLiteral("Kişi %1").arg(++printedRows));
            if (band.type == BandType::GroupHeader)
                groups << band.items[0].text;
            if (band.type == BandType::Summary)
                summary = band.items[0].text;
        }
    // With printifempty = false an empty dataset gives no bands, so the expectations below hold
    // only for data.
    if (rows == 0)
        return;
    QCOMPARE(printedRows, rows);
    QCOMPARE(groups, rows > 1 ? QStringList({"Çınar", "Şölen"}) : QStringList({"Şölen"}));
    // For 95 rows this is "95 237,5": 95 * 2.5 with the report's decimal comma in place of the
    // point.
    QCOMPARE(summary, QStringLiteral("%1 %2").arg(rows).arg(QString::number(rows * 2.5).replace('.', ',')));
}

// "dm.IBKOOP" through the program's registered "dm", "IBRESIM" as a dataset of the printing window.
void TestReportDataset::namedObjectsAndOwner()
{
    DbFixture fixture("create table KOOPERATIF (BLGLKODU integer, UNVANI varchar(80));"
                      "create table KART (SIRA integer, ADI varchar(40));");
    auto db = fixture.open();
    yt::db::Transaction tr(*db);
    yt::db::Query(tr, "insert into KOOPERATIF values (0, 'Çağlayan Yemekhanesi')").execute();
    yt::db::Query(tr, "insert into KART values (7, 'Şükrü')").execute();

    // The datasets are children of these QObjects, which delete them. Both owners are declared
    // after the transaction, so the datasets are gone before it ends.
    QObject dm;
    auto* koop = new yt::db::Dataset(tr, &dm);
    koop->setObjectName("IBKOOP");
    koop->setTable("KOOPERATIF");
    koop->open();
    yt::app::RegisteredName name("dm", &dm);
    QObject window;
    auto* resim = new yt::db::Dataset(tr, &window);
    resim->setObjectName("IBRESIM");
    resim->setSelect("SELECT SIRA, ADI FROM KART WHERE SIRA = :PSIRA");
    resim->setParameter("PSIRA", 7);
    resim->open();

    SourceRegistry sources;
    // A name without a prefix is looked up among this object's datasets, which is why IBRESIM
    // resolves and IBKOOP, a child of dm, does not.
    sources.setOwner(&window);
    QVERIFY(sources.find("DM.ibkoop"));
    QCOMPARE(sources.find("dm.IBKOOP"), sources.find("dm.ibkoop")); // one adapter per dataset
    QVERIFY(!sources.find("dm.YOK"));
    QVERIFY(!sources.find("frmyok.IBKOOP"));
    QVERIFY(!sources.find("IBKOOP")); // not a dataset of the window

    const ReportTemplate t = ReportTemplate::fromText(R"([report]
[band title t]
height = 10
[memo m]
rect = 0, 0, 100, 10
text = [dm.IBKOOP."UNVANI"] - [IBRESIM."ADI"]
)",
                                                      "fis.rapor");
    const PreparedReport report = ReportEngine(t, sources).prepare();
    QCOMPARE(report.pages.at(0).bands.at(0).items.at(0).text, QStringLiteral("Çağlayan Yemekhanesi - Şükrü"));
}

QTEST_GUILESS_MAIN(TestReportDataset)
#include "tst_reportdataset.moc"
