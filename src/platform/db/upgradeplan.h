#pragma once

#include "platform/db/catalog.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace yt::db
{

// One change that brings an older file up to our schema.
struct UpgradeStep {
    enum class Kind { Domain, Table, Column, Width, Collation, Sequence, Index, Trigger, Fill };

    Kind kind = Kind::Table;
    QString object; // the table, TABLE.COLUMN, sequence, index, trigger or domain the step is about
    QString description;
    QString sql;
    bool optional = false;    // a step the file may refuse (a column that other objects depend on)
    QString refusal;          // why the file refused an optional step; empty when it ran
    bool fillsTotals = false; // fills a new table of totals from the passages: only while nobody else writes
};

// What an existing file lacks of what our schema adds to the tables it shares with older files:
// domains, tables it does not have (the passage engines' bookkeeping table), text columns narrower
// than ours (the widened copy targets), the Turkish order of the sorted name columns (a text column
// that our schema types by a domain takes the domain, which also widens it; an optional step, as the
// engine refuses it for a column that a view or procedure of the file uses), sequences, indexes (an
// index counts as present when the file has one on the same columns in the same direction, whatever
// its name) and triggers (a trigger of ours that fires on other actions is altered to ours). A table
// the plan creates is then filled by the script's INSERT INTO ... SELECT for it, if any (the totals of
// the passages the file already holds, which its trigger keeps from then on). Nothing is dropped or
// narrowed.
//
// `reference` is the catalog of a fresh file made from `schemaStatements`, the statements of
// the schema script, whose CREATE statements are reused as they stand.
QList<UpgradeStep> planUpgrade(const Catalog& reference, const Catalog& target,
                               const QStringList& schemaStatements);

} // namespace yt::db
