#pragma once

#include "platform/db/upgradeplan.h"

#include <QList>
#include <QString>

namespace yt::db
{
class Database;
}

namespace yt::initdb
{

// Adds to the attached file what our schema adds (see planUpgrade) and returns the steps it ran;
// an empty list means the file was already up to date. The reference catalog comes from a scratch
// file made from the script in a temporary folder. Each step is committed on its own; an optional
// step that the file refuses is rolled back and carries the refusal. A plan that fills a new table of
// totals from the passages is refused whole while another program has the file open.
QList<db::UpgradeStep> upgradeSchema(db::Database& database, const QString& script);

} // namespace yt::initdb
