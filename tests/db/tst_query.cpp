/*
 * Tests Query and Transaction directly on Firebird: values and nulls in both directions, column
 * descriptions, errors, commits, lock conflicts, savepoints and statements that outlive a
 * reconnect or a schema change. The common path is to prepare a Query on a Transaction, bind by
 * name, execute, then step with next() before reading a value. Where a test must know what reached
 * the database, it reads through a second attachment. Each run of a test function gets a new
 * database, so the same IDs can be used throughout.
 */
#include "dbfixture.h"

#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/script.h"
#include "platform/db/transaction.h"

#include <QDate>
#include <QDateTime>
#include <QSignalSpy>
#include <QTest>
#include <QTime>

using namespace yt::db;

namespace
{

// One column for each kind of value. The two text blobs differ in character set, and that decides
// what comes back: NOT1 gives a QString, while RESIM, with set none, gives raw bytes.
const char* const ddl = R"(
create table T (
  ID integer not null primary key,
  AD varchar(20),
  TUTAR double precision,
  BUYUK bigint,
  ORAN numeric(9,2),
  GUN date,
  SAAT time,
  AN timestamp,
  NOT1 blob sub_type text,
  RESIM blob sub_type text character set none,
  VERI blob sub_type binary,
  HAM varchar(10) character set none);
)";

// 768 bytes holding each byte value three times. Zero bytes would cut short any handling as a C
// string, and the high ones would be spoiled by a text conversion.
QByteArray allBytes()
{
    QByteArray bytes;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b)
            bytes.append(char(b));
    return bytes;
}

} // namespace

class TestQuery : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void valuesRoundTrip_data();
    void emptyMomentsAreNull_data();
    void emptyMomentsAreNull();
    void valuesRoundTrip();
    void nullsComeBackNull();
    void repeatedNameBindsEveryPlace();
    void columnMetadata();
    void columnsByNameIgnoreCase();
    void rowsAffected();
    void unknownNamesAreErrors();
    void serverErrorCarriesItsMessage();
    void insertReturningGivesOneRow();
    void commitStatementIsHardCommit();
    void secondAttachmentSeesCommitWithoutHardCommit();
    void lockConflictRaisesAtOnce();
    void savepointRollsBackOnlyItsWork();
    void reconnectPreparesAgain();
    void schemaChangeOnTheAttachment_data();
    void schemaChangeOnTheAttachment();

private:
    std::unique_ptr<DbFixture> fixture_;
    std::unique_ptr<Database> db_;
};

void TestQuery::init()
{
    fixture_ = std::make_unique<DbFixture>(QString::fromLatin1(ddl));
    db_ = fixture_->open();
}

void TestQuery::cleanup()
{
    db_.reset();
    fixture_.reset();
}

void TestQuery::valuesRoundTrip_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    // Kept apart from the value because the column decides the type that comes back: the integer 7
    // returns as 7.0 from a double column, and 42 as "42" from a varchar.
    QTest::addColumn<QVariant>("expected");

    const QString turkish = QStringLiteral("ğüşıöçĞÜŞİÖÇ");
    QTest::newRow("turkish varchar") << "AD" << QVariant(turkish) << QVariant(turkish);
    QTest::newRow("turkish memo") << "NOT1" << QVariant(turkish + "\r\nikinci satır")
                                  << QVariant(turkish + "\r\nikinci satır");
    QTest::newRow("double") << "TUTAR" << QVariant(1234.5625) << QVariant(1234.5625);
    QTest::newRow("int into double") << "TUTAR" << QVariant(7) << QVariant(7.0);
    QTest::newRow("text into double") << "TUTAR" << QVariant(QStringLiteral("2.5")) << QVariant(2.5);
    // This is 2^53 + 1, which a double cannot hold: on a detour through one it would come back
    // ending in 992.
    QTest::newRow("bigint") << "BUYUK" << QVariant(qlonglong(9007199254740993LL))
                            << QVariant(qlonglong(9007199254740993LL));
    QTest::newRow("numeric") << "ORAN" << QVariant(12.34) << QVariant(12.34);
    QTest::newRow("int into varchar") << "AD" << QVariant(42) << QVariant(QStringLiteral("42"));
    QTest::newRow("date") << "GUN" << QVariant(QDate(2024, 2, 29)) << QVariant(QDate(2024, 2, 29));
    // The day before the engine's day zero, 17 November 1858, so the stored day number is
    // negative.
    QTest::newRow("old date") << "GUN" << QVariant(QDate(1858, 11, 16)) << QVariant(QDate(1858, 11, 16));
    QTest::newRow("time") << "SAAT" << QVariant(QTime(23, 59, 58, 120)) << QVariant(QTime(23, 59, 58, 120));
    QTest::newRow("timestamp") << "AN" << QVariant(QDateTime(QDate(2023, 1, 5), QTime(7, 30, 0)))
                               << QVariant(QDateTime(QDate(2023, 1, 5), QTime(7, 30, 0)));
    QTest::newRow("picture bytes in a NONE text blob")
        << "RESIM" << QVariant(allBytes()) << QVariant(allBytes());
    QTest::newRow("binary blob") << "VERI" << QVariant(allBytes()) << QVariant(allBytes());
    QTest::newRow("empty blob") << "VERI" << QVariant(QByteArray()) << QVariant(QByteArray());
    // 768 * 200 is 153,600 bytes, more than a single blob segment of at most 65,535 can carry, so
    // it has to be written and read in parts.
    QTest::newRow("large blob") << "VERI" << QVariant(allBytes().repeated(200))
                                << QVariant(allBytes().repeated(200));
    QTest::newRow("NONE varchar") << "HAM" << QVariant(QStringLiteral("Şiş"))
                                  << QVariant(QStringLiteral("Şiş"));
}

