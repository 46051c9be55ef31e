/*
 * Exercises Dataset against a Firebird database that is built anew for every run of a test
 * function. A test stores its rows through fill() or a Query, then opens a Transaction, hangs a
 * Dataset on it and drives the dataset by hand: moving, locating, editing, committing. What the
 * dataset shows is checked on the spot. What it wrote is checked by count(), which reads in a
 * transaction of its own and so needs the test's commit first. The last tests count signals,
 * because code that follows a dataset depends on how many come and when.
 */
#include "dbfixture.h"

#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QSignalSpy>
#include <QTest>

using namespace yt::db;

namespace
{

// Neither table declares a primary key, so a dataset has no key columns here unless a test names
// them with setKeyFields(). SIRA is not unique either: filling twice repeats its values.
const char* const ddl = R"(
create table KART (SIRA double precision, ADI varchar(20), KOOPID varchar(10));
create table KONTORHAKKI (KARTID integer, ADET integer);
)";

// Row i gets SIRA i * 10, so in SIRA order it stands at index i - 1: SIRA 270 is row 27, index 26.
// The gaps of ten leave room for a value between two rows (15) and for one that is surely absent
// (275).
void fill(Database& db, int rows, const QString& koop = QStringLiteral("1"))
{
    Transaction tr(db);
    Query insert(tr, "insert into KART (SIRA, ADI, KOOPID) values (:SIRA, :ADI, :KOOP)");
    for (int i = 1; i <= rows; ++i) {
        insert.bindValue("SIRA", i * 10);
        insert.bindValue("ADI", QStringLiteral("KİŞİ %1").arg(i));
        insert.bindValue("KOOP", koop);
        insert.execute();
    }
    // The datasets under test read in another transaction, which sees these rows once they are
    // committed.
    tr.commit();
}

// KART in SIRA order, fetched `block` rows at a time.
void openKart(Dataset& kart, int block = 100, const QStringList& keyFields = {})
{
    kart.setTable("KART");
    kart.setOrderBy("SIRA");
    // An empty list names no key. Tests that must find a row again by its value pass {"SIRA"}.
    kart.setKeyFields(keyFields);
    kart.setFetchBlock(block);
    kart.open();
}

// Sees committed work only, as it runs in its own transaction. Calling it before the test's
// tr.commit() would count the rows as they were before the edits.
int count(Database& db, const QString& sql)
{
    Transaction tr(db);
    Query q(tr, sql);
    q.execute();
    // An aggregate without grouping always yields one row, so the result of next() needs no check.
    q.next();
    return q.value(0).toInt();
}

} // namespace

class TestDataset : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before and cleanup() after each test function and each data row, so no
    // test sees another's rows.
    void init();
    void cleanup();
    void fetchesInBlocks();
    void navigation();
    void locateFetchesUntilFound();
    void filterTakesParameters();
    void editPostAndCancel();
    void movingOffAnEditedRowPostsIt();
    void insertAndAppendPlaceTheRow();
    void unpostedInsertIsDroppedOnClose();
    void removeDeletesOnlyTheCurrentRow();
    void keylessTableIsEditedByDbKey();
    void readOnlySelectRefusesEdits();
    void selectWithUpdateTableIsEditable();
    void commitRetainingKeepsPosition();
    void hardCommitReopensAtTheCurrentKey();
    void commitWithoutRestartKeepsBrowsing();
    void signalsFollowStateAndRow();
    void movingWhilePostSignalsStoresTheRowOnce_data();
    void movingWhilePostSignalsStoresTheRowOnce();

private:
    // Declared before db_ so that it is destroyed after it: the connection has to go before the
    // fixture that opened it. cleanup() keeps the same order.
    std::unique_ptr<DbFixture> fixture_;
    std::unique_ptr<Database> db_;
};

void TestDataset::init()
{
    fixture_ = std::make_unique<DbFixture>(QString::fromLatin1(ddl));
    db_ = fixture_->open();
}

