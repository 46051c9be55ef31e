#pragma once

#include "catalog.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace yt::initdb
{

// One change that brings an older file up to our schema.
struct UpgradeStep {
    QString description;
    QString sql;
};

// What an existing file lacks of what our schema adds to the tables it shares with older files:
// tables it does not have (the passage engines' bookkeeping table), text columns narrower than
// ours (the widened copy targets), sequences, indexes (an index counts as present when the file
// has one on the same columns in the same direction, whatever its name) and triggers (a trigger
// of ours that fires on other actions is altered to ours). Nothing is dropped or narrowed.
//
// `reference` is the catalog of a fresh file made from `schemaStatements`, the statements of
// the schema script, whose CREATE statements are reused as they stand.
QList<UpgradeStep> planUpgrade(const Catalog& reference, const Catalog& target,
                               const QStringList& schemaStatements);

} // namespace yt::initdb
