#pragma once

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/script.h"
#include "platform/db/transaction.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTime>
#include <QVariant>

#include <memory>

// Files of the source tree, found through YT_SOURCE_DIR.
inline QString sourceText(const QString& relativePath)
{
    QFile file(qEnvironmentVariable("YT_SOURCE_DIR") + '/' + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    return QString::fromUtf8(file.readAll());
}

inline QString schemaText()
{
    return sourceText(QStringLiteral("db/schema.sql"));
}

// A tool run to its end, as an operator runs it from a shell.
struct Run {
    int exitCode = -1; // -1 when it crashed
    QString output;
    QString errors;
};

inline Run runTool(const QString& program, const QStringList& arguments,
                   const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        qFatal("%s did not finish", qPrintable(program));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// A value as the tests compare it: times "HH:mm:ss", dates "dd.MM.yyyy", NULL empty.
inline QString valueText(const yt::db::Query& q, int column)
{
    if (q.isNull(column))
        return {};
    const QVariant v = q.value(column);
    if (v.typeId() == QMetaType::QTime)
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    return v.toString().trimmed();
}

// The rows of a query, each row its values joined by "|".
inline QStringList rows(yt::db::Database& db, const QString& sql)
{
    yt::db::Transaction tr(db);
    yt::db::Query q(tr, sql);
    q.execute();
    QStringList result;
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.columnCount(); ++i)
            values << valueText(q, i);
        result << values.join('|');
    }
    tr.commit();
    return result;
}

// Database files in a temporary folder of the test's own.
class SchemaFixture
{
public:
    QString path(const QString& name) const { return dir_.filePath(name); }

    static yt::db::ConnectParams params(const QString& path)
    {
        return {path, QStringLiteral("SYSDBA"), QStringLiteral("test"), 10};
    }

    // A new file at `name` made from `script` (db/schema.sql unless told otherwise).
    QString create(const QString& name, const QString& script = schemaText()) const
    {
        const QString file = path(name);
        yt::db::Database db;
        db.create(params(file));
        yt::db::runScript(db, script);
        db.close();
        return file;
    }

    static std::unique_ptr<yt::db::Database> open(const QString& path)
    {
        auto db = std::make_unique<yt::db::Database>();
        db->open(params(path));
        return db;
    }

private:
    QTemporaryDir dir_;
};