void TestQuery::valuesRoundTrip()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);
    Transaction tr(*db_);
    // A parameter can stand for a value but not for a column name, so the name is put into the
    // text.
    Query insert(tr, QStringLiteral("insert into T (ID, %1) values (1, :V)").arg(column));
    insert.bindValue("V", value);
    insert.execute();
    tr.commit();

    // Reading through a second attachment shows that the value was stored, not merely remembered
    // by the first.
    Database other;
    other.open(fixture_->params());
    Transaction tr2(other);
    Query select(tr2, QStringLiteral("select %1 from T where ID = :ID").arg(column));
    select.bindValue("ID", 1);
    select.execute();
    QVERIFY(select.next());
    const QVariant got = select.value(0);
    // The type is compared first, since a value of another type could still look equal after
    // conversion.
    QCOMPARE(got.typeId(), expected.typeId());
    // QCOMPARE on two doubles allows for a tiny rounding difference, which a scaled value such as
    // 12.34 may bring.
    if (expected.typeId() == QMetaType::Double)
        QCOMPARE(got.toDouble(), expected.toDouble());
    else
        QCOMPARE(got, expected);
    QVERIFY(!select.next());
}

void TestQuery::emptyMomentsAreNull_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    // What an empty date or time box hands over.
    QTest::newRow("date") << "GUN" << QVariant(QDate());
    QTest::newRow("time") << "SAAT" << QVariant(QTime());
    QTest::newRow("timestamp") << "AN" << QVariant(QDateTime());
}

void TestQuery::emptyMomentsAreNull()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    Transaction tr(*db_);
    Query insert(tr, QStringLiteral("insert into T (ID, %1) values (2, :V)").arg(column));
    // The variant does hold a date or time, only an invalid one, so it differs from the bare
    // QVariant() bound in nullsComeBackNull(). Both must be stored as null.
    insert.bindValue("V", value);
    insert.execute();
    Query select(tr, QStringLiteral("select %1 from T where ID = 2").arg(column));
    select.execute();
    QVERIFY(select.next());
    QVERIFY(select.isNull(0));
    tr.rollback();
}

void TestQuery::nullsComeBackNull()
{
    Transaction tr(*db_);
    Query insert(tr, "insert into T (ID, AD, TUTAR, GUN, RESIM) values (:ID, :AD, :TUTAR, :GUN, :RESIM)");
    insert.bindValue("ID", 1);
    insert.bindValue("AD", QVariant());
    insert.bindValue("TUTAR", QVariant());
    insert.bindValue("GUN", QVariant());
    insert.bindValue("RESIM", QVariant());
    insert.execute();
    Query select(tr, "select AD, TUTAR, GUN, RESIM from T");
    select.execute();
    QVERIFY(select.next());
    for (int i = 0; i < select.columnCount(); ++i) {
        QVERIFY2(select.isNull(i), qPrintable(select.column(i).name));
        QVERIFY(select.value(i).isNull());
        // A null keeps the type of its column, so a caller can tell a null date from a null text.
        QCOMPARE(select.value(i).typeId(), int(select.column(i).type));
    }
}

