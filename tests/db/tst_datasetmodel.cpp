/*
 * Checks that DatasetModel shows Qt views exactly the rows its Dataset holds, while rows are
 * fetched, edited, added, removed or read anew. Calls go both ways: fetchMore() and setData() on
 * the model drive the dataset, and changes made on the dataset must come back as the model's row
 * count and signals. All tests share one table of 1000 rows filled once, so those that write end
 * with a rollback.
 */
#include "dbfixture.h"

#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QTest>

using namespace yt::db;

namespace
{

const char* const ddl = "create table ISLEM (SIRAKOD integer, ADI varchar(20));";

} // namespace

class TestDatasetModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void fetchesIncrementally();
    void captionsAndColumns();
    void editsPostThroughTheDataset();
    void followsInsertsAndRemovals();
    void refreshKeepsTheCountRight();

private:
    std::unique_ptr<DbFixture> fixture_;
    std::unique_ptr<Database> db_;
};

// Runs once for the whole class. Row n has SIRAKOD n, so in SIRAKOD order the row at index r holds
// r + 1, which the tests below rely on.
void TestDatasetModel::initTestCase()
{
    fixture_ = std::make_unique<DbFixture>(QString::fromLatin1(ddl));
    db_ = fixture_->open();
    Transaction tr(*db_);
    Query insert(tr, "insert into ISLEM (SIRAKOD, ADI) values (:K, :A)");
    for (int i = 1; i <= 1000; ++i) {
        insert.bindValue("K", i);
        insert.bindValue("A", QStringLiteral("SATIR %1").arg(i));
        insert.execute();
    }
}

void TestDatasetModel::cleanupTestCase()
{
    db_.reset();
    fixture_.reset();
}

void TestDatasetModel::fetchesIncrementally()
{
    Transaction tr(*db_);
    Dataset islem(tr);
    islem.setTable("ISLEM");
    islem.setOrderBy("SIRAKOD");
    islem.setFetchBlock(50);
    islem.open();
    DatasetModel model(&islem);
    // Two block sizes are at work: the dataset's 50 rows come with open(), the model's 100 with
    // each fetchMore(). That gives 50, then 150, and on up to 1000, where canFetchMore() turns
    // false and ends the loop.
    model.setFetchBlock(100);
    QCOMPARE(model.rowCount(), 50);
    QVERIFY(model.canFetchMore({}));
    model.fetchMore({});
    QCOMPARE(model.rowCount(), 150);
    QCOMPARE(model.data(model.index(149, 0)).toInt(), 150);
    while (model.canFetchMore({}))
        model.fetchMore({});
    QCOMPARE(model.rowCount(), 1000);
    QCOMPARE(model.data(model.index(999, 1)).toString(), QStringLiteral("SATIR 1000"));
}

void TestDatasetModel::captionsAndColumns()
{
    Transaction tr(*db_);
    Dataset islem(tr);
    islem.setTable("ISLEM");
    islem.open();
    DatasetModel model(&islem);
    QCOMPARE(model.columnCount(), 2);
    // Columns are counted among those shown, so ADI becomes column 0. The caption set below finds
    // it by a lower case name.
    model.setColumns({"ADI"});
    QCOMPARE(model.columnCount(), 1);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("ADI"));
    model.setCaption("adi", QStringLiteral("Adı Soyadı"));
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Adı Soyadı"));
    // A model is read-only until setEditable(true): the flag is absent and setData() refuses.
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(!model.setData(model.index(0, 0), "X"));
}

