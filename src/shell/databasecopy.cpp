/*
 * Copies a database through the Firebird service manager: a backup to a temporary file, a restore
 * of it into a second temporary file, then a rename to the final name. DatabaseCopy::copy picks
 * the name with freeName, has startBlock encode each request and hands it to runService, which
 * attaches, starts the action and polls until it ends. The restore reads what the backup wrote, so
 * runService has to block until the engine is done. A failed service step arrives as an exception,
 * and copy removes both temporary files before passing it on.
 */
#include "shell/databasecopy.h"

#include "platform/db/dberror.h"
#include "platform/db/fbclient.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace fb = yt::db::fb;

namespace
{

// Encodes one service request: the action tag, its strings in the given order, then the options as
// an integer unless they are 0. The backup passes no options, the restore passes
// isc_spb_res_create.
QByteArray startBlock(const QList<QPair<int, QString>>& strings, int action, int options = 0)
{
    fb::Status status;
    Firebird::IXpbBuilder* spb =
        fb::util()->getXpbBuilder(status.get(), Firebird::IXpbBuilder::SPB_START, nullptr, 0);
    status.check();
    spb->insertTag(status.get(), static_cast<unsigned char>(action));
    for (const auto& [tag, text] : strings)
        spb->insertString(status.get(), static_cast<unsigned char>(tag), fb::clientText(text).constData());
    if (options)
        spb->insertInt(status.get(), isc_spb_options, options);
    status.check();
    // getBuffer points into the builder's own memory, so the bytes are copied before dispose ends
    // it.
    QByteArray block(reinterpret_cast<const char*>(spb->getBuffer(status.get())),
                     static_cast<int>(spb->getBufferLength(status.get())));
    spb->dispose();
    status.check();
    return block;
}

} // namespace

DatabaseCopy::DatabaseCopy(QString localServer, QString password, int timeLimitSeconds)
    : m_localServer(std::move(localServer)), m_password(std::move(password)),
      m_timeLimitSeconds(timeLimitSeconds)
{
}

