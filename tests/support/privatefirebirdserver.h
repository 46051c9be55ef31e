#pragma once

#include "platform/db/database.h"

#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace yt::testsupport
{

// A Firebird server of the test's own on free loopback ports: its own configuration folder,
// security database (SYSDBA with a random password) and databases.conf aliases. Started by
// start(), stopped by its process id in stop() or the destructor.
//
//   yt::testsupport::PrivateFirebirdServer server;
//   server.addAlias("QAVKOOP");            // a database file in the server's folder
//   server.start();
//   server.createDatabase("QAVKOOP");      // optionally with the schema: createDatabase(a, script)
//   yt::db::Database db;
//   db.open(server.connectParams("QAVKOOP"));   // 127.0.0.1/<port>:QAVKOOP
class PrivateFirebirdServer
{
public:
    PrivateFirebirdServer();
    ~PrivateFirebirdServer();
    PrivateFirebirdServer(const PrivateFirebirdServer&) = delete;
    PrivateFirebirdServer& operator=(const PrivateFirebirdServer&) = delete;

    // The alias names a file in the server's folder unless a path is given.
    void addAlias(const QString& alias, const QString& path = {});
    void start();
    void stop();
    bool isRunning() const;

    quint16 port() const { return port_; }
    quint16 eventPort() const { return auxPort_; }
    qint64 processId() const;
    QString folder() const { return dir_.path(); }
    QString password() const { return password_; }
    QString connectionString(const QString& alias) const;
    yt::db::ConnectParams connectParams(const QString& alias) const;

    // Creates the alias's database through the server, then runs `script` on it when given.
    void createDatabase(const QString& alias, const QString& script = {});

private:
    void writeConfiguration() const;
    void createSecurityDatabase() const;
    QProcessEnvironment serverEnvironment() const;
    void waitUntilListening();

    QTemporaryDir dir_;
    QString password_;
    quint16 port_ = 0;
    quint16 auxPort_ = 0;
    QMap<QString, QString> aliases_;
    QProcess process_;
};

} // namespace yt::testsupport
