/*
 * Builds one template database from the schema script on first use and hands out plain file copies
 * of it, so the script runs once however many databases are created. Failures to find the script
 * or copy the file are thrown as runtime errors. recordsRead() stands apart and queries the
 * engine's counters for the connection it is given.
 */
#include "testdatabase.h"

#include "platform/db/query.h"
#include "platform/db/script.h"
#include "platform/db/transaction.h"

#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace yt::testsupport
{
namespace
{

// Built on first use, removed when the test process ends.
QString schemaTemplate()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        if (!folder.isValid())
            throw std::runtime_error("no temporary folder for the schema template");
        const QString file = folder.filePath(QStringLiteral("template.fdb"));
        yt::db::Database db;
        db.create(testConnection(file));
        yt::db::runScript(db, schemaScript());
        // createTestDatabase() copies the raw file, so the database must be complete and closed
        // before its path is handed out.
        db.close();
        return file;
    }();
    return path;
}

} // namespace

yt::db::ConnectParams testConnection(const QString& path)
{
    // The embedded engine does not check the password.
    return {path, QStringLiteral("SYSDBA"), QStringLiteral("embedded"), 10};
}

QString schemaScript()
{
    const QString source = qEnvironmentVariable("YT_SOURCE_DIR");
    QFile file(source + QStringLiteral("/db/schema.sql"));
    if (source.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw std::runtime_error("db/schema.sql not found (YT_SOURCE_DIR=" + source.toStdString() + ")");
    return QString::fromUtf8(file.readAll());
}

void createTestDatabase(const QString& path)
{
    // QFile::copy() does not overwrite, so an existing file has to go first.
    QFile::remove(path);
    if (!QFile::copy(schemaTemplate(), path))
        throw std::runtime_error("cannot copy the schema template to " + path.toStdString());
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

std::unique_ptr<yt::db::Database> openTestDatabase(const QString& path)
{
    auto db = std::make_unique<yt::db::Database>();
    db->open(testConnection(path));
    return db;
}

// The count is cumulative for the connection, so the cost of one statement is a difference: 500
// before and 512 after mean 12 records. The coalesce gives 0 for a table with no statistics yet.
qint64 recordsRead(yt::db::Database& db, const QString& table)
{
    yt::db::Transaction monitor(db); // the monitoring tables as they are now, not as an earlier read saw them
    yt::db::Query q(
        monitor,
        QStringLiteral("select coalesce(sum(r.MON$RECORD_IDX_READS + r.MON$RECORD_SEQ_READS), 0) "
                       "from MON$ATTACHMENTS a join MON$TABLE_STATS s on s.MON$STAT_ID = a.MON$STAT_ID "
                       "join MON$RECORD_STATS r on r.MON$STAT_ID = s.MON$RECORD_STAT_ID "
                       "where a.MON$ATTACHMENT_ID = current_connection and s.MON$TABLE_NAME = :T"));
    // The name is compared as the engine stores it, which is upper case for tables created without
    // quotes.
    q.bindValue(QStringLiteral("T"), table);
    q.execute();
    q.next();
    const qint64 read = q.value(0).toLongLong();
    q.close();
    monitor.commit();
    return read;
}

} // namespace yt::testsupport