QString DatabaseCopy::freeName(const QString& target)
{
    if (!QFileInfo::exists(target))
        return target;
    const QFileInfo info(target);
    const QString stem = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 2;; ++n) {
        const QString candidate =
            info.dir().filePath(QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

// Runs one encoded request to its end and returns normally only if the service reported no text.
// The calling thread is blocked meanwhile, up to about the time limit.
void DatabaseCopy::runService(const QByteArray& start) const
{
    fb::Status status;
    Firebird::IXpbBuilder* attach =
        fb::util()->getXpbBuilder(status.get(), Firebird::IXpbBuilder::SPB_ATTACH, nullptr, 0);
    status.check();
    attach->insertString(status.get(), isc_spb_user_name, "SYSDBA");
    attach->insertString(status.get(), isc_spb_password, fb::clientText(m_password).constData());
    status.check();
    // A bare "service_mgr" selects the embedded engine; a server such as "kasa/3050" gives
    // "kasa/3050:service_mgr".
    const QByteArray manager =
        fb::clientText(m_localServer.isEmpty() ? QStringLiteral("service_mgr")
                                               : m_localServer + QStringLiteral(":service_mgr"));
    Firebird::IService* service = fb::provider()->attachServiceManager(status.get(), manager.constData(),
                                                                       attach->getBufferLength(status.get()),
                                                                       attach->getBuffer(status.get()));
    // The attach call has already used the block, and disposing of it before the status check
    // keeps a failed attach from leaking it.
    attach->dispose();
    status.check();

    try {
        // This only launches the action; the loop below follows it to its end.
        service->start(status.get(), static_cast<unsigned>(start.size()),
                       reinterpret_cast<const unsigned char*>(start.constData()));
        status.check();
        // Without verbose output the service sends lines only for problems; an empty line means done.
        const QDeadlineTimer deadline(qint64(m_timeLimitSeconds) * 1000);
        // The length 4 stands in two bytes and the value 1 in four, low byte first. The short wait
        // brings the loop back to the deadline check even while the service is silent.
        const unsigned char send[] = {isc_info_svc_timeout, 4, 0, 1, 0, 0, 0}; // 1 s per query
        const unsigned char receive[] = {isc_info_svc_line};
        QByteArray lines;
        for (;;) {
            if (deadline.hasExpired())
                throw std::runtime_error("Veritabanı kopyası zaman sınırını aştı.");
            unsigned char buffer[4096];
            service->query(status.get(), sizeof send, send, sizeof receive, receive, sizeof buffer, buffer);
            status.check();
            const unsigned char* p = buffer;
            // An empty line ends the output only when the query did not merely time out waiting for
            // the next line: the service is still working then (a restore keeps its file shut down
            // until it has finished).
            bool emptyLine = false;
            bool waiting = false;
            while (*p != isc_info_end && p < buffer + sizeof buffer) {
                const unsigned char tag = *p++;
                if (tag == isc_info_svc_line) {
                    // Two bytes, low byte first: 5 and 1 give 5 + 256 = 261 characters.
                    const int length = p[0] | (p[1] << 8);
                    p += 2;
                    if (length == 0)
                        emptyLine = true;
                    else
                        lines += QByteArray(reinterpret_cast<const char*>(p), length) + '\n';
                    p += length;
                } else if (tag == isc_info_svc_timeout || tag == isc_info_data_not_ready) {
                    waiting = true;
                } else {
                    // Another tag ends the parsing of this reply; the flags gathered so far decide
                    // whether to query again.
                    break;
                }
            }
            if (emptyLine && !waiting)
                break;
        }
        service->detach(status.get());
        status.check();
        if (!lines.trimmed().isEmpty())
            throw yt::db::DbError(QString::fromUtf8(lines.trimmed()));
    } catch (...) {
        service->release();
        throw;
    }
}

QString DatabaseCopy::copy(const QString& source, const QString& target) const
{
    const QString finalName = freeName(target);
    const QFileInfo info(finalName);
    if (!QDir().mkpath(info.absolutePath()))
        throw std::runtime_error(
            QStringLiteral("Klasör oluşturulamadı: %1").arg(info.absolutePath()).toStdString());
    // Both temporary files lie in the target's folder, so the last step is a rename within one
    // folder. For "ana.gdb" they are ".ana.gdb.kopya.fbk" and ".ana.gdb.kopya.gdb".
    const QString stem = info.dir().filePath(QStringLiteral(".%1.kopya").arg(info.fileName()));
    const QString backup = stem + QStringLiteral(".fbk");
    const QString restored = stem + QStringLiteral(".gdb");
    // Leftovers of an interrupted run have to go first, because the restore is asked to create its
    // file, not to replace one.
    QFile::remove(backup);
    QFile::remove(restored);
    auto cleanUp = [&] {
        QFile::remove(backup);
        QFile::remove(restored);
    };
    try {
        // The engine opens these paths itself, so with a local server they must be reachable for
        // the server process too.
        runService(startBlock({{isc_spb_dbname, source}, {isc_spb_bkp_file, backup}}, isc_action_svc_backup));
        runService(startBlock({{isc_spb_bkp_file, backup}, {isc_spb_dbname, restored}},
                              isc_action_svc_restore, isc_spb_res_create));
        if (!QFileInfo::exists(restored))
            throw std::runtime_error(
                QStringLiteral("Veritabanı kopyası oluşturulamadı: %1").arg(finalName).toStdString());
        // rename() never replaces an existing file here: the name was free a moment ago and a file
        // that appeared since is left as it is.
        if (QFileInfo::exists(finalName) || !QFile::rename(restored, finalName))
            throw std::runtime_error(QStringLiteral("Dosya oluşturulamadı: %1").arg(finalName).toStdString());
    } catch (...) {
        cleanUp();
        throw;
    }
    // After the rename only the backup is left to remove.
    cleanUp();
    // The result is not looked at: the copy counts as made even if the permissions could not be
    // set.
    QFile::setPermissions(finalName,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    return finalName;
}
