/*
 * Builds source and target names for two backup commands and has each file copied by the function
 * given to the constructor. Both commands map names to local paths, call copyOne for each file and
 * gather the outcome in a Result. Problems with a copy are collected as messages instead of being
 * thrown, and the closing text appears only when none were recorded.
 */
#include "shell/backupcopies.h"

#include "platform/db/dberror.h"
#include "platform/sys/formats.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

BackupCopies::BackupCopies(yt::sys::PathMapper paths, CopyFile copy)
    : m_paths(std::move(paths)), m_copy(std::move(copy))
{
}

QString BackupCopies::datedName(const QDate& day)
{
    return QStringLiteral("C:\\QavYemekhaneYedekleme\\QAVKOOP") + yt::sys::formatDate(day) +
           QStringLiteral(".GDB");
}

QString BackupCopies::datedMessage(const QDate& day)
{
    return QStringLiteral("Yedekleme İşlemi ") + yt::sys::formatDate(day) +
           QStringLiteral(" Tarihi İtibari İle Yapılmıştır.");
}

QString BackupCopies::folderMessage(const QString& folder)
{
    return QStringLiteral("Yedekleme İşlemi Tamamladı. Yedeklendiği Klasör --> ") + folder;
}

QString BackupCopies::noFolderMessage()
{
    return QStringLiteral(
        "Yedek alma işlemi için lütfen Genel Tanımlar Firma Tanımı ekranından pathi belirtiniz");
}

bool BackupCopies::copyOne(const QString& source, const QString& target, Result& result) const
{
    try {
        // Checked before the folder is created and the copy function called, since that function
        // expects a target that does not exist.
        if (QFileInfo::exists(target))
            throw std::runtime_error(QStringLiteral("Yedek dosyası zaten var: %1").arg(target).toStdString());
        const QString folder = QFileInfo(target).absolutePath();
        // mkpath also succeeds when the folder is already there, so only a real failure ends up
        // here.
        if (!QDir().mkpath(folder))
            throw std::runtime_error(QStringLiteral("Klasör oluşturulamadı: %1").arg(folder).toStdString());
        m_copy(source, target);
        // Reached only when the copy function did not throw, so the list holds finished copies
        // alone.
        result.copied << target;
        return true;
    } catch (const yt::db::DbError& error) {
        result.failures << error.message();
    } catch (const std::exception& error) {
        // The texts thrown above were encoded as UTF-8 by toStdString, so they are decoded the
        // same way to keep the Turkish letters.
        result.failures << QString::fromUtf8(error.what());
    }
    return false;
}

BackupCopies::Result BackupCopies::datedCopy(const QString& sourceFile, const QDate& day) const
{
    Result result;
    // The day is part of the name, so a second run on the same day meets the existing file in
    // copyOne and reports it.
    const QString target = m_paths.localPath(datedName(day));
    if (sourceFile.isEmpty())
        result.failures << QStringLiteral("Veritabanı bu bilgisayarda bir dosya değil; yedek, dosyanın "
                                          "bulunduğu bilgisayarda alınmalıdır.");
    else if (target.isEmpty())
        result.failures << QStringLiteral("Yedekleme klasörü bulunamadı: %1").arg(datedName(day));
    else
        copyOne(sourceFile, target, result);
    result.message = result.ok() ? datedMessage(day) : result.failures.join(QLatin1Char('\r'));
    return result;
}

QString BackupCopies::folderPath(const QString& folder) const
{
    // Drive paths and remote names go through the mapper, which may give an empty path; anything
    // else is taken relative to the working folder.
    if (yt::sys::PathMapper::isDrivePath(folder) || yt::sys::PathMapper::isRemoteName(folder))
        return m_paths.localPath(folder);
    return QDir::current().absoluteFilePath(QDir::fromNativeSeparators(folder));
}

BackupCopies::Result BackupCopies::folderCopy(const QString& folder) const
{
    Result result;
    // This case returns a message without recording a failure, so callers can't tell it apart
    // through ok().
    if (folder.isEmpty()) {
        result.message = noFolderMessage();
        return result;
    }
    const QString local = folderPath(folder);
    if (local.isEmpty()) {
        result.failures << QStringLiteral("Yedekleme klasörü bu bilgisayarda bulunamadı: %1").arg(folder);
    } else {
        static const QString kSources[] = {QStringLiteral("QAVKOOP"), QStringLiteral("QAVKOOP1"),
                                           QStringLiteral("QAVKOOP2"), QStringLiteral("QAVKOOP3")};
        // A failed copy does not stop the loop; the remaining files are still tried, so copied and
        // failures can both be filled.
        for (int n = 0; n < 4; ++n) {
            const QString source = m_paths.localPath(QStringLiteral("C:\\QavYemekhane\\") + kSources[n] +
                                                     QStringLiteral(".GDB"));
            // The main file gets no number: n = 0 gives QAVKOOPYEDEK.GDB and n = 2 gives
            // QAVKOOPYEDEK2.GDB.
            const QString target = QDir(local).filePath(
                QStringLiteral("QAVKOOPYEDEK%1.GDB").arg(n == 0 ? QString() : QString::number(n)));
            // An installation without an operator file has nothing of it to copy.
            if (n > 0 && (source.isEmpty() || !QFileInfo::exists(source)))
                continue;
            copyOne(source, target, result);
        }
    }
    // A single failure replaces the closing text, even if other files were copied.
    result.message = result.ok() ? folderMessage(folder) : result.failures.join(QLatin1Char('\r'));
    return result;
}
