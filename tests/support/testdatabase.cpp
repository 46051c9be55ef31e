/*
 * Builds the schema once into a template database file and gives each test a plain file copy of
 * it, which spares running the script again. createTestDatabase() makes the copy and
 * openTestDatabase() attaches to it with the parameters of testConnection(), which the template
 * build uses as well.
 */
#include "testdatabase.h"

#include "platform/db/script.h"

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
    // The initializer of a static runs once; if it throws, the next call tries again.
    static const QString path = [] {
        if (!folder.isValid())
            throw std::runtime_error("no temporary folder for the schema template");
        const QString file = folder.filePath(QStringLiteral("template.fdb"));
        yt::db::Database db;
        db.create(testConnection(file));
        yt::db::runScript(db, schemaScript());
        // Closed before the path is handed out, because callers copy the file as it lies on disk.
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
    // QFile::copy does not overwrite, so an older file has to go first.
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

} // namespace yt::testsupport
