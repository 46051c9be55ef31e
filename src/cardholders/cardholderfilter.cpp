/*
 * Turns the filled fields of a filter into SQL conditions with named parameters and uses them to
 * fetch card-holder keys. Operator input travels only as bound values; the SQL text itself is put
 * together from fixed pieces.
 */
#include "cardholders/cardholderfilter.h"

#include "platform/db/query.h"

#include <QStringList>

#include <cmath>

namespace yt::cardholders
{

FilterSql filterSql(const CardHolderFilter& filter)
{
    QStringList conditions;
    FilterSql sql;
    // BETWEEN includes both ends: equal numbers select one card number, and a first number above
    // the last selects nothing.
    if (filter.firstNumber && filter.lastNumber) {
        conditions << QStringLiteral("KARTNO BETWEEN :NO1 AND :NO2");
        sql.parameters.insert(QStringLiteral("NO1"), *filter.firstNumber);
        sql.parameters.insert(QStringLiteral("NO2"), *filter.lastNumber);
    }
    // Adds condition and value together, so every placeholder in the text has its value and no
    // value is left without a placeholder.
    const auto add = [&](const QString& value, const QString& condition, const QString& parameter) {
        if (value.isEmpty())
            return;
        conditions << condition;
        sql.parameters.insert(parameter, value);
    };
    add(filter.firstName, QStringLiteral("ADI LIKE :ADI"), QStringLiteral("ADI"));
    add(filter.surname, QStringLiteral("SOYADI LIKE :SOYADI"), QStringLiteral("SOYADI"));
    add(filter.company, QStringLiteral("SIRKETI = :SIRKETI"), QStringLiteral("SIRKETI"));
    add(filter.department, QStringLiteral("DEPARTMANI = :DEPARTMANI"), QStringLiteral("DEPARTMANI"));
    add(filter.section, QStringLiteral("BOLUMU = :BOLUMU"), QStringLiteral("BOLUMU"));
    add(filter.group, QStringLiteral("GRUBU = :GRUBU"), QStringLiteral("GRUBU"));
    add(filter.type, QStringLiteral("OZELNOT6 = :OZELNOT6"), QStringLiteral("OZELNOT6"));
    // Company and group filled give "SIRKETI = :SIRKETI AND GRUBU = :GRUBU"; with nothing filled
    // the join is empty and the caller must leave out WHERE.
    sql.where = conditions.join(QStringLiteral(" AND "));
    return sql;
}

QList<qint64> selectCardHolders(yt::db::Transaction& transaction, const CardHolderFilter& filter,
                                KeyOrder order)
{
    const FilterSql where = filterSql(filter);
    QString text = QStringLiteral("SELECT SIRA FROM KART");
    if (!where.where.isEmpty())
        text += QStringLiteral(" WHERE ") + where.where;
    if (order == KeyOrder::BySira)
        text += QStringLiteral(" ORDER BY SIRA");
    yt::db::Query q(transaction, text);
    for (auto it = where.parameters.cbegin(); it != where.parameters.cend(); ++it)
        q.bindValue(it.key(), it.value());
    q.execute();
    QList<qint64> keys;
    while (q.next())
        keys << std::llround(q.value(0).toDouble());
    return keys;
}

} // namespace yt::cardholders
