#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace yt::db
{
class Dataset;
class Query;
class Transaction;
} // namespace yt::db

namespace yt::passage
{

// A select of the report windows with its values, bound by name when it runs.
struct BoundSql {
    QString sql;
    QVariantMap parameters;

    // Appends `fragment` (fixed text holding :name) and binds `name` to `value`.
    void add(const QString& fragment, const QString& name, const QVariant& value);

    void bindTo(yt::db::Query& query) const;     // prepares the select on the query and binds the values
    void openIn(yt::db::Dataset& dataset) const; // (re)opens the dataset on the select
};

// The names of one classification or meal table in name order, for the choice lists of the query pages.
// `table` and `column` are fixed names of the code.
QStringList definitionNames(yt::db::Transaction& transaction, const QString& table, const QString& column);

} // namespace yt::passage
