#pragma once

#include "platform/db/database.h"
#include "platform/db/script.h"

#include <QTemporaryDir>

#include <memory>

// A fresh embedded database file in a temporary folder, built from a small DDL of the test's own.
class DbFixture
{
public:
    explicit DbFixture(const QString& ddl)
    {
        path_ = dir_.filePath(QStringLiteral("test.fdb"));
        yt::db::Database db;
        db.create(params());
        yt::db::runScript(db, ddl);
    }

    yt::db::ConnectParams params() const
    {
        return {path_, QStringLiteral("SYSDBA"), QStringLiteral("test"), 10};
    }

    std::unique_ptr<yt::db::Database> open() const
    {
        auto db = std::make_unique<yt::db::Database>();
        db->open(params());
        return db;
    }

    QString path() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_;
};
