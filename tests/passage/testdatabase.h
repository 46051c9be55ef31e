/*
 * Builds the schema once in the constructor; each open() then returns a new attachment with the
 * same parameters. Attachments must be closed before this object goes, because its temporary
 * folder is deleted with it.
 */
#pragma once

#include "platform/db/database.h"
#include "platform/db/script.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

// An embedded database file made from db/schema.sql in a temporary folder.
class TestDatabase
{
public:
    TestDatabase()
    {
        // Needs YT_SOURCE_DIR: when it is unset the path becomes /db/schema.sql, and a file that
        // cannot be opened ends the run.
        QFile schema(qEnvironmentVariable("YT_SOURCE_DIR") + QStringLiteral("/db/schema.sql"));
        if (!schema.open(QIODevice::ReadOnly))
            qFatal("db/schema.sql not found");
        yt::db::Database db;
        db.create(params());
        yt::db::runScript(db, QString::fromUtf8(schema.readAll()));
    }

    yt::db::ConnectParams params() const
    {
        return {m_dir.filePath(QStringLiteral("test.fdb")), QStringLiteral("SYSDBA"), QStringLiteral("test"),
                10};
    }

    std::unique_ptr<yt::db::Database> open() const
    {
        auto db = std::make_unique<yt::db::Database>();
        db->open(params());
        return db;
    }

private:
    QTemporaryDir m_dir;
};
