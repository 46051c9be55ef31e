#pragma once

#include "platform/sys/pathmapper.h"
#include "platform/sys/workstationsettings.h"

#include <QString>

namespace yt::sys
{

// What the database client is to open for a database path of the program.
struct DatabaseTarget {
    enum class Kind {
        Local,      // a file of this workstation (embedded engine, or the local server in server mode)
        Remote,     // an alias on another workstation's server
        Unreachable // a malformed server address or a name that no server serves: nothing to open
    };
    Kind kind = Kind::Unreachable;
    QString attachName; // the name handed to the database client; empty when unreachable
    QString localFile;  // for Local: the file on this workstation
};

// Turns the database paths of the program and of the stored rows into names the database client opens:
// - "C:\QavYemekhane\QAVKOOP.GDB" and other local paths: the file itself (embedded mode), or
//   "<local server>:<alias>" for the eleven server files and "<local server>:<file>" otherwise (server mode);
// - "\\" + REGISTER + "\C:\QavYemekhane\QAVKOOPn.GDB": "REGISTER:<alias>n";
// - "host:ALIAS" as stored by client rows: as it is, once host and alias are checked.
// REGISTER is accepted only as a host name, IPv4 or [IPv6] address with an optional "/port".
class DatabaseLocator
{
public:
    DatabaseLocator(PathMapper paths, DbMode mode, QString localServer, QString mainAlias);
    // The locator of this workstation's settings.
    explicit DatabaseLocator(const WorkstationSettings& settings);

    DatabaseTarget locate(const QString& path) const;

    // "C:\QavYemekhane\QAVKOOP.GDB".
    DatabaseTarget localMainFile() const;
    // The server's main file as a client names it: "\\" + REGISTER + "\C:\QavYemekhane\QAVKOOP.GDB".
    DatabaseTarget serverMainFile(const QString& registerValue) const;

    // The server's alias of server file n (0 = main file): "QAVKOOP", "QAVKOOP3".
    QString aliasOf(int number) const;

    const PathMapper& paths() const { return m_paths; }

    static const QString kLocalMainFile;

private:
    DatabaseTarget locateLocal(const QString& path) const;
    DatabaseTarget locateUnc(const QString& path) const;
    DatabaseTarget locateAlias(const QString& path) const;

    PathMapper m_paths;
    DbMode m_mode;
    QString m_localServer;
    QString m_mainAlias;
};

} // namespace yt::sys
