#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace yt::db
{
class Dataset;
class Query;
} // namespace yt::db

namespace yt::finance
{

// The filters of a finance report window as a WHERE fragment: each applies only when filled, a range
// only when both ends are filled, every bound is a parameter. The column names are fixed text of the
// window; only the values come from the operator.
//
//   ReportFilter f;
//   f.between("K.CARIKODU", no1, no2);
//   f.equal("K.OZEL_KODU3", uyelikTipi);
//   query.setSelect(base + f.where());     // " AND (K.CARIKODU BETWEEN :F1 AND :F2)" ...
//   for (auto [name, value] : f.parameters().asKeyValueRange()) query.setParameter(name, value);
class ReportFilter
{
public:
    void between(const QString& column, const QVariant& from, const QVariant& to);
    void equal(const QString& column, const QVariant& value);
    // The column matched against the chosen text with LIKE; '%' and '_' in the text stand for themselves.
    void like(const QString& column, const QVariant& value);

    // " AND (...)" for each applied filter; "" when none is.
    QString where() const;
    const QVariantMap& parameters() const { return m_parameters; }

    // Whether a value counts as filled: not null, and not an empty or blank text.
    static bool filled(const QVariant& value);

private:
    QString parameter(const QVariant& value);

    QStringList m_conditions;
    QVariantMap m_parameters;
};

// A select with its bound values, as a report window runs it on its dataset.
struct FilteredSelect {
    QString sql;
    QVariantMap parameters;
};
// Opens the dataset on the select with its values bound (closing it first).
void openSelect(yt::db::Dataset& dataset, const FilteredSelect& select);
// Binds a select's values to a query of its text.
void bindParameters(yt::db::Query& query, const QVariantMap& parameters);

} // namespace yt::finance