void TestQuery::repeatedNameBindsEveryPlace()
{
    Transaction tr(*db_);
    Query insert(tr, "insert into T (ID, BUYUK) values (:N, :N * 10)");
    // One binding fills both places of :N, so BUYUK becomes 30. Case and a leading colon do not
    // matter, as the two spellings in this test show.
    insert.bindValue("n", 3);
    insert.execute();
    Query select(tr, "select BUYUK from T where ID = :N and BUYUK = :N * 10");
    select.bindValue(":N", 3);
    select.execute();
    QVERIFY(select.next());
    QCOMPARE(select.value(0).toLongLong(), 30);
}

void TestQuery::columnMetadata()
{
    // Never executed: the columns are known as soon as the statement is prepared. Width is the
    // length in characters for the varchar columns and 0 for the rest.
    Transaction tr(*db_);
    Query select(tr, "select ID, AD, TUTAR as MIKTAR, HAM, RESIM, NOT1, GUN from T");
    QVERIFY(select.isSelect());
    QCOMPARE(select.columnCount(), 7);
    const struct {
        const char* name;
        QMetaType::Type type;
        int width;
    } expected[] = {{"ID", QMetaType::Int, 0},           {"AD", QMetaType::QString, 20},
                    {"MIKTAR", QMetaType::Double, 0},    {"HAM", QMetaType::QString, 10},
                    {"RESIM", QMetaType::QByteArray, 0}, {"NOT1", QMetaType::QString, 0},
                    {"GUN", QMetaType::QDate, 0}};
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(select.column(i).name, QString::fromLatin1(expected[i].name));
        QCOMPARE(select.column(i).type, expected[i].type);
        QCOMPARE(select.column(i).width, expected[i].width);
    }
    // The name is the alias MIKTAR, while field keeps the table's own column name.
    QCOMPARE(select.column(2).field, QStringLiteral("TUTAR"));
    QCOMPARE(select.column(0).relation, QStringLiteral("T"));
    QVERIFY(!select.column(0).nullable);
}

void TestQuery::columnsByNameIgnoreCase()
{
    Transaction tr(*db_);
    Query insert(tr, "insert into T (ID, AD) values (5, 'Ayşe')");
    insert.execute();
    Query select(tr, "select ID, AD from T");
    select.execute();
    QVERIFY(select.next());
    QCOMPARE(select.value("ad").toString(), QStringLiteral("Ayşe"));
    QCOMPARE(select.value("Id").toInt(), 5);
    // Looking for an index answers -1 for an unknown name, but reading a value by that name
    // throws.
    QCOMPARE(select.columnIndex("yok"), -1);
    QVERIFY_THROWS_EXCEPTION(DbError, select.value("yok"));
}

void TestQuery::rowsAffected()
{
    Transaction tr(*db_);
    Query insert(tr, "insert into T (ID) values (:ID)");
    for (int id = 1; id <= 4; ++id) {
        insert.bindValue("ID", id);
        insert.execute();
        QCOMPARE(insert.rowsAffected(), 1u);
    }
    // IDs 1 to 4 exist, so the condition ID > 1 touches three rows. A delete that matches nothing
    // reports 0 and is no error.
    Query update(tr, "update T set AD = 'x' where ID > :ID");
    update.bindValue("ID", 1);
    update.execute();
    QCOMPARE(update.rowsAffected(), 3u);
    Query remove(tr, "delete from T where ID = 99");
    remove.execute();
    QCOMPARE(remove.rowsAffected(), 0u);
}

void TestQuery::unknownNamesAreErrors()
{
    Transaction tr(*db_);
    Query select(tr, "select ID from T where ID = :ID");
    QVERIFY_THROWS_EXCEPTION(DbError, select.bindValue("OTHER", 1));
    // Positions count from 0 and the statement has one parameter, so 1 is already out of range.
    QVERIFY_THROWS_EXCEPTION(DbError, select.bindValue(1, 1));
}

void TestQuery::serverErrorCarriesItsMessage()
{
    Transaction tr(*db_);
    try {
        // The constructor prepares the statement, so a wrong column raises here, before any
        // execute().
        Query select(tr, "select NOSUCH from T");
        QFAIL("prepare of a wrong column succeeded");
    } catch (const DbError& e) {
        QVERIFY2(e.message().contains("NOSUCH"), qPrintable(e.message()));
        QCOMPARE(e.sqlCode(), -206);
        QCOMPARE(e.gdsCode(), 335544569L); // isc_dsql_error
    }
    Query insert(tr, "insert into T (ID) values (:ID)");
    insert.bindValue("ID", 1);
    insert.execute();
    try {
        // The binding stays after a run, so executing again inserts ID 1 a second time and breaks
        // the primary key.
        insert.execute();
        QFAIL("duplicate key accepted");
    } catch (const DbError& e) {
        QVERIFY2(e.message().contains("PRIMARY", Qt::CaseInsensitive), qPrintable(e.message()));
        QCOMPARE(e.sqlCode(), -803);
    }
    Query tooLong(tr, "update T set AD = :AD");
    // One character more than varchar(20) takes. Binding accepts it; the error is expected from
    // execute().
    tooLong.bindValue("AD", QString(21, u'x'));
    QVERIFY_THROWS_EXCEPTION(DbError, tooLong.execute());
}

