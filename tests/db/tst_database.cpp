/*
 * Checks how a Database connection opens, fails and closes, on real embedded files that DbFixture
 * builds in a temporary folder. Failures must arrive as DbError and leave the object unconnected;
 * a close must commit open work and allow a later open on the same object.
 */
#include "dbfixture.h"

#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QSignalSpy>
#include <QTest>

using namespace yt::db;

class TestDatabase : public QObject
{
    Q_OBJECT
private slots:
    void attachFailuresRaise_data();
    void attachFailuresRaise();
    void createRefusesAnExistingFile();
    void closeCommitsAndReopenWorks();
};

void TestDatabase::attachFailuresRaise_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("messagePart");
    QTest::newRow("missing file") << "/nonexistent/folder/QAVKOOP.GDB"
                                  << "QAVKOOP.GDB";
    // Host, port and database name in one string. Nothing is expected to listen on port 1, so the
    // error has to name the host.
    QTest::newRow("nothing listening") << "127.0.0.1/1:QAVKOOP"
                                       << "127.0.0.1";
}

void TestDatabase::attachFailuresRaise()
{
    QFETCH(QString, connection);
    QFETCH(QString, messagePart);
    Database db;
    QSignalSpy connected(&db, &Database::connected);
    try {
        db.open({connection, "SYSDBA", "x", 5});
        // Reached only if open returns without raising, which would otherwise let the test pass
        // unnoticed.
        QFAIL("attached to nothing");
    } catch (const DbError& e) {
        QVERIFY2(e.message().contains(messagePart), qPrintable(e.message()));
    }
    QVERIFY(!db.isConnected());
    // The signal must not fire for a failed attempt, or listeners would start work on a closed
    // connection.
    QCOMPARE(connected.count(), 0);
}

// The fixture has already made the file at this path, so create must raise and not replace it.
void TestDatabase::createRefusesAnExistingFile()
{
    DbFixture fixture("create table T (X integer);");
    Database db;
    QVERIFY_THROWS_EXCEPTION(DbError, db.create(fixture.params()));
    QVERIFY(!db.isConnected());
}

void TestDatabase::closeCommitsAndReopenWorks()
{
    DbFixture fixture("create table T (X integer);");
    Database db;
    db.open(fixture.params());
    QVERIFY(db.isConnected());
    QCOMPARE(db.connectionString(), fixture.path());
    // Declared once and used on both sides of the close: it loses its active state with the
    // connection and serves the count query after the reopen.
    Transaction tr(db);
    Query insert(tr, "insert into T (X) values (1)");
    insert.execute();
    // The spy has to be attached before close, as the signal is sent during it.
    QSignalSpy leaving(&db, &Database::aboutToDisconnect);
    db.close();
    QCOMPARE(leaving.count(), 1);
    QVERIFY(!db.isConnected());
    QVERIFY(!tr.isActive());
    db.close(); // closing twice is harmless

    db.open(fixture.params());
    Query count(tr, "select count(*) from T");
    count.execute();
    QVERIFY(count.next());
    QCOMPARE(count.value(0).toInt(), 1); // the open work was committed, not rolled back
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
