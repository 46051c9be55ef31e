#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace yt::db
{

class Database;

// The user-defined objects of a database file, read from its system tables.
struct Catalog {
    struct Column {
        int fieldType = 0;       // RDB$FIELD_TYPE: 14 CHAR, 37 VARCHAR, 261 BLOB, ...
        int characterLength = 0; // for CHAR and VARCHAR
        QString domain;          // the named domain the column takes its type from; empty for none
    };
    struct Index {
        QString name;
        QString table;
        QStringList segments;
        bool descending = false;
        bool unique = false;
        bool sameKeyAs(const Index& other) const;
    };
    struct Trigger {
        QString table;
        qint64 type = 0; // RDB$TRIGGER_TYPE: which actions fire it, before or after
    };

    QSet<QString> domains; // named ones, not the engine's own RDB$ field sources
    QSet<QString> tables;
    QHash<QString, Column> columns; // by columnKey(table, column)
    QList<Index> indexes;
    QSet<QString> sequences;
    QHash<QString, Trigger> triggers; // by trigger name

    static QString columnKey(const QString& table, const QString& column) { return table + '.' + column; }
    bool hasIndexWithKey(const Index& index) const;

    static Catalog read(Database& database);
};

} // namespace yt::db