void TestDataset::cleanup()
{
    db_.reset();
    fixture_.reset();
}

// With 25 rows and blocks of 10 the fetches bring 10, 10 and 5 rows. The short block is what shows
// the end, and asking again after it gives 0 and no error.
void TestDataset::fetchesInBlocks()
{
    fill(*db_, 25);
    Transaction tr(*db_);
    Dataset kart(tr);
    openKart(kart, 10);
    QCOMPARE(kart.fetchedRows(), 10);
    QVERIFY(!kart.allFetched());
    QCOMPARE(kart.fetchMore(10), 10);
    QCOMPARE(kart.fetchMore(10), 5);
    QVERIFY(kart.allFetched());
    QCOMPARE(kart.fetchMore(10), 0);
    // Rows are indexed from 0, so index 24 is the 25th row, with SIRA 25 * 10.
    QCOMPARE(kart.valueAt(24, kart.fieldIndex("SIRA")).toInt(), 250);
}

// Five rows in blocks of two make next() fetch twice on its way down, so the walk also covers
// crossing a block's edge.
void TestDataset::navigation()
{
    fill(*db_, 5);
    Transaction tr(*db_);
    Dataset kart(tr);
    openKart(kart, 2);
    QVERIFY(kart.bof());
    QCOMPARE(kart.value("SIRA").toInt(), 10);
    QVERIFY(!kart.prior());
    // Starts at 1 because open() already stands on the first row, unlike a Query, which needs
    // next() to reach it.
    int seen = 1;
    while (kart.next())
        ++seen;
    QCOMPARE(seen, 5);
    // The next() that returned false left the dataset on the last row: eof() is true and SIRA 50
    // can still be read, here by a lower case name.
    QVERIFY(kart.eof());
    QCOMPARE(kart.value("sira").toInt(), 50);
    QVERIFY(kart.prior());
    QCOMPARE(kart.value("SIRA").toInt(), 40);
    QVERIFY(kart.first());
    QCOMPARE(kart.currentRow(), 0);
    QVERIFY(kart.last());
    QCOMPARE(kart.currentRow(), 4);
    QVERIFY_THROWS_EXCEPTION(DbError, kart.value("YOK"));

    Dataset empty(tr);
    empty.setTable("KONTORHAKKI");
    empty.open();
    QVERIFY(empty.isEmpty());
    // With no rows both ends hold at once and the current row is -1. Reading a known field then
    // gives null, whereas an unknown name, as above, throws.
    QVERIFY(empty.bof() && empty.eof());
    QCOMPARE(empty.currentRow(), -1);
    QVERIFY(!empty.next());
    QVERIFY(empty.value("ADET").isNull());
}

void TestDataset::locateFetchesUntilFound()
{
    fill(*db_, 30);
    Transaction tr(*db_);
    Dataset kart(tr);
    openKart(kart, 5);
    // Index 26 lies far beyond the five rows fetched by open(), so locate() has to go on fetching
    // until it meets the value.
    QVERIFY(kart.locate("SIRA", 270));
    QCOMPARE(kart.value("ADI").toString(), QStringLiteral("KİŞİ 27"));
    // The wanted row lies above the current one, so the search has to cover the rows from the top
    // and not just those below.
    QVERIFY(kart.locate("ADI", QStringLiteral("KİŞİ 3")));
    QCOMPARE(kart.currentRow(), 2);
    // A miss returns false and leaves the current row where it was, at index 2.
    QVERIFY(!kart.locate("SIRA", 275));
    QCOMPARE(kart.currentRow(), 2);
    // With a map every pair must match the same row; here both belong to index 3.
    QVERIFY(kart.locate(QVariantMap{{"SIRA", 40.0}, {"ADI", QStringLiteral("KİŞİ 4")}}));
}

