#pragma once

#include <QString>

namespace yt::db
{

// The text of db/schema.sql, compiled into the data layer, so that the programs and the tools work
// the same from the build tree and from wherever they are installed.
QString schemaScript();

} // namespace yt::db
