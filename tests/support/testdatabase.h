#pragma once

#include "platform/db/database.h"

#include <QString>

#include <memory>

namespace yt::testsupport
{

// Embedded test databases with the program's schema (db/schema.sql of the source tree named by
// YT_SOURCE_DIR). The schema is run once per test process; every further file is a copy.
//
//   yt::testsupport::createTestDatabase(root.filePath("QAVKOOP.GDB"));
//   auto db = yt::testsupport::openTestDatabase(root.filePath("QAVKOOP.GDB"));
void createTestDatabase(const QString& path);
std::unique_ptr<yt::db::Database> openTestDatabase(const QString& path);
yt::db::ConnectParams testConnection(const QString& path);

// The text of db/schema.sql.
QString schemaScript();

// The records of `table` this attachment has read so far, through indexes and in storage order, as the
// engine's monitoring tables count them. Statements whose plan goes wrong read many more.
qint64 recordsRead(yt::db::Database& db, const QString& table);

} // namespace yt::testsupport