void TestDataset::filterTakesParameters()
{
    fill(*db_, 3, "1");
    fill(*db_, 4, "2");
    Transaction tr(*db_);
    Dataset kart(tr);
    kart.setTable("KART");
    kart.setFilter("KOOPID = :KOOP");
    kart.setParameter("KOOP", "2");
    kart.open();
    // fetchedRows() counts what has been read so far, so last() is needed to bring in every
    // matching row before the count is compared.
    kart.last();
    QCOMPARE(kart.fetchedRows(), 4);
    // The new value takes effect when refresh() runs the select again: the four rows of "2" give
    // way to the three of "1".
    kart.setParameter("KOOP", "1");
    kart.refresh();
    kart.last();
    QCOMPARE(kart.fetchedRows(), 3);
}

void TestDataset::editPostAndCancel()
{
    fill(*db_, 3);
    Transaction tr(*db_);
    Dataset kart(tr);
    openKart(kart);
    kart.next();
    QVERIFY_THROWS_EXCEPTION(DbError, kart.setValue("ADI", "X")); // browse state
    kart.edit();
    QCOMPARE(kart.state(), Dataset::State::Edit);
    kart.setValue("ADI", QStringLiteral("ÇAĞLA"));
    // Cancelling puts back the value the row had before edit(), without a new read by the test.
    // The same change is then made again and posted.
    kart.cancel();
    QCOMPARE(kart.state(), Dataset::State::Browse);
    QCOMPARE(kart.value("ADI").toString(), QStringLiteral("KİŞİ 2"));
    kart.edit();
    kart.setValue("ADI", QStringLiteral("ÇAĞLA"));
    kart.post();
    QCOMPARE(kart.value("ADI").toString(), QStringLiteral("ÇAĞLA"));
    tr.commit();
    QCOMPARE(count(*db_, "select count(*) from KART where ADI = 'ÇAĞLA' and SIRA = 20"), 1);
}

void TestDataset::movingOffAnEditedRowPostsIt()
{
    fill(*db_, 3);
    Transaction tr(*db_);
    Dataset kart(tr);
    openKart(kart);
    kart.edit();
    kart.setValue("ADI", QStringLiteral("YENİ"));
    // Leaving the row posts the pending edit; there is no explicit post() here. The final count
    // asks for SIRA 10, the row that was left, so a write to the row arrived at would fail the
    // test.
    kart.next();
    QCOMPARE(kart.state(), Dataset::State::Browse);
    tr.commit();
    QCOMPARE(count(*db_, "select count(*) from KART where ADI = 'YENİ' and SIRA = 10"), 1);
}

void TestDataset::insertAndAppendPlaceTheRow()
{
    fill(*db_, 3);
    Transaction tr(*db_);
    Dataset kart(tr);
    openKart(kart);
    kart.next();
    // insert() opens the new row at the current index, 1, and pushes SIRA 20 and 30 down; append()
    // later opens one after the last row. The row count goes 3, 4, 5, so the appended row stands
    // at index 4.
    kart.insert();
    QCOMPARE(kart.state(), Dataset::State::Insert);
    QCOMPARE(kart.currentRow(), 1);
    QCOMPARE(kart.fetchedRows(), 4);
    QVERIFY(kart.value("SIRA").isNull());
    kart.setValue("SIRA", 15);
    kart.setValue("ADI", QStringLiteral("ARAYA"));
    kart.post();
    QCOMPARE(kart.value("SIRA").toInt(), 15);
    kart.append();
    QCOMPARE(kart.currentRow(), 4);
    kart.setValue("SIRA", 99);
    kart.post();
    tr.commit();
    QCOMPARE(count(*db_, "select count(*) from KART"), 5);
    // KOOPID was never set on the new row, so it must reach the table as null.
    QCOMPARE(count(*db_, "select count(*) from KART where SIRA = 15 and ADI = 'ARAYA' and KOOPID is null"),
             1);
}

