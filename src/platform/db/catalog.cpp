/*
 * Loads the user-defined objects of a Firebird database from its RDB$ system tables into a Catalog
 * value and compares indexes by their key. read() runs its queries one after another in a single
 * transaction and copies the results out, so the returned value needs no open transaction. The
 * domains have to be read before the columns, because a column records its domain only if the
 * source is already in that set. The key comparison relies on read() having put the index segments
 * in position order.
 */
#include "platform/db/catalog.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace yt::db
{

// Name and uniqueness are left out on purpose of the key, so a unique and a plain index over the
// same columns count as equal. The segments are compared as ordered lists: (A, B) is not (B, A).
bool Catalog::Index::sameKeyAs(const Index& other) const
{
    return table == other.table && segments == other.segments && descending == other.descending;
}

bool Catalog::hasIndexWithKey(const Index& index) const
{
    for (const Index& own : indexes) {
        if (own.sameKeyAs(index))
            return true;
    }
    return false;
}

Catalog Catalog::read(Database& database)
{
    Catalog catalog;
    Transaction tr(database);

    // System names come padded with blanks, hence the trim. A null system flag counts as
    // user-defined, and a relation with a view BLR is a view and is left out.
    Query tables(tr, QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS "
                                    "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$VIEW_BLR is null"));
    tables.execute();
    while (tables.next())
        catalog.tables.insert(tables.value(0).toString());

    // Firebird makes a field source named RDB$ plus a number for a column declared with a plain
    // type; the name filter keeps those out.
    Query domains(
        tr,
        QStringLiteral("select trim(RDB$FIELD_NAME) from RDB$FIELDS "
                       "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$FIELD_NAME not starting with 'RDB$'"));
    domains.execute();
    while (domains.next())
        catalog.domains.insert(domains.value(0).toString());

    Query columns(tr, QStringLiteral("select trim(RF.RDB$RELATION_NAME), trim(RF.RDB$FIELD_NAME), "
                                     "F.RDB$FIELD_TYPE, coalesce(F.RDB$CHARACTER_LENGTH, 0), "
                                     "trim(RF.RDB$FIELD_SOURCE) "
                                     "from RDB$RELATION_FIELDS RF "
                                     "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                     "where coalesce(RF.RDB$SYSTEM_FLAG, 0) = 0"));
    columns.execute();
    while (columns.next()) {
        const QString key = columnKey(columns.value(0).toString(), columns.value(1).toString());
        const QString source = columns.value(4).toString();
        // A source such as RDB$12 is not in the domain set and gives an empty domain, while a
        // named one is kept.
        catalog.columns.insert(key, Column{columns.value(2).toInt(), columns.value(3).toInt(),
                                           catalog.domains.contains(source) ? source : QString()});
    }

    // The left join keeps an index without segments, such as one on an expression, as a single row
    // with a null field name. The loop below needs the rows of one index next to each other, which
    // the order by provides.
    Query indexes(tr, QStringLiteral("select trim(I.RDB$INDEX_NAME), trim(I.RDB$RELATION_NAME), "
                                     "coalesce(I.RDB$INDEX_TYPE, 0), coalesce(I.RDB$UNIQUE_FLAG, 0), "
                                     "trim(S.RDB$FIELD_NAME) "
                                     "from RDB$INDICES I "
                                     "left join RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                                     "where coalesce(I.RDB$SYSTEM_FLAG, 0) = 0 "
                                     "order by I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION"));
    indexes.execute();
    while (indexes.next()) {
        const QString name = indexes.value(0).toString();
        // A new name starts a new index: rows (IX1, A), (IX1, B), (IX2, A) give IX1 with segments
        // A and B, then IX2 with A.
        if (catalog.indexes.isEmpty() || catalog.indexes.last().name != name) {
            Index index;
            index.name = name;
            index.table = indexes.value(1).toString();
            index.descending = indexes.value(2).toInt() == 1;
            index.unique = indexes.value(3).toInt() == 1;
            catalog.indexes.append(index);
        }
        if (!indexes.isNull(4))
            catalog.indexes.last().segments.append(indexes.value(4).toString());
    }

    Query sequences(tr, QStringLiteral("select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS "
                                       "where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
    sequences.execute();
    while (sequences.next())
        catalog.sequences.insert(sequences.value(0).toString());

    // A trigger on the database itself has no relation, so its table stays empty.
    Query triggers(tr,
                   QStringLiteral("select trim(RDB$TRIGGER_NAME), trim(RDB$RELATION_NAME), RDB$TRIGGER_TYPE "
                                  "from RDB$TRIGGERS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
    triggers.execute();
    while (triggers.next())
        catalog.triggers.insert(triggers.value(0).toString(),
                                Trigger{triggers.value(1).toString(), triggers.value(2).toLongLong()});

    tr.commit();
    return catalog;
}

} // namespace yt::db
