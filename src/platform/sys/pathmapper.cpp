/*
 * Translates Windows-style paths into files below two configured roots. localPath() chooses the
 * root by prefix, then resolveIgnoringCase() settles the dot steps and looks up each remaining
 * name on disk, so a result depends on what exists at the time of the call. The log, photo and
 * server file lookups build on the same steps. Paths that are refused come back as an empty
 * string, which callers must test before use.
 */
#include "platform/sys/pathmapper.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace yt::sys
{

namespace
{

const QString kDataPrefix = QStringLiteral("C:\\QavYemekhane");
const QString kBackupPrefix = QStringLiteral("C:\\QavYemekhaneYedekleme");

// The rest of path after prefix ("" for the prefix itself), or a null string when path is not below it.
QString afterPrefix(const QString& path, const QString& prefix)
{
    if (!path.startsWith(prefix, Qt::CaseInsensitive))
        return {};
    const QString rest = path.mid(prefix.size());
    if (rest.isEmpty())
        return QStringLiteral("");
    // The prefix must end at a separator: "C:\QavYemekhane2\x.GDB" leaves "2\x.GDB" and does not
    // count as below the data prefix.
    if (rest.front() != QLatin1Char('\\') && rest.front() != QLatin1Char('/'))
        return {};
    return rest.mid(1);
}

QString findEntry(const QDir& dir, const QString& name)
{
    // The name as given wins, which decides between entries that differ only in case and spares
    // reading the whole folder.
    if (dir.exists(name))
        return name;
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return name;
}

} // namespace

QString resolveIgnoringCase(const QString& root, const QString& relative)
{
    QString normal = relative;
    normal.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList names = normal.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QStringList kept;
    for (const QString& name : names) {
        if (name == QLatin1String("."))
            continue;
        // Parent steps are settled on the list of names, before the disk is looked at. "a\..\b"
        // leaves "b", while "a\..\..\b" meets an empty list and the whole path is refused.
        if (name == QLatin1String("..")) {
            if (kept.isEmpty())
                return {};
            kept.removeLast();
            continue;
        }
        kept.append(name);
    }
    QString current = QDir::cleanPath(root);
    // Each name is looked up in the folder found so far, so the true case of a parent is known
    // before its children are searched.
    for (const QString& name : kept)
        current += QLatin1Char('/') + findEntry(QDir(current), name);
    return current;
}

PathMapper::PathMapper(QString dataRoot, QString backupRoot)
    : m_dataRoot(QDir::cleanPath(std::move(dataRoot))), m_backupRoot(QDir::cleanPath(std::move(backupRoot)))
{
}

QString PathMapper::underRoot(const QString& root, const QString& relative) const
{
    // Without a root the joined path would begin at '/', so an unset root yields no file.
    if (root.isEmpty())
        return {};
    return resolveIgnoringCase(root, relative);
}

QString PathMapper::localPath(const QString& path) const
{
    const QString p = path.trimmed();
    if (p.isEmpty())
        return {};
    // The backup prefix begins with the data prefix, so it is tried first.
    if (const QString rest = afterPrefix(p, kBackupPrefix); !rest.isNull())
        return underRoot(m_backupRoot, rest);
    if (const QString rest = afterPrefix(p, kDataPrefix); !rest.isNull())
        return underRoot(m_dataRoot, rest);
    // Has to stand before the final return, which would otherwise take "D:\x.GDB" for a relative
    // name and put it under the data root.
    if (isRemoteName(p) || isDrivePath(p))
        return {};
    // A local absolute path is only tidied; its letter case is not looked up and it need not lie
    // below a root.
    if (p.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(p);
    return underRoot(m_dataRoot, p);
}

QString PathMapper::passageLogPath() const
{
    return underRoot(m_dataRoot, QStringLiteral("Yedek/yedek.txt"));
}

QString PathMapper::photoFolder() const
{
    const QString folder = underRoot(m_dataRoot, QStringLiteral("FOTOGRAFLAR"));
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

QString PathMapper::photoFile(const QString& number) const
{
    QString n = number;
    n.remove(QRegularExpression(QStringLiteral("\\s")));
    if (n.isEmpty() || n.contains(QLatin1Char('/')) || n.contains(QLatin1Char('\\')) ||
        n.contains(QChar(0)) || n == QLatin1String("..") || n == QLatin1String("."))
        return {};
    const QString folder = photoFolder();
    if (folder.isEmpty())
        return {};
    const QString file = folder + QLatin1Char('/') + findEntry(QDir(folder), n + QLatin1String(".jpg"));
    return QFileInfo(file).isFile() ? file : QString();
}

int PathMapper::serverFileNumber(const QString& path) const
{
    static const QRegularExpression name(QStringLiteral("^QAVKOOP(10|[1-9])?\\.GDB$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString local = localPath(path);
    if (local.isEmpty() || m_dataRoot.isEmpty())
        return -1;
    const QFileInfo info(local);
    // The folder must be the data root itself, so a QAVKOOP2.GDB in a subfolder gives -1. The
    // constructor has cleaned m_dataRoot, which lets the two be compared as plain text.
    if (QDir::cleanPath(info.path()) != m_dataRoot)
        return -1;
    const QRegularExpressionMatch m = name.match(info.fileName());
    if (!m.hasMatch())
        return -1;
    return m.captured(1).isEmpty() ? 0 : m.captured(1).toInt();
}

bool PathMapper::isDrivePath(const QString& path)
{
    // "C:" and "C:\x" are drive paths. "C:x" is not, so isRemoteName() takes it for alias x on
    // host C.
    return path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].isLetter() &&
           (path.size() == 2 || path[2] == QLatin1Char('\\') || path[2] == QLatin1Char('/'));
}

bool PathMapper::isRemoteName(const QString& path)
{
    if (path.startsWith(QLatin1String("\\\\")) || path.startsWith(QLatin1String("//")))
        return true;
    return !isDrivePath(path) && !path.startsWith(QLatin1Char('/')) && path.contains(QLatin1Char(':'));
}

QString PathMapper::serverFileName(int number)
{
    return number == 0 ? QStringLiteral("QAVKOOP.GDB") : QStringLiteral("QAVKOOP%1.GDB").arg(number);
}

} // namespace yt::sys
