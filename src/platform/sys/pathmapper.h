#pragma once

#include <QString>

namespace yt::sys
{

// Turns the Windows paths that the program's texts and stored rows use into files of this workstation.
// The data root stands for C:\QavYemekhane, the backup root for C:\QavYemekhaneYedekleme. Below a root
// every name is found whatever its letter case (QavKoop2.GDB and QAVKOOP2.GDB are one file); a name that
// does not exist yet keeps the case it was given.
class PathMapper
{
public:
    PathMapper(QString dataRoot, QString backupRoot);

    QString dataRoot() const { return m_dataRoot; }
    QString backupRoot() const { return m_backupRoot; }

    // The local file for a path: "C:\QavYemekhane\..." under the data root, "C:\QavYemekhaneYedekleme\..."
    // under the backup root, a relative path ("Yedek\yedek.txt", the program's folder) under the data root,
    // an absolute local path as it is. Empty when the path names no local file: a remote name
    // ("\\host\...", "host:alias"), another drive, or a path that climbs out of its root.
    QString localPath(const QString& path) const;

    // The passage log that the engines write and the replay reads: <root>/Yedek/yedek.txt.
    QString passageLogPath() const;
    // <root>/FOTOGRAFLAR as it exists (any case); empty when there is no such folder.
    QString photoFolder() const;
    // The photo of a card holder: <photo folder>/<number>.jpg, extension in any case, with every blank
    // removed from the number. Empty when there is no photo folder, the number is empty, the file does not
    // exist, or the number would lead outside the photo folder.
    QString photoFile(const QString& number) const;

    // Which of the eleven files a server workstation may open the path names, compared without letter
    // case: 0 for the main file QAVKOOP.GDB, 1 to 10 for QAVKOOP1.GDB to QAVKOOP10.GDB in the data root;
    // -1 for any other path.
    int serverFileNumber(const QString& path) const;

    // File name of server file n (0 = main file): "QAVKOOP.GDB", "QAVKOOP3.GDB".
    static QString serverFileName(int number);
    // "C:\...", "d:/...": a path on a Windows drive.
    static bool isDrivePath(const QString& path);
    // "\\host\..." or "host:alias": a name on another machine.
    static bool isRemoteName(const QString& path);

private:
    QString underRoot(const QString& root, const QString& relative) const;

    QString m_dataRoot;
    QString m_backupRoot;
};

// Finds root/relative whatever the letter case of each name below root; relative uses '/' or '\'.
// Names that do not exist keep their given case. Empty when relative climbs out of root.
QString resolveIgnoringCase(const QString& root, const QString& relative);

} // namespace yt::sys
