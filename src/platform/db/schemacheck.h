#pragma once

#include "platform/db/dberror.h"
#include "platform/db/upgradeplan.h"

#include <QList>
#include <QString>

namespace yt::db
{

class Database;

// A file older than this program: it lacks tables, columns, widths, sequences or triggers of the
// schema the program was built with, which `initdb --upgrade` adds. Its message names the file, what
// it lacks and the command, in Turkish.
class OutdatedSchema : public DbError
{
public:
    OutdatedSchema(const QString& file, const QList<UpgradeStep>& gaps);

    const QList<UpgradeStep>& gaps() const { return gaps_; }

private:
    QList<UpgradeStep> gaps_;
};

// What the attached file lacks of this program's schema (db/schema.sql, compiled in): the steps of
// `initdb --upgrade` that every statement of the program needs, that is new tables, new columns,
// widened text columns, sequences and triggers. Indexes and the Turkish order of the name columns are
// not counted: without them every statement still gives its result, and a file may refuse the order
// for good. Empty for a file that is up to date.
QList<UpgradeStep> schemaGaps(Database& database);

// Throws OutdatedSchema when schemaGaps() finds anything.
void requireCurrentSchema(Database& database);

} // namespace yt::db