void TestDataset::unpostedInsertIsDroppedOnClose()
{
    fill(*db_, 2);
    Transaction tr(*db_);
    {
        Dataset kart(tr);
        kart.setTable("KART");
        kart.open();
        kart.insert();
        kart.setValue("SIRA", 77);
        // close() discards the open row, whereas moving off a row posts it. Reopening and finding
        // no 77 shows that nothing was sent.
        kart.close();
        QCOMPARE(kart.state(), Dataset::State::Inactive);
        kart.open();
        QVERIFY(!kart.locate("SIRA", 77));
        kart.append();
        kart.setValue("SIRA", 78);
    } // the window goes with its row unposted
    // Committed after the dataset is gone, so that a row 78 wrongly written by its destruction
    // would show in the count.
    tr.commit();
    QCOMPARE(count(*db_, "select count(*) from KART"), 2);
}

void TestDataset::removeDeletesOnlyTheCurrentRow()
{
    fill(*db_, 3);
    Transaction tr(*db_);
    Dataset kart(tr);
    openKart(kart, 100, {"SIRA"});
    kart.next();
    // Removing index 1 brings SIRA 30 up into its place, and that becomes the current row.
    // Removing 30, now the last, leaves no row below, so the current row falls back to index 0.
    kart.remove();
    QCOMPARE(kart.fetchedRows(), 2);
    QCOMPARE(kart.value("SIRA").toInt(), 30);
    kart.remove();
    QCOMPARE(kart.currentRow(), 0);
    QCOMPARE(kart.value("SIRA").toInt(), 10);
    tr.commit();
    QCOMPARE(count(*db_, "select count(*) from KART"), 1);
}

// The three rows are equal in every column, so nothing but RDB$DB_KEY tells them apart. Matching
// by column values would update or delete all of them; the right result is one 9, one 5 and one
// row gone.
void TestDataset::keylessTableIsEditedByDbKey()
{
    {
        Transaction tr(*db_);
        Query insert(tr, "insert into KONTORHAKKI (KARTID, ADET) values (1, 5)");
        insert.execute();
        insert.execute();
        insert.execute();
    }
    Transaction tr(*db_);
    Dataset hak(tr);
    hak.setTable("KONTORHAKKI");
    hak.open();
    hak.next();
    hak.edit();
    hak.setValue("ADET", 9);
    hak.post();
    hak.next();
    hak.remove();
    tr.commit();
    QCOMPARE(count(*db_, "select count(*) from KONTORHAKKI where ADET = 9"), 1);
    QCOMPARE(count(*db_, "select count(*) from KONTORHAKKI where ADET = 5"), 1);
}

void TestDataset::readOnlySelectRefusesEdits()
{
    fill(*db_, 2);
    Transaction tr(*db_);
    Dataset list(tr);
    list.setSelect("select SIRA, ADI from KART where SIRA > :EN_AZ order by SIRA");
    // Parameter names match whatever their case, with or without the leading colon. The value 10
    // leaves only SIRA 20 of the two rows.
    list.setParameter(":en_az", 10);
    list.open();
    QCOMPARE(list.value("SIRA").toInt(), 20);
    // A free select names no table to write to, so each editing call throws instead of changing
    // state.
    QVERIFY(!list.isEditable());
    QVERIFY_THROWS_EXCEPTION(DbError, list.edit());
    QVERIFY_THROWS_EXCEPTION(DbError, list.insert());
    QVERIFY_THROWS_EXCEPTION(DbError, list.remove());

    Dataset missing(tr);
    // The parameter S is left without a value on purpose: open() must throw and not run the select
    // with a null.
    missing.setSelect("select SIRA from KART where SIRA = :S");
    QVERIFY_THROWS_EXCEPTION(DbError, missing.open());
}

