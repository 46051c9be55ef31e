/*
 * Checks the two ways of producing a new key number. nextKey() draws from a sequence and must stay
 * ahead of keys already in the table, so numbers are neither reused after a delete nor shared
 * between connections. maxPlusOne() takes the largest stored value plus one, over the whole table
 * or a class of rows. Both accept only listed table and column names.
 */
#include "dbfixture.h"

#include "platform/db/dberror.h"
#include "platform/db/keys.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QSet>
#include <QTest>

using namespace yt::db;

namespace
{

using KeyRows = QList<QPair<int, int>>; // SIRA, KARTID

// KART and ISLEM each have a sequence; ODEME has none and is used with maxPlusOne() only.
const char* const ddl = R"(
create table KART (SIRA double precision, ADI varchar(20));
create sequence KART_SEQ;
create table ISLEM (SIRAKOD integer);
create sequence ISLEM_SEQ;
create table ODEME (SIRA integer, KARTID integer);
)";

// Bound as a double to match the column. Whole numbers of the size used here are represented
// exactly.
void insertKart(Transaction& tr, qint64 sira)
{
    Query insert(tr, "insert into KART (SIRA) values (:SIRA)");
    insert.bindValue("SIRA", double(sira));
    insert.execute();
}

} // namespace

class TestKeys : public QObject
{
    Q_OBJECT
private slots:
    void init() { fixture_ = std::make_unique<DbFixture>(QString::fromLatin1(ddl)); }
    void cleanup() { fixture_.reset(); }
    void followsTheLargestKey_data();
    void followsTheLargestKey();
    void deletedTopKeyIsNeverReused();
    void twoAttachmentsNeverCollide();
    void maxPlusOne_data();
    void maxPlusOne();
    void refusesNamesOutsideTheLists_data();
    void refusesNamesOutsideTheLists();

private:
    std::unique_ptr<DbFixture> fixture_;
};

void TestKeys::followsTheLargestKey_data()
{
    QTest::addColumn<QList<qint64>>("existing");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("empty table") << QList<qint64>{} << qint64(1);
    // These rows were stored without drawing from the sequence, which therefore lags behind them.
    // nextKey() has to go past the largest, 17, whatever their order, and return 18.
    QTest::newRow("rows from an older program") << QList<qint64>{3, 17, 9} << qint64(18);
    QTest::newRow("large keys") << QList<qint64>{7000000} << qint64(7000001);
}

void TestKeys::followsTheLargestKey()
{
    QFETCH(QList<qint64>, existing);
    QFETCH(qint64, expected);
    auto db = fixture_->open();
    Transaction tr(*db);
    for (qint64 key : existing)
        insertKart(tr, key);
    QCOMPARE(nextKey(tr, "KART", "SIRA"), expected);
    insertKart(tr, expected);
    // Lower-case names lead to the same sequence, and the number continues from the previous call:
    // after 18 comes 19.
    QCOMPARE(nextKey(tr, "kart", "sira"), expected + 1);
}

void TestKeys::deletedTopKeyIsNeverReused()
{
    auto db = fixture_->open();
    Transaction tr(*db);
    const qint64 first = nextKey(tr, "KART", "SIRA");
    insertKart(tr, first);
    const qint64 second = nextKey(tr, "KART", "SIRA");
    insertKart(tr, second);
    // On a new database the keys are 1 and 2. With 2 deleted the largest key is 1 again, so a
    // maximum plus one would hand out 2 a second time; the sequence moves on to 3.
    Query remove(tr, "delete from KART where SIRA = :SIRA");
    remove.bindValue("SIRA", double(second));
    remove.execute();
    tr.commit();
    QCOMPARE(nextKey(tr, "KART", "SIRA"), second + 1);
}

