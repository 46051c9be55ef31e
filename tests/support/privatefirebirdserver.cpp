/*
 * Runs a separate Firebird server for tests, with its own root folder, ports, security database
 * and SYSDBA password, apart from any server installed on the machine. The constructor prepares
 * the folder, addAlias records databases, and start writes the configuration, creates the security
 * database if needed, launches the process and waits until it accepts connections. createDatabase
 * then works over the network, so it needs a started server. The folder, the two ports and the
 * password are chosen once and shared by all these steps. Failures detected here are thrown as
 * std::runtime_error.
 */
#include "privatefirebirdserver.h"

#include "platform/db/script.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <stdexcept>

namespace yt::testsupport
{
namespace
{

// Locations used by Debian's 64-bit Firebird 3.0 packages; on another layout these three must
// change together.
const QString debianFirebird = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");
const QString serverProgram = QStringLiteral("/usr/sbin/firebird");
const QString isqlProgram = QStringLiteral("/usr/bin/isql-fb");

[[noreturn]] void fail(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}

// Binding to port 0 lets the system pick an unused port. The probe closes on return, which frees
// the number for the server to bind.
quint16 freeLoopbackPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress(QHostAddress::LocalHost), 0))
        fail(QStringLiteral("no free loopback port: %1").arg(probe.errorString()));
    return probe.serverPort();
}

void writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0)
        fail(QStringLiteral("cannot write %1").arg(path));
}

// Makes an SQL string literal by doubling the quotes inside: O'Neil becomes 'O''Neil'.
QString sqlLiteral(const QString& text)
{
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

} // namespace

// Prepares the server's root folder but starts nothing. Large read-only parts are linked from the
// Debian installation, while lock and tmp are the server's own.
PrivateFirebirdServer::PrivateFirebirdServer()
{
    if (!dir_.isValid())
        fail(QStringLiteral("no temporary folder for the server"));
    // A random 64-bit number in base 36, so the password consists of digits and lower-case
    // letters.
    password_ = QString::number(QRandomGenerator::system()->generate64(), 36);
    port_ = freeLoopbackPort();
    // The first probe is closed by now, so the system may hand out the same port again; the loop
    // repeats until the two differ.
    do
        auxPort_ = freeLoopbackPort();
    while (auxPort_ == port_);
    QDir folder(dir_.path());
    folder.mkdir(QStringLiteral("lock"));
    folder.mkdir(QStringLiteral("tmp"));
    for (const QString& name : {QStringLiteral("plugins"), QStringLiteral("lib"), QStringLiteral("UDF")})
        QFile::link(debianFirebird + u'/' + name, folder.filePath(name));
    // The character sets are found only when the module is a real file of the server's folder: a
    // link to Debian's intl folder leaves WIN1254 "not defined".
    folder.mkdir(QStringLiteral("intl"));
    for (const QString& name : {QStringLiteral("libfbintl.so"), QStringLiteral("fbintl.conf")})
        QFile::copy(debianFirebird + QStringLiteral("/intl/") + name,
                    folder.filePath(QStringLiteral("intl/") + name));
    QFile::copy(debianFirebird + QStringLiteral("/firebird.msg"),
                folder.filePath(QStringLiteral("firebird.msg")));
    QFile::copy(debianFirebird + QStringLiteral("/plugins.conf"),
                folder.filePath(QStringLiteral("plugins.conf")));
}

// Runs before the members are destroyed, so the process has been told to end before its temporary
// folder goes away.
PrivateFirebirdServer::~PrivateFirebirdServer()
{
    stop();
}

// An empty path places the database in the server's folder: alias test becomes test.fdb there.
// Adding a known alias again replaces its path. The configuration is rewritten at once, so an
// alias can also be added after start.
void PrivateFirebirdServer::addAlias(const QString& alias, const QString& path)
{
    aliases_.insert(alias, path.isEmpty() ? dir_.filePath(alias + QStringLiteral(".fdb")) : path);
    writeConfiguration();
}

// Rewrites both configuration files in full from the members, so repeated calls give the same
// result and edits made by hand are lost.
void PrivateFirebirdServer::writeConfiguration() const
{
    const QString security = dir_.filePath(QStringLiteral("security.fdb"));
    // Listening is limited to the loopback address. The Srp plugin named for login and for user
    // management matches the one used to create SYSDBA.
    writeFile(dir_.filePath(QStringLiteral("firebird.conf")), QStringLiteral("RemoteServicePort = %1\n"
                                                                             "RemoteBindAddress = 127.0.0.1\n"
                                                                             "RemoteAuxPort = %2\n"
                                                                             "SecurityDatabase = %3\n"
                                                                             "AuthServer = Srp\n"
                                                                             "UserManager = Srp\n"
                                                                             "ServerMode = Super\n")
                                                                  .arg(port_)
                                                                  .arg(auxPort_)
                                                                  .arg(security));
    // security.db is the alias under which Firebird knows its security database; it points to the
    // same file as SecurityDatabase above.
    QString aliases = QStringLiteral("security.db = %1\n").arg(security);
    for (auto it = aliases_.cbegin(); it != aliases_.cend(); ++it)
        aliases += QStringLiteral("%1 = %2\n").arg(it.key(), it.value());
    writeFile(dir_.filePath(QStringLiteral("databases.conf")), aliases);
}

