/*
 * Collects the filled filters as SQL conditions with matching parameters, then hands the select
 * and its values to a dataset or a query. Conditions and parameters grow together, so the text of
 * where() must be run with the parameters() of the same object.
 */
#include "finance/reportfilter.h"

#include "platform/db/dataset.h"
#include "platform/db/query.h"

#include <QDate>

namespace yt::finance
{

// Numbers count as filled even when 0; a date must also be a valid one.
bool ReportFilter::filled(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return false;
    if (value.typeId() == QMetaType::QString)
        return !value.toString().trimmed().isEmpty();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().isValid();
    return true;
}

// Names follow the number of values held so far: F1, then F2. Texts are stored trimmed.
QString ReportFilter::parameter(const QVariant& value)
{
    const QString name = QStringLiteral("F%1").arg(m_parameters.size() + 1);
    m_parameters.insert(name,
                        value.typeId() == QMetaType::QString ? QVariant(value.toString().trimmed()) : value);
    return QLatin1Char(':') + name;
}

void ReportFilter::between(const QString& column, const QVariant& from, const QVariant& to)
{
    if (!filled(from) || !filled(to))
        return;
    // Taken in separate statements because the order in which call arguments are evaluated is not
    // fixed; the low end thus gets the lower number.
    const QString low = parameter(from);
    const QString high = parameter(to);
    m_conditions << QStringLiteral("%1 BETWEEN %2 AND %3").arg(column, low, high);
}

void ReportFilter::equal(const QString& column, const QVariant& value)
{
    if (!filled(value))
        return;
    m_conditions << QStringLiteral("%1 = %2").arg(column, parameter(value));
}

void ReportFilter::like(const QString& column, const QVariant& value)
{
    if (!filled(value))
        return;
    QString pattern = value.toString().trimmed();
    // The backslash is doubled first, or the ones added for '%' and '_' would be doubled too.
    // "5%_a" becomes "5\%\_a".
    pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    pattern.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    pattern.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    m_conditions << QStringLiteral("%1 LIKE %2 ESCAPE '\\'").arg(column, parameter(pattern));
}

QString ReportFilter::where() const
{
    QString sql;
    // Each condition starts with AND, so the text it is appended to needs a WHERE condition
    // already.
    for (const QString& condition : m_conditions)
        sql += QStringLiteral(" AND (") + condition + QLatin1Char(')');
    return sql;
}

void openSelect(yt::db::Dataset& dataset, const FilteredSelect& select)
{
    dataset.close();
    dataset.setSelect(select.sql);
    for (auto it = select.parameters.cbegin(); it != select.parameters.cend(); ++it)
        dataset.setParameter(it.key(), it.value());
    dataset.open();
}

void bindParameters(yt::db::Query& query, const QVariantMap& parameters)
{
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        query.bindValue(it.key(), it.value());
}

} // namespace yt::finance