void TestQuery::insertReturningGivesOneRow()
{
    Transaction tr(*db_);
    Query insert(tr, "insert into T (ID, AD) values (8, :AD) returning ID, AD");
    // Not a select, yet it gives a row: next() succeeds once for the returned values and then
    // returns false.
    QVERIFY(!insert.isSelect());
    insert.bindValue("AD", QStringLiteral("Çınar"));
    insert.execute();
    QVERIFY(insert.next());
    QCOMPARE(insert.value("ID").toInt(), 8);
    QCOMPARE(insert.value("AD").toString(), QStringLiteral("Çınar"));
    QVERIFY(!insert.next());
}

void TestQuery::commitStatementIsHardCommit()
{
    Transaction tr(*db_);
    Query insert(tr, "insert into T (ID) values (1)");
    insert.execute();
    QSignalSpy hard(&tr, &Transaction::hardCommitted);
    Query commit(tr, "COMMIT");
    // A commit written as SQL must act like hardCommit(), with its signal, so that whatever
    // listens to the transaction learns of it. The transaction is active again afterwards.
    commit.execute();
    QCOMPARE(hard.count(), 1);
    QVERIFY(tr.isActive());

    auto other = fixture_->open();
    Transaction tr2(*other);
    Query count(tr2, "select count(*) from T");
    count.execute();
    QVERIFY(count.next());
    QCOMPARE(count.value(0).toInt(), 1);
}

void TestQuery::secondAttachmentSeesCommitWithoutHardCommit()
{
    auto other = fixture_->open();
    Transaction reader(*other);
    Query count(reader, "select count(*) from T");
    count.execute();
    QVERIFY(count.next());
    QCOMPARE(count.value(0).toInt(), 0);

    Transaction writer(*db_);
    Query insert(writer, "insert into T (ID) values (1)");
    insert.execute();
    // Ends the writer's work without closing its transaction, and the row becomes visible to
    // others.
    writer.commitRetaining();

    // The reader's transaction stays open: read_committed lets it see the commit.
    QVERIFY(reader.isActive());
    count.execute();
    QVERIFY(count.next());
    QCOMPARE(count.value(0).toInt(), 1);
}

void TestQuery::lockConflictRaisesAtOnce()
{
    {
        // No explicit commit: the row must outlast this scope, because both updates below need it.
        Transaction tr(*db_);
        Query insert(tr, "insert into T (ID, AD) values (1, 'a')");
        insert.execute();
    }
    auto other = fixture_->open();
    Transaction first(*db_);
    Transaction second(*other);
    Query update1(first, "update T set AD = 'b' where ID = 1");
    // Left uncommitted, so this transaction holds the row when the second one tries to change it.
    update1.execute();
    Query update2(second, "update T set AD = 'c' where ID = 1");
    // nowait: a waiting transaction would block here until the test's time limit.
    try {
        update2.execute();
        QFAIL("the second update did not conflict");
    } catch (const DbError& e) {
        QVERIFY2(e.isLockConflict(), qPrintable(e.message()));
    }
    first.rollback();
    second.rollback();
}

void TestQuery::savepointRollsBackOnlyItsWork()
{
    Transaction tr(*db_);
    Query insert(tr, "insert into T (ID) values (:ID)");
    insert.bindValue("ID", 1);
    insert.execute();
    // ID 2 goes in, then the duplicate 1 throws before release(), so the scope undoes the 2 as it
    // is left. The ID 1 inserted before the savepoint stays.
    try {
        SavepointScope record(tr, "KAYIT");
        insert.bindValue("ID", 2);
        insert.execute();
        insert.bindValue("ID", 1);
        insert.execute(); // duplicate: leaves the scope by the error
        record.release();
    } catch (const DbError&) {
    }
    {
        // The same savepoint name can be used again. This scope reaches release(), so ID 3 stays
        // and the list reads 1,3.
        SavepointScope record(tr, "KAYIT");
        insert.bindValue("ID", 3);
        insert.execute();
        record.release();
    }
    Query ids(tr, "select list(ID) from (select ID from T order by ID)");
    ids.execute();
    QVERIFY(ids.next());
    QCOMPARE(ids.value(0).toString(), QStringLiteral("1,3"));
    // A name that is not a plain word is refused with an error.
    QVERIFY_THROWS_EXCEPTION(DbError, tr.setSavepoint("bad name; drop"));
}

