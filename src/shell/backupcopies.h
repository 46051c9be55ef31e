#pragma once

#include "platform/sys/pathmapper.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The two backup commands of "Genel Tanımlar". Every copy is a consistent copy of a database file that
// may be open (made by the database engine, see DatabaseCopy), never a byte copy of a live file. A copy
// never replaces a file that exists. The result says what to show: the command's closing text when
// every copy was made, otherwise the failures' own messages.
class BackupCopies
{
public:
    // Copies source to target (target does not exist); throws with the failure's own message.
    using CopyFile = std::function<void(const QString& source, const QString& target)>;

    BackupCopies(yt::sys::PathMapper paths, CopyFile copy);

    struct Result {
        QStringList copied;   // the files made
        QStringList failures; // one message per failed copy
        QString message;      // what the command shows
        bool ok() const { return failures.isEmpty(); }
    };

    // "C:\QavYemekhaneYedekleme\QAVKOOP15.03.2024.GDB" for 15 March 2024.
    static QString datedName(const QDate& day);
    // "Yedekleme İşlemi 15.03.2024 Tarihi İtibari İle Yapılmıştır."
    static QString datedMessage(const QDate& day);
    // "Yedekleme İşlemi Tamamladı. Yedeklendiği Klasör --> <folder>"
    static QString folderMessage(const QString& folder);
    // Shown by "Yedek Al" when the settings record names no backup folder.
    static QString noFolderMessage();

    // "Yedek Alma İşlemi": the dated copy of the file `sourceFile` (a file of this workstation; empty
    // when the database is not a local file) in the backup root; the first copy of a day stays.
    Result datedCopy(const QString& sourceFile, const QDate& day) const;

    // "Yedek Al": the main file and operator files 1 to 3 into `folder` (KOOPERATIF.TEL3 as stored: a
    // local folder, relative to the working folder, or a path of the data or backup root). A missing
    // operator file is skipped. An empty folder gives noFolderMessage() and copies nothing.
    Result folderCopy(const QString& folder) const;

    // The local folder a stored TEL3 names; empty when it names none of this workstation.
    QString folderPath(const QString& folder) const;

private:
    bool copyOne(const QString& source, const QString& target, Result& result) const;

    yt::sys::PathMapper m_paths;
    CopyFile m_copy;
};