void TestDataset::selectWithUpdateTableIsEditable()
{
    fill(*db_, 2);
    Transaction tr(*db_);
    Dataset list(tr);
    // The select carries RDB$DB_KEY itself, and setUpdateTable() names the table to write. The key
    // column is kept out of fields(), so two remain.
    list.setSelect("select K.SIRA, K.ADI, K.RDB$DB_KEY from KART K order by K.SIRA");
    list.setUpdateTable("KART");
    list.open();
    QCOMPARE(list.fields().size(), 2); // RDB$DB_KEY is the dataset's own
    list.next();
    list.edit();
    list.setValue("ADI", QStringLiteral("DÜZELDİ"));
    list.post();
    tr.commit();
    QCOMPARE(count(*db_, "select count(*) from KART where ADI = 'DÜZELDİ' and SIRA = 20"), 1);
}

void TestDataset::commitRetainingKeepsPosition()
{
    fill(*db_, 30);
    Transaction tr(*db_);
    Dataset kart(tr);
    openKart(kart, 10);
    // SIRA 80 is index 7, inside the first block of 10, so 20 rows are still unread when the
    // commit comes.
    kart.locate("SIRA", 80);
    kart.edit();
    kart.setValue("ADI", QStringLiteral("KAYDEDİLDİ"));
    kart.post();
    tr.commitRetaining();
    QCOMPARE(kart.currentRow(), 7);
    QCOMPARE(kart.value("ADI").toString(), QStringLiteral("KAYDEDİLDİ"));
    QVERIFY(kart.last()); // the cursor is still open: the other rows come
    QCOMPARE(kart.fetchedRows(), 30);
}

void TestDataset::hardCommitReopensAtTheCurrentKey()
{
    fill(*db_, 30);
    auto other = fixture_->open();
    Transaction tr(*db_);
    Dataset kart(tr);
    openKart(kart, 10, {"SIRA"});
    QVERIFY(kart.locate("SIRA", 150));
    QCOMPARE(kart.currentRow(), 14);
    {
        // A second attachment commits three rows that sort ahead of all the others, so the row at
        // index 14 has to turn up at 17 once the dataset reads again.
        Transaction writer(*other);
        Query insert(writer, "insert into KART (SIRA, ADI) values (:S, 'BAŞKA')");
        for (int s : {1, 2, 3}) {
            insert.bindValue("S", s);
            insert.execute();
        }
        writer.commit();
    }
    // Made after locate(), so that the spies count only what the hard commit sends.
    QSignalSpy reset(&kart, &Dataset::reset);
    QSignalSpy moved(&kart, &Dataset::currentRowChanged);
    tr.hardCommit();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(kart.value("SIRA").toInt(), 150);
    QCOMPARE(kart.currentRow(), 17);
    QCOMPARE(moved.count(), 1); // the rows above it moved it down
    QVERIFY(kart.first());
    QCOMPARE(kart.value("ADI").toString(), QStringLiteral("BAŞKA"));

    // The same through the console's statement; the row found again where it was is no row change.
    QVERIFY(kart.locate("SIRA", 200));
    // SIRA 200 was located after the new rows came in, so this time reopening finds it at the same
    // index and sends no signal.
    moved.clear();
    Query commit(tr, "commit");
    commit.execute();
    QCOMPARE(kart.value("SIRA").toInt(), 200);
    QCOMPARE(moved.count(), 0);

    // Nor is it for a row known only by RDB$DB_KEY, nor for an empty dataset; a refresh is.
    Dataset byDbKey(tr), empty(tr);
    // Opened without key fields, so the row has to be found again by its database key.
    openKart(byDbKey);
    QVERIFY(byDbKey.locate("SIRA", 120));
    empty.setTable("KART");
    empty.setFilter("SIRA < 0");
    empty.open();
    QSignalSpy movedByDbKey(&byDbKey, &Dataset::currentRowChanged),
        movedEmpty(&empty, &Dataset::currentRowChanged);
    tr.hardCommit();
    QCOMPARE(byDbKey.value("SIRA").toInt(), 120);
    QCOMPARE(movedByDbKey.count(), 0);
    QCOMPARE(movedEmpty.count(), 0);
    byDbKey.refresh();
    QCOMPARE(movedByDbKey.count(), 1);
}

