#pragma once

#include <QString>
#include <QStringList>

namespace yt::db
{

class Database;

// The statements of an SQL script in order, without their terminators: statements end with ";"
// or with the terminator a `SET TERM x ;` line chose; "--" and "/* */" comments and quoted text
// are honoured; the console-only commands (SET TERM, SET SQL DIALECT, SET NAMES, SET AUTODDL...)
// are dropped.
QStringList splitScript(const QString& script);

// Runs a whole script (such as db/schema.sql) on the attachment in a transaction of its own,
// committing after every definition statement and at a COMMIT statement, and at the end.
//
//   yt::db::runScript(db, schemaText);
void runScript(Database& database, const QString& script);

} // namespace yt::db
