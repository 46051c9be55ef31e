#include "dbfixture.h"

#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QSignalSpy>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace yt::db;

class TestDatabase : public QObject
{
    Q_OBJECT
private slots:
    void attachFailuresRaise_data();
    void attachFailuresRaise();
    void createRefusesAnExistingFile();
    void closeCommitsAndReopenWorks();
    void readOnlyTransactionChangesNothing();
    void localEngineOnlyNeverReachesAServer_data();
    void localEngineOnlyNeverReachesAServer();
    void databaseTriggersCanBeSkipped();
    void errorQuotesTurkishValues();
};

namespace
{

// A TCP port on loopback that accepts connections and never answers: whether anything knocked.
class SilentListener
{
public:
    SilentListener()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 4);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(fd_); }
    int port() const { return port_; }
    bool knocked() const
    {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, 100) > 0;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

} // namespace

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

// A read-only transaction reads the file and refuses any change, so the file stays as it was.
void TestDatabase::readOnlyTransactionChangesNothing()
{
    DbFixture fixture("create table T (X integer); insert into T (X) values (7);");
    Database db;
    db.open(fixture.params());
    Transaction reader(db, Transaction::Access::ReadOnly);
    QCOMPARE(reader.access(), Transaction::Access::ReadOnly);
    Query read(reader, "select X from T");
    read.execute();
    QVERIFY(read.next());
    QCOMPARE(read.value(0).toInt(), 7);
    read.close();
    for (const char* sql : {"insert into T (X) values (8)", "update T set X = 9", "delete from T"})
        QVERIFY_THROWS_EXCEPTION(DbError, Query(reader, sql).execute());
    reader.commit();
    Transaction writer(db);
    Query count(writer, "select count(*), max(X) from T");
    count.execute();
    QVERIFY(count.next());
    QCOMPARE(count.value(0).toInt(), 1);
    QCOMPARE(count.value(1).toInt(), 7);
}

// A connection in a server form (host, host/port, inet://) is refused by the local engine instead of
// going to the host: the listener on loopback sees nothing.
void TestDatabase::localEngineOnlyNeverReachesAServer_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("host/port:path") << "127.0.0.1/%1:%2";
    QTest::newRow("inet url") << "inet://127.0.0.1:%1/%2";
}

void TestDatabase::localEngineOnlyNeverReachesAServer()
{
    QFETCH(QString, form);
    DbFixture fixture("create table T (X integer);");
    SilentListener server;
    ConnectParams params = fixture.params();
    params.connection = form.arg(server.port()).arg(fixture.path());
    params.connectTimeoutSeconds = 2;
    params.localEngineOnly = true;
    Database db;
    QVERIFY_THROWS_EXCEPTION(DbError, db.open(params));
    QVERIFY(!db.isConnected());
    QVERIFY(!server.knocked());

    // The plain file opens through the local engine.
    params.connection = fixture.path();
    db.open(params);
    QVERIFY(db.isConnected());
}

// The file's own connect triggers run at a normal attach and not at one that skips them.
void TestDatabase::databaseTriggersCanBeSkipped()
{
    DbFixture fixture("create table T (X integer);\n"
                      "set term ^ ;\n"
                      "create trigger T_CONNECT on connect as begin insert into T (X) values (1); end^\n"
                      "set term ; ^");
    auto count = [&](bool skip) {
        ConnectParams params = fixture.params();
        params.skipDatabaseTriggers = skip;
        Database db;
        db.open(params);
        Transaction tr(db);
        Query q(tr, "select count(*) from T");
        q.execute();
        q.next();
        return q.value(0).toInt();
    };
    const int before = count(true);
    QCOMPARE(count(true), before);
    QVERIFY(count(false) > before);
}

// The database quotes a refused value in the attachment's code page: the message shows its Turkish
// letters as they were typed.
void TestDatabase::errorQuotesTurkishValues()
{
    DbFixture fixture("create table G (AD varchar(25) not null unique);");
    Database db;
    db.open(fixture.params());
    Transaction tr(db);
    Query insert(tr, "insert into G (AD) values (:AD)");
    insert.bindValue("AD", QString::fromUtf8("HİZMET ŞUBESİ"));
    insert.execute();
    try {
        insert.execute();
        QFAIL("a repeated value was stored");
    } catch (const DbError& e) {
        QVERIFY(e.isDuplicateKey());
        QVERIFY2(e.message().contains(QString::fromUtf8("HİZMET ŞUBESİ")), qPrintable(e.message()));
    }
    tr.rollback();
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