void TestQuery::reconnectPreparesAgain()
{
    Transaction tr(*db_);
    Query select(tr, "select count(*) from T where ID > :ID");
    select.bindValue("ID", 0);
    // Closing ends the transaction too. After the reopening neither tr is started nor ID bound
    // again by the test, so execute() has to see to the transaction and the statement, and the
    // earlier binding must still hold.
    db_->close();
    QVERIFY(!tr.isActive());
    db_->open(fixture_->params());
    select.execute();
    QVERIFY(select.next());
    QCOMPARE(select.value(0).toInt(), 0);
}

// A statement of the schema run on the attachment (the SQL console runs whatever the operator types,
// initdb and the scripts run theirs) changes what a statement prepared before it reads: the next run
// of the same text, by the query that ran it before or by a new one, reads the table as it is now, and
// a statement kept for reuse does not hold the table against a DROP.
void TestQuery::schemaChangeOnTheAttachment_data()
{
    QTest::addColumn<QStringList>("change");
    QTest::addColumn<QString>("through"); // "query" or "script"
    QTest::addColumn<bool>("sameQuery");  // the select is run again by the query that ran it first
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("row");

    // Not null with a default, so that the row already in the table shows a value in the new
    // column.
    const QStringList added{"alter table U add C varchar(5) default 'yeni' not null"};
    // B keeps its name but turns from integer to text. A column description left over from before
    // would have the right name and the wrong type.
    const QStringList retyped{"alter table U drop B",
                              "alter table U add B varchar(3) default 'abc' not null"};
    // The new table has other columns in another order, so nothing known of the old one still
    // fits.
    const QStringList recreated{"drop table U", "create table U (X varchar(8), ID integer, Y integer)",
                                "insert into U values ('ikinci', 7, 8)"};
    for (const QString through : {"query", "script"}) {
        for (bool same : {false, true}) {
            const QByteArray who = through.toLatin1() + (same ? ", same query" : ", new query");
            QTest::addRow("column added, %s", who.constData())
                << added << through << same << QStringList{"ID", "B", "C"} << QStringList{"1", "2", "yeni"};
            QTest::addRow("column retyped, %s", who.constData())
                << retyped << through << same << QStringList{"ID", "B"} << QStringList{"1", "abc"};
        }
        // A query still holding its statement keeps the table in use, as the engine wants.
        QTest::addRow("table dropped and created, %s", qPrintable(through))
            << recreated << through << false << QStringList{"X", "ID", "Y"}
            << QStringList{"ikinci", "7", "8"};
    }
}

void TestQuery::schemaChangeOnTheAttachment()
{
    QFETCH(QStringList, change);
    QFETCH(QString, through);
    QFETCH(bool, sameQuery);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, row);

    runScript(*db_, "create table U (ID integer, B integer); insert into U values (1, 2);");
    Transaction tr(*db_);
    auto first = std::make_unique<Query>(tr, "select * from U");
    first->execute();
    QVERIFY(first->next());
    // Ends the cursor while the query keeps its prepared statement, which is the state the
    // same-query rows need.
    first->close();
    if (!sameQuery)
        first.reset(); // its statement is kept for the next query of the same text

    if (through == "script") {
        // runScript() is given the database and not tr, so tr first has to let go of the table it
        // has read.
        tr.hardCommit();
        runScript(*db_, change.join(";\n") + ";");
    } else {
        for (const QString& statement : change) {
            Query q(tr, statement);
            q.execute();
            // Each statement is committed before the next: the table must be gone before it is
            // created again, and exist before a row goes in.
            tr.hardCommit();
        }
    }

    Query* select = first.get();
    std::unique_ptr<Query> second;
    if (!sameQuery)
        select = (second = std::make_unique<Query>(tr, "select * from U")).get();
    select->execute();
    QVERIFY(select->next());
    QStringList names;
    QStringList values;
    for (int i = 0; i < select->columnCount(); ++i) {
        names << select->column(i).name;
        values << select->value(i).toString();
    }
    QCOMPARE(names, columns);
    QCOMPARE(values, row);
}

QTEST_GUILESS_MAIN(TestQuery)
#include "tst_query.moc"