void TestKeys::twoAttachmentsNeverCollide()
{
    auto a = fixture_->open();
    auto b = fixture_->open();
    // Both transactions are open at the same time, so the two connections draw keys in turn while
    // each has uncommitted rows.
    Transaction ta(*a);
    Transaction tb(*b);
    QSet<qint64> seen;
    for (int i = 0; i < 20; ++i) {
        // Neither sees the other's uncommitted rows: only the sequence keeps them apart.
        const qint64 ka = nextKey(ta, "ISLEM", "SIRAKOD");
        const qint64 kb = nextKey(tb, "ISLEM", "SIRAKOD");
        QVERIFY(!seen.contains(ka));
        seen.insert(ka);
        QVERIFY(!seen.contains(kb));
        seen.insert(kb);
        Query ia(ta, "insert into ISLEM (SIRAKOD) values (:K)");
        ia.bindValue("K", ka);
        ia.execute();
        Query ib(tb, "insert into ISLEM (SIRAKOD) values (:K)");
        ib.bindValue("K", kb);
        ib.execute();
        // Commits after every fifth round, at i = 4, 9, 14 and 19, so that keys are drawn with
        // both committed and pending rows in the table.
        if (i % 5 == 4) {
            ta.commit();
            tb.commit();
        }
    }
    QCOMPARE(seen.size(), 40);
}

void TestKeys::maxPlusOne_data()
{
    QTest::addColumn<KeyRows>("rows");
    QTest::addColumn<QVariant>("kartId"); // invalid: no class
    QTest::addColumn<qint64>("expected");
    // The pairs are SIRA and KARTID. With {4, 0} and {9, 3} the whole table gives 9 + 1 = 10,
    // while the class KARTID = 0 holds only the 4 and gives 5. An empty table or class starts at
    // 1.
    QTest::newRow("empty") << KeyRows{} << QVariant() << qint64(1);
    QTest::newRow("whole table") << KeyRows{{4, 0}, {9, 3}} << QVariant() << qint64(10);
    QTest::newRow("class of rows") << KeyRows{{4, 0}, {9, 3}} << QVariant(0) << qint64(5);
    QTest::newRow("empty class") << KeyRows{{9, 3}} << QVariant(0) << qint64(1);
}

void TestKeys::maxPlusOne()
{
    QFETCH(KeyRows, rows);
    QFETCH(QVariant, kartId);
    QFETCH(qint64, expected);
    auto db = fixture_->open();
    Transaction tr(*db);
    Query insert(tr, "insert into ODEME (SIRA, KARTID) values (:SIRA, :KARTID)");
    for (const auto& row : rows) {
        insert.bindValue("SIRA", row.first);
        insert.bindValue("KARTID", row.second);
        insert.execute();
    }
    // Qualified because the test slot of the same name hides the function inside the class.
    // QVariant(0) is valid, so class 0 is not mistaken for no class.
    const qint64 key = kartId.isValid() ? yt::db::maxPlusOne(tr, "ODEME", "SIRA", "KARTID", kartId)
                                        : yt::db::maxPlusOne(tr, "ODEME", "SIRA");
    QCOMPARE(key, expected);
}

void TestKeys::refusesNamesOutsideTheLists_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    // This system table exists in every Firebird database and is still refused: the list decides,
    // not whether the name exists.
    QTest::newRow("unknown table") << "RDB$DATABASE"
                                   << "SIRA";
    QTest::newRow("unknown column") << "ODEME"
                                    << "TUTAR";
    // Names cannot be bound as parameters and have to stand in the SQL text, so a column that
    // carries SQL of its own must be rejected before a statement is built.
    QTest::newRow("injected text") << "ODEME"
                                   << "SIRA) from ODEME; --";
}

void TestKeys::refusesNamesOutsideTheLists()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    auto db = fixture_->open();
    Transaction tr(*db);
    QVERIFY_THROWS_EXCEPTION(DbError, yt::db::maxPlusOne(tr, table, column));
    QVERIFY_THROWS_EXCEPTION(DbError, nextKey(tr, table, column));
    // Does not use the row's names: maxPlusOne() accepts this pair, yet nextKey() must refuse it
    // on every row.
    QVERIFY_THROWS_EXCEPTION(DbError, nextKey(tr, "ODEME", "SIRA")); // listed, but not a ruled key
}

QTEST_GUILESS_MAIN(TestKeys)
#include "tst_keys.moc"