void TestDataset::commitWithoutRestartKeepsBrowsing()
{
    fill(*db_, 30);
    Transaction tr(*db_);
    Dataset kart(tr);
    openKart(kart, 10, {"SIRA"});
    kart.locate("SIRA", 50);
    tr.commit();
    QCOMPARE(kart.value("SIRA").toInt(), 50);
    // Only 10 of the 30 rows had been read at the commit; the other 20 must still come after it.
    QVERIFY(kart.last());
    QCOMPARE(kart.fetchedRows(), 30);
}

void TestDataset::signalsFollowStateAndRow()
{
    fill(*db_, 3);
    Transaction tr(*db_);
    Dataset kart(tr);
    kart.setTable("KART");
    kart.setOrderBy("SIRA");
    QSignalSpy states(&kart, &Dataset::stateChanged);
    QSignalSpy rows(&kart, &Dataset::currentRowChanged);
    QSignalSpy fields(&kart, &Dataset::fieldChanged);
    // The spies are in place before open(), so the first state seen is Browse. edit() and post()
    // change the state but not the row, hence four states and three row changes.
    kart.open();
    kart.next();
    kart.edit();
    kart.setValue("ADI", "X");
    kart.post();
    kart.close();
    QList<Dataset::State> seen;
    for (const auto& args : states)
        seen << args.at(0).value<Dataset::State>();
    QCOMPARE(seen, (QList<Dataset::State>{Dataset::State::Browse, Dataset::State::Edit,
                                          Dataset::State::Browse, Dataset::State::Inactive}));
    QCOMPARE(rows.count(), 3); // open, next, close
    QCOMPARE(rows.at(1).at(0).toInt(), 1);
    QCOMPARE(fields.count(), 1);
    QCOMPARE(fields.at(0).at(0).toString(), QStringLiteral("ADI"));
}

void TestDataset::movingWhilePostSignalsStoresTheRowOnce_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("aboutToPost") << 0;
    QTest::newRow("stateChanged") << 1;
    QTest::newRow("rowChanged") << 2;
}

void TestDataset::movingWhilePostSignalsStoresTheRowOnce()
{
    // A slot that moves the dataset while post() signals (a grid following its dataset, a lookup
    // refreshing): the new row is stored once, and the dataset ends browsing.
    QFETCH(int, signal);
    fill(*db_, 3);
    Transaction tr(*db_);
    Dataset kart(tr);
    openKart(kart);
    kart.append();
    kart.setValue("SIRA", 99);
    kart.setValue("ADI", QStringLiteral("YENİ"));
    int moves = 0;
    // Moves on the first call only. The counter rises before moveTo(), so signals sent by the move
    // itself find it above 0 and do not move again.
    const auto moveAway = [&] {
        if (moves++ == 0)
            kart.moveTo(0);
    };
    switch (signal) {
    case 0:
        connect(&kart, &Dataset::aboutToPost, this, moveAway);
        break;
    case 1:
        connect(&kart, &Dataset::stateChanged, this, moveAway);
        break;
    default:
        connect(&kart, &Dataset::rowChanged, this, moveAway);
        break;
    }
    kart.post();
    QVERIFY(moves > 0);
    QCOMPARE(kart.state(), Dataset::State::Browse);
    tr.commit();
    // Moving off an unposted row posts it, so a post() caught halfway could insert twice; that
    // would give 5 rows here, and 2 with SIRA 99.
    QCOMPARE(count(*db_, "select count(*) from KART"), 4);
    QCOMPARE(count(*db_, "select count(*) from KART where SIRA = 99"), 1);
}

// A class with Q_OBJECT declared in a .cpp needs its moc output included in that same file, hence
// the line below.
QTEST_GUILESS_MAIN(TestDataset)
#include "tst_dataset.moc"
