#pragma once

#include "platform/db/catalog.h"

#include <QStringList>

namespace yt::db
{

// The catalog a fresh file made from these statements (splitScript of a schema script) would hold,
// read from the statements themselves instead of from a file: the domains, tables and their columns,
// the indexes of CREATE INDEX (the engine's own indexes of key constraints are left out), sequences and
// triggers. It takes no database and no time, so a program can compare a file with the schema it was
// built with whenever it opens one.
//
// Types follow the engine's codes (RDB$FIELD_TYPE, RDB$TRIGGER_TYPE); a type it does not know gets 0.
Catalog catalogOfScript(const QStringList& statements);

} // namespace yt::db
