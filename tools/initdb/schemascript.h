#pragma once

#include <QString>

namespace yt::initdb
{

// The text of db/schema.sql, compiled into the tool, so that it works the same from the build
// tree and from wherever it is installed.
QString schemaScript();

} // namespace yt::initdb