// Keeps the system's environment and adds the variables that make both isql and the server take
// this folder as their root, with its lock and temporary files.
QProcessEnvironment PrivateFirebirdServer::serverEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), dir_.path());
    env.insert(QStringLiteral("FIREBIRD_LOCK"), dir_.filePath(QStringLiteral("lock")));
    env.insert(QStringLiteral("FIREBIRD_TMP"), dir_.filePath(QStringLiteral("tmp")));
    return env;
}

// Creates the security database through isql without a server: the name is a plain path with no
// host, so the engine opens the file inside isql itself. The configuration must already be
// written, since it names this file and the Srp user manager.
void PrivateFirebirdServer::createSecurityDatabase() const
{
    const QString security = dir_.filePath(QStringLiteral("security.fdb"));
    QProcess isql;
    isql.setProcessEnvironment(serverEnvironment());
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(isqlProgram, {QStringLiteral("-q")});
    if (!isql.waitForStarted(10000))
        fail(QStringLiteral("cannot start %1").arg(isqlProgram));
    isql.write(QStringLiteral("create database %1 user SYSDBA;\n"
                              "create user SYSDBA password %2 using plugin Srp;\n"
                              "commit;\n")
                   .arg(sqlLiteral(security), sqlLiteral(password_))
                   .toUtf8());
    // Ends isql's input, which makes it finish; otherwise the wait below would run into its time
    // limit.
    isql.closeWriteChannel();
    // The file is checked as well as the exit code, so a run that ends normally without making the
    // database still counts as failed.
    if (!isql.waitForFinished(30000) || isql.exitCode() != 0 || !QFile::exists(security))
        fail(QStringLiteral("creating the security database failed: %1")
                 .arg(QString::fromLocal8Bit(isql.readAll())));
}

// Does nothing when the server already runs. After a stop it can be called again: the security
// database is kept and the same ports and password stay valid.
void PrivateFirebirdServer::start()
{
    if (isRunning())
        return;
    // Must come before the security database is created, because isql reads these files too.
    writeConfiguration();
    if (!QFile::exists(dir_.filePath(QStringLiteral("security.fdb"))))
        createSecurityDatabase();
    process_.setProcessEnvironment(serverEnvironment());
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setStandardOutputFile(dir_.filePath(QStringLiteral("server.out")));
    process_.start(serverProgram, {});
    // This tells only that the program was launched; whether it accepts connections is found out
    // afterwards.
    if (!process_.waitForStarted(10000))
        fail(QStringLiteral("cannot start %1: %2").arg(serverProgram, process_.errorString()));
    waitUntilListening();
}

// Tries to connect about every 50 ms, for up to 20 seconds, and returns on the first connection.
// No Firebird login is attempted; an accepted TCP connection is enough.
void PrivateFirebirdServer::waitUntilListening()
{
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        if (process_.state() != QProcess::Running) {
            // The server writes firebird.log in its root folder, so the reason for its end is
            // taken from there into the exception.
            QFile log(dir_.filePath(QStringLiteral("firebird.log")));
            log.open(QIODevice::ReadOnly);
            fail(QStringLiteral("the Firebird server ended at start: %1")
                     .arg(QString::fromLocal8Bit(log.readAll())));
        }
        QTcpSocket probe;
        probe.connectToHost(QHostAddress(QHostAddress::LocalHost), port_);
        if (probe.waitForConnected(250))
            return;
        // A refused connection comes back at once, so without this pause the loop would spin.
        QThread::msleep(50);
    }
    // Ends the process before throwing, so that a failed start leaves no server behind.
    stop();
    fail(QStringLiteral("the Firebird server did not listen on port %1").arg(port_));
}

// Harmless when nothing runs, which lets the destructor call it after an explicit stop. At worst
// it blocks for about eight seconds: three for the orderly end, five after the kill.
void PrivateFirebirdServer::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate(); // SIGTERM to the server's own process id
    // The server sometimes stays in its shutdown (event threads) for long; its files are
    // temporary, so after a short grace it is killed, again by its own process id.
    if (!process_.waitForFinished(3000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

// A process still in its starting state counts as not running.
bool PrivateFirebirdServer::isRunning() const
{
    return process_.state() == QProcess::Running;
}

// Gives 0 when no process is running.
qint64 PrivateFirebirdServer::processId() const
{
    return process_.processId();
}

QString PrivateFirebirdServer::connectionString(const QString& alias) const
{
    return QStringLiteral("127.0.0.1/%1:%2").arg(port_).arg(alias);
}

yt::db::ConnectParams PrivateFirebirdServer::connectParams(const QString& alias) const
{
    return {connectionString(alias), QStringLiteral("SYSDBA"), password_, 10};
}

// Creates the database on the running server and then runs the script in it; an empty script
// leaves a database without tables.
void PrivateFirebirdServer::createDatabase(const QString& alias, const QString& script)
{
    // The alias must be in databases.conf before the create call, as the server needs it to find
    // the file's path. An alias added earlier keeps the path it was given.
    if (!aliases_.contains(alias))
        addAlias(alias);
    yt::db::Database db;
    db.create(connectParams(alias));
    if (!script.isEmpty())
        yt::db::runScript(db, script);
    db.close();
}

} // namespace yt::testsupport
