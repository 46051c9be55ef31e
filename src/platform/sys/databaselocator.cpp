/*
 * Sorts a trimmed database path by its form, UNC first, then "host:alias", then local, and turns
 * it into the name the client attaches to. Each host, the configured local server included, passes
 * ServerAddress::parse() before it is joined to a name with ':'. Refusals in the three branches
 * end in the same default target, whose kind is Unreachable and whose names are empty, so a caller
 * has to look at kind before using attachName.
 */
#include "platform/sys/databaselocator.h"

#include "platform/sys/serveraddress.h"

#include <QRegularExpression>

namespace yt::sys
{

const QString DatabaseLocator::kLocalMainFile = QStringLiteral("C:\\QavYemekhane\\QAVKOOP.GDB");

namespace
{

DatabaseTarget unreachable()
{
    return {};
}

DatabaseTarget remote(const ServerAddress& host, const QString& alias)
{
    return {DatabaseTarget::Kind::Remote, host.clientForm() + QLatin1Char(':') + alias, QString()};
}

} // namespace

DatabaseLocator::DatabaseLocator(PathMapper paths, DbMode mode, QString localServer, QString mainAlias)
    : m_paths(std::move(paths)), m_mode(mode), m_localServer(std::move(localServer)),
      m_mainAlias(std::move(mainAlias))
{
}

DatabaseLocator::DatabaseLocator(const WorkstationSettings& settings)
    : DatabaseLocator(PathMapper(settings.dataRoot(), settings.backupRoot()), settings.dbMode(),
                      settings.localServer(), settings.mainAlias())
{
}

QString DatabaseLocator::aliasOf(int number) const
{
    return number == 0 ? m_mainAlias : m_mainAlias + QString::number(number);
}

DatabaseTarget DatabaseLocator::localMainFile() const
{
    return locate(kLocalMainFile);
}

DatabaseTarget DatabaseLocator::serverMainFile(const QString& registerValue) const
{
    // Checked before it is joined into a name, so that no part of it can become a path.
    const auto host = ServerAddress::parse(registerValue);
    if (!host)
        return unreachable();
    return remote(*host, aliasOf(0));
}

DatabaseTarget DatabaseLocator::locate(const QString& path) const
{
    const QString p = path.trimmed();
    // UNC comes first because isRemoteName() is also true for a leading "\\"; locateAlias() would
    // split the path at the drive's ':' and refuse it.
    if (p.startsWith(QLatin1String("\\\\")))
        return locateUnc(p);
    if (PathMapper::isRemoteName(p))
        return locateAlias(p);
    return locateLocal(p);
}

DatabaseTarget DatabaseLocator::locateLocal(const QString& path) const
{
    const QString file = m_paths.localPath(path);
    if (file.isEmpty())
        return unreachable();
    // The embedded engine opens the file itself, so no server address is needed and both names are
    // the same.
    if (m_mode == DbMode::Embedded)
        return {DatabaseTarget::Kind::Local, file, file};
    const auto server = ServerAddress::parse(m_localServer);
    if (!server)
        return unreachable();
    // With main alias QAVKOOP, the file QAVKOOP3.GDB in the data root gives 3 and so
    // "<server>:QAVKOOP3". A file outside the numbered set gives -1 and is named by its full path.
    const int number = m_paths.serverFileNumber(file);
    const QString name = number >= 0 ? aliasOf(number) : file;
    return {DatabaseTarget::Kind::Local, server->clientForm() + QLatin1Char(':') + name, file};
}

DatabaseTarget DatabaseLocator::locateUnc(const QString& path) const
{
    // "\\host\C:\QavYemekhane\QAVKOOPn.GDB": the host, then a path of the server's own.
    const QString rest = path.mid(2);
    const qsizetype sep = rest.indexOf(QLatin1Char('\\'));
    // An empty host gives 0, and a host with no path after it gives -1.
    if (sep <= 0)
        return unreachable();
    const auto host = ServerAddress::parse(rest.left(sep));
    if (!host)
        return unreachable();
    static const QRegularExpression serverFile(
        QStringLiteral("^C:\\\\QavYemekhane\\\\QAVKOOP(10|[1-9])?\\.GDB$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = serverFile.match(rest.mid(sep + 1));
    if (!m.hasMatch())
        return unreachable();
    return remote(*host, aliasOf(m.captured(1).isEmpty() ? 0 : m.captured(1).toInt()));
}

DatabaseTarget DatabaseLocator::locateAlias(const QString& path) const
{
    // "host:ALIAS" or "host/port:ALIAS"; for IPv6 the address is bracketed, so the last ':' divides.
    const qsizetype colon = path.lastIndexOf(QLatin1Char(':'));
    // "host/3051:QAVKOOP2" divides into "host/3051" and "QAVKOOP2". A name starting with "//" may
    // hold no ':' at all; left(-1) then returns the whole text, which parse() refuses.
    const auto host = ServerAddress::parse(path.left(colon));
    static const QRegularExpression alias(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,62}$"));
    if (!host || !alias.match(path.mid(colon + 1)).hasMatch())
        return unreachable();
    return remote(*host, path.mid(colon + 1));
}

} // namespace yt::sys
