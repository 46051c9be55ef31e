#pragma once

#include <QStringList>

namespace yt::db
{

class Transaction;

// Recomputes the selectivity the optimizer keeps for the indexes of the given tables (of every user
// table when none is given). Firebird computes it only when an index is created or activated, so an
// index made on an empty file keeps the figure of an empty table: after a file is created and after a
// large import, the statistics are brought up to date. Returns the number of indexes recomputed; the
// change lasts with the transaction's next commit.
//
//   yt::db::recomputeIndexStatistics(tr, {"ISLEM"});
int recomputeIndexStatistics(Transaction& transaction, const QStringList& tables = {});

} // namespace yt::db
