#pragma once

#include <QString>
#include <QVariant>

namespace yt::db
{

class Transaction;

// Keys of new rows. Table and column names must be among the fixed lists of keys.cpp; anything
// else is refused, so no outside text ever becomes part of the statement.

// For the keys that must never be handed out twice (KART.SIRA, ISLEM.SIRAKOD, RANDEVU.ID): takes
// GEN_ID(<table>_SEQ, 1); when that is not above MAX(column), moves the sequence past MAX and
// uses that. Two attachments never get the same key, and a deleted top key is never reused.
//
//   const qint64 sira = yt::db::nextKey(tr, "KART", "SIRA");
qint64 nextKey(Transaction& transaction, const QString& table, const QString& column);

// "The largest key plus 1, or 1": MAX(column) + 1 over the table, or over the rows whose
// `classColumn` equals `classValue` when a class is given.
//
//   const qint64 sira = yt::db::maxPlusOne(tr, "BORC", "SIRA");
//   const qint64 gider = yt::db::maxPlusOne(tr, "ODEME", "SIRA", "KARTID", 0);
qint64 maxPlusOne(Transaction& transaction, const QString& table, const QString& column);
qint64 maxPlusOne(Transaction& transaction, const QString& table, const QString& column,
                  const QString& classColumn, const QVariant& classValue);

} // namespace yt::db
