#pragma once

#include <QString>

// A consistent copy of a database file that may be open (by this program or by the local server): a
// backup and a restore through the database engine's service manager, so the copy holds one committed
// state of the source and is a new, clean file. The engine is reached as the workstation reaches its
// main file: in-process (embedded) or through the local server.
class DatabaseCopy
{
public:
    // `localServer` empty: the embedded engine; otherwise the local server as "host[/port]".
    DatabaseCopy(QString localServer, QString password, int timeLimitSeconds = 120);

    // Copies source to a file that does not exist yet and returns its path: target itself, or when
    // target exists (which stays untouched) the first free name "<name> (2).<ext>", "<name> (3).<ext>"...
    // Throws yt::db::DbError with the engine's message, or std::runtime_error, when the copy failed;
    // no partial file is left behind.
    QString copy(const QString& source, const QString& target) const;

    static QString freeName(const QString& target);

private:
    void runService(const QByteArray& startBlock) const;
    QString m_localServer;
    QString m_password;
    int m_timeLimitSeconds;
};