void TestDatasetModel::editsPostThroughTheDataset()
{
    Transaction tr(*db_);
    Dataset islem(tr);
    islem.setTable("ISLEM");
    islem.setOrderBy("SIRAKOD");
    islem.open();
    DatasetModel model(&islem);
    model.setEditable(true);
    QVERIFY(model.flags(model.index(2, 1)) & Qt::ItemIsEditable);
    // One setData() moves the dataset to row 2, edits and posts, which is why the state is Browse
    // again straight after.
    QVERIFY(model.setData(model.index(2, 1), QStringLiteral("DEĞİŞTİ")));
    QCOMPARE(islem.currentRow(), 2);
    QCOMPARE(islem.state(), Dataset::State::Browse);
    // Read in the same transaction, since the change is never committed and another would not see
    // it.
    Query check(tr, "select ADI from ISLEM where SIRAKOD = 3");
    check.execute();
    QVERIFY(check.next());
    QCOMPARE(check.value(0).toString(), QStringLiteral("DEĞİŞTİ"));
    tr.rollback();
}

void TestDatasetModel::followsInsertsAndRemovals()
{
    Transaction tr(*db_);
    Dataset islem(tr);
    islem.setTable("ISLEM");
    islem.setOrderBy("SIRAKOD");
    islem.setFetchBlock(20);
    islem.open();
    DatasetModel model(&islem);
    // The counts run 20, 21 with the new row, and 221 after a fetch of the model's default 200,
    // which moves the new row from index 20 to 220. Cancelling leaves 220, removing the first row
    // 219.
    islem.append();
    QCOMPARE(model.rowCount(), 21);
    model.fetchMore({}); // rows fetched while the new row is open go before it
    QCOMPARE(model.rowCount(), 221);
    QCOMPARE(islem.currentRow(), 220);
    islem.cancel();
    QCOMPARE(model.rowCount(), 220);
    islem.first();
    islem.remove();
    QCOMPARE(model.rowCount(), 219);
    QCOMPARE(model.data(model.index(0, 0)).toInt(), 2);
    islem.close();
    QCOMPARE(model.rowCount(), 0);
    // Brings back the removed row, which other tests count.
    tr.rollback();
}

// A view reads rows as soon as the model says they came: while a dataset opens again (a refresh), every
// row the model counts is a row the dataset holds.
void TestDatasetModel::refreshKeepsTheCountRight()
{
    Transaction tr(*db_);
    Dataset islem(tr);
    islem.setTable("ISLEM");
    islem.setFilter("SIRAKOD <= :SON");
    islem.setOrderBy("SIRAKOD");
    islem.setParameter("SON", 30);
    islem.setFetchBlock(20);
    islem.open();
    // Reads both blocks, 20 and 10 rows, so that the model starts with all 30.
    islem.last();
    DatasetModel model(&islem);
    QCOMPARE(model.rowCount(), 30);
    int checks = 0;
    // Runs inside the model's own signals, where a view would read. A failed QCOMPARE leaves only
    // the lambda, but the test is still marked as failed.
    const auto check = [&] {
        ++checks;
        QCOMPARE(model.rowCount(), islem.fetchedRows());
        if (model.rowCount() > 0)
            QVERIFY(model.data(model.index(model.rowCount() - 1, 0)).isValid());
    };
    connect(&model, &QAbstractItemModel::rowsInserted, this, check);
    connect(&model, &QAbstractItemModel::modelReset, this, check);
    // The dataset tells its new current row before its reset: the model may still count the rows it had,
    // but reads only what the dataset holds.
    connect(&islem, &Dataset::currentRowChanged, this, [&](int row) {
        for (int r = 0; r < model.rowCount(); ++r)
            QCOMPARE(model.data(model.index(r, 0)).isValid(), r < islem.fetchedRows());
        // SIRAKOD is the index plus one, so this shows that the new current row is readable
        // already.
        if (row >= 0)
            QCOMPARE(model.data(model.index(row, 0)).toInt(), row + 1);
    });
    islem.refresh();
    // Without this the test would pass if neither signal ever came.
    QVERIFY(checks > 0);
    islem.setParameter("SON", 0); // opens again on no row at all
    islem.refresh();
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.data(model.index(5, 0)).isValid());
}

QTEST_GUILESS_MAIN(TestDatasetModel)
#include "tst_datasetmodel.moc"
