/*
 * Starts a Firebird server for the test alone and checks the path a client takes through it:
 * connecting over TCP by alias, an event travelling from one connection to another, text with
 * Turkish letters coming back intact, and a wrong password being refused.
 */
#include "support/privatefirebirdserver.h"

#include "platform/db/dberror.h"
#include "platform/db/eventlistener.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QSignalSpy>
#include <QTest>

using namespace yt::db;
using yt::testsupport::PrivateFirebirdServer;

namespace
{

const char* const ddl = R"(
create table ISLEM (SIRAKOD integer, ADI varchar(40));
SET TERM ^ ;
create trigger ISLEM_AI for ISLEM after insert as begin post_event 'KAYIT_DEGISTI'; end^
SET TERM ; ^
)";

} // namespace

class TestPrivateServer : public QObject
{
    Q_OBJECT
private slots:
    void eventReachesTheOtherClient();
};

void TestPrivateServer::eventReachesTheOtherClient()
{
    // Declared before the connections, so it is destroyed after them.
    PrivateFirebirdServer server;
    // The alias is registered before start(), and the database behind it is created once the
    // server runs.
    server.addAlias("QAVKOOP");
    server.start();
    QVERIFY(server.processId() > 0);
    server.createDatabase("QAVKOOP", QString::fromLatin1(ddl));

    Database listening;
    listening.open(server.connectParams("QAVKOOP"));
    // The form is host/port:alias, so the connection goes through the private server's own port
    // and names no file path.
    QCOMPARE(listening.connectionString(), QStringLiteral("127.0.0.1/%1:QAVKOOP").arg(server.port()));
    Database writing;
    writing.open(server.connectParams("QAVKOOP"));

    EventListener listener(listening, "KAYIT_DEGISTI");
    QSignalSpy spy(&listener, &EventListener::posted);
    // Lets the arming pass; it must not show up as a posted event.
    QTest::qWait(300);
    QCOMPARE(spy.count(), 0);

    {
        Transaction tr(writing);
        Query insert(tr, "insert into ISLEM (SIRAKOD, ADI) values (1, :ADI)");
        insert.bindValue("ADI", QStringLiteral("ŞÜKRÜ IŞIK"));
        insert.execute();
        tr.commit();
    }
    // One row in one commit gives exactly one signal.
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 10000);

    // Started after the writer's commit, so that the new row is visible to it.
    Transaction tr(listening);
    Query select(tr, "select ADI from ISLEM");
    select.execute();
    QVERIFY(select.next());
    QCOMPARE(select.value(0).toString(), QStringLiteral("ŞÜKRÜ IŞIK"));

    // A wrong password is refused by the server's own security database.
    Database stranger;
    // Only the password differs from the parameters that worked above, so the refusal can come
    // from nothing else.
    auto params = server.connectParams("QAVKOOP");
    params.password = "wrong";
    QVERIFY_THROWS_EXCEPTION(DbError, stranger.open(params));
}

QTEST_GUILESS_MAIN(TestPrivateServer)
#include "tst_privateserver.moc"
