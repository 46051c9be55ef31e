#include "loginfixture.h"

#include "platform/app/application.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/sys/databaselocator.h"
#include "shell/logopas.h"
#include "shell/main.h"
#include "shell/untkoopsec.h"
#include "shell/workstationrole.h"
#include "support/privatefirebirdserver.h"

#include <QPushButton>
#include <QTest>

// A server workstation and a client workstation on one database server (of the test's own, on loopback).
class TestClientServer : public QObject
{
    Q_OBJECT

    static void insertPassage(yt::db::Database& server, int sirakod)
    {
        yt::db::Transaction tr(server);
        yt::db::Query q(tr, QStringLiteral("insert into ISLEM (SIRAKOD, ADI) values (:S, 'AYŞE KAYA')"));
        q.bindValue(QStringLiteral("S"), sirakod);
        q.execute();
        // Firebird delivers an event only when the transaction that posted it commits, so the
        // commit both publishes the row and lets the client hear of it.
        tr.commit();
    }

    // A database server of the test's own with a main file of the program's schema; the address a
    // client stores.
    static QString startServer(yt::testsupport::PrivateFirebirdServer& server)
    {
        server.addAlias(QStringLiteral("QAVKOOP"));
        server.start();
        server.createDatabase(QStringLiteral("QAVKOOP"), yt::testsupport::schemaScript());
        return QStringLiteral("127.0.0.1/%1").arg(server.port());
    }

    // The client: its local settings row names the server; its operator row the server's main file.
    static void prepareClient(LoginFixture& client, const yt::testsupport::PrivateFirebirdServer& server,
                              const QString& host)
    {
        client.settings->setText(ShellFixture::Item::DbPassword, server.password());
        client.addOperator(1, QStringLiteral("Merkez"), host + QStringLiteral(":QAVKOOP"), host);
        client.start();
    }

    // Signs in with the fallback word and chooses the operator.
    static void signInAndChoose()
    {
        yt::app::Launcher::setOpenHook([](QDialog& dialog) {
            if (auto* login = qobject_cast<TLogo*>(&dialog))
                login->findChild<QPushButton*>(QStringLiteral("Tamam"))->click();
            else if (auto* choice = qobject_cast<Tfrmkoopsec*>(&dialog))
                choice->Sec();
        });
    }

private slots:
    void clientWorksOnTheServersDataAndHearsItsPassages()
    {
        yt::testsupport::PrivateFirebirdServer server;
        const QString host = startServer(server);

        // The server workstation reaches its own main file through the server, by alias.
        const yt::sys::DatabaseLocator serverSide(yt::sys::PathMapper(server.folder(), server.folder()),
                                                  yt::sys::DbMode::Server, host, QStringLiteral("QAVKOOP"));
        yt::db::ConnectParams serverParams;
        serverParams.connection = serverSide.localMainFile().attachName;
        serverParams.password = server.password();
        yt::db::Database serverDb;
        serverDb.open(serverParams);
        {
            yt::db::Transaction tr(serverDb);
            yt::db::Query q(tr,
                            QStringLiteral("insert into KOOPERATIF (BLGLKODU, UNVANI) values (1, 'Sunucu')"));
            q.execute();
            tr.commit();
        }
        insertPassage(serverDb, 1);

        LoginFixture client;
        prepareClient(client, server, host);
        yt::app::ScriptedMessageBackend messages;
        yt::app::ScopedMessageBackend scope(messages);
        Tfrmmain window;
        signInAndChoose();
        window.startUp();
        yt::app::Launcher::clearOpenHook();
        QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(QLatin1Char('\n'))));
        QCOMPARE(dm->MakinaRolu, kRolClient);
        QCOMPARE(dm->OturumOnay, 1);
        QCOMPARE(dm->database->connectionString(), host + QStringLiteral(":QAVKOOP"));
        QCOMPARE(window.IBkoop->value(QStringLiteral("UNVANI")).toString(), QStringLiteral("Sunucu"));
        QCOMPARE(window.IBISLEM->value(QStringLiteral("SIRAKOD")).toInt(), 1);

        // A passage the server stores reaches the client's grid through the database event.
        insertPassage(serverDb, 2);
        QTRY_COMPARE_WITH_TIMEOUT(window.IBISLEM->value(QStringLiteral("SIRAKOD")).toInt(), 2, 10000);

        // Only a client refreshes on the event.
        dm->MakinaRolu = kRolServer;
        insertPassage(serverDb, 3);
        QTest::qWait(1500);
        QCOMPARE(window.IBISLEM->value(QStringLiteral("SIRAKOD")).toInt(), 2);
    }

    // A server whose main file is older than the client program: the client says what the file lacks
    // (not that the server cannot be reached) and works on its local file as a server.
    void olderServerFileIsNamed()
    {
        yt::testsupport::PrivateFirebirdServer server;
        const QString host = startServer(server);
        {
            yt::db::Database serverDb;
            serverDb.open({host + QStringLiteral(":QAVKOOP"), QStringLiteral("SYSDBA"), server.password()});
            yt::db::Transaction tr(serverDb);
            yt::db::Query(tr, QStringLiteral("drop table CIHAZBEKLEYEN")).execute();
            tr.commit();
        }

        LoginFixture client;
        prepareClient(client, server, host);
        yt::app::ScriptedMessageBackend messages;
        yt::app::ScopedMessageBackend scope(messages);
        signInAndChoose();
        TLogo login(*client.settings);
        yt::app::Launch().run(login);
        yt::app::Launcher::clearOpenHook();
        QCOMPARE(messages.shown().size(), 1);
        const QString text = messages.texts().first();
        QVERIFY2(text.contains(QStringLiteral("initdb --upgrade %1:QAVKOOP").arg(host)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("CIHAZBEKLEYEN tablosu")), qPrintable(text));
        QCOMPARE(dm->MakinaRolu, kRolServer);
        QCOMPARE(dm->database->connectionString(), client.mainFile());
    }
};

// The window runs under the program's own application class, which QTEST_MAIN would not create.
int main(int argc, char** argv)
{
    yt::app::Application app(argc, argv);
    TestClientServer test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_clientserver.moc"
