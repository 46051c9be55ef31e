/*
 * Builds the SQL texts and bound parameters for the passage list and the money-load list from one
 * filter. Both builders start from a statement that already has a WHERE, append one " AND ..."
 * condition per filled control, and bind the typed values as parameters instead of writing them
 * into the text. The passage list gets its order clause last, since nothing may follow it in the
 * statement. Nothing is run here: the caller executes the returned BoundSql.
 */
#include "passage/passagelistquery.h"

#include "passage/passagetexts.h"

namespace yt::passage
{

namespace
{

// " order by ..." of kind 0, one per "Sıralama Şekli" item.
const QStringList kSortOrders = {
    QStringLiteral(" order by TARIH,GELISSAAT"),
    QStringLiteral(" order by ILGILIKISIAD,TARIH,GELISSAAT"),
    QStringLiteral(" order by SIRKETI,ILGILIKISIAD"),
    QStringLiteral(" order by DEPARTMAN,ILGILIKISIAD"),
    QStringLiteral(" order by BOLUMADI,ILGILIKISIAD"),
    QStringLiteral(" order by GRUBU,ILGILIKISIAD"),
    QStringLiteral(" order by BANKAAD,ILGILIKISIAD"),
};

// Only kind 0 looks at sortItem, and it checks the range first: item 3 gives the DEPARTMAN order,
// while -1 or 7 gives an empty text and so an unordered list. Every text starts with a blank
// because it is appended straight to the last condition.
QString kindOrder(int kind, int sortItem)
{
    switch (kind) {
    case 0:
        return sortItem >= 0 && sortItem < kSortOrders.size() ? kSortOrders.at(sortItem) : QString();
    case 1:
        return QStringLiteral(" order by ILGILIKISIAD,TARIH,GELISSAAT");
    case 2:
        return QStringLiteral(" order by SIRKETI,ADI,SOYADI,tarih");
    case 3:
        return QStringLiteral(" order by DEPARTMAN,TARIH,ILGILIKISIAD");
    case 4:
        return QStringLiteral(" order by BOLUMADI,TARIH,ILGILIKISIAD");
    case 5:
        return QStringLiteral(" order by GRUBU,ILGILIKISIAD");
    case 6:
        return QStringLiteral(" order by BANKAAD,ILGILIKISIAD");
    case PassageListKind::LowBalance:
        return QStringLiteral(" order by ILGILIKISIAD,tarih,GELISSAAT");
    default:
        return {};
    }
}

// Column and parameter name are separate because they can differ: ("BANKAAD", "OGUN") gives " AND
// BANKAAD=:OGUN", and a qualified column such as K.SIRKETI needs a plain parameter name. Both go
// into the SQL text as they are, so they must be fixed texts; only the value is bound.
void addEqual(BoundSql& query, const QString& column, const QString& name, const QString& value)
{
    if (!value.isEmpty())
        query.add(QStringLiteral(" AND %1=:%2").arg(column, name), name, value);
}

} // namespace

// The position of an item is the sortItem value that kindOrder looks up in kSortOrders, so both
// lists must keep the same length and order: item 2, the company, belongs to the order by SIRKETI.
const QStringList& passageListSortItems()
{
    static const QStringList items = {
        QStringLiteral("Tarih Saatine Göre Sırala"), QStringLiteral("Adına ve Soyadına Göre Sırala"),
        QStringLiteral("Şirketine Göre Sırala "),    QStringLiteral("Departmanına Göre Sırala "),
        QStringLiteral("Bölümüne Göre Sırala "),     QStringLiteral("Grubuna Göre Sırala "),
        QStringLiteral("Öğün Adına Göre Sırala"),
    };
    return items;
}

BoundSql passageListSql(int kind, const PassageListFilter& filter)
{
    BoundSql query;
    // The 1=1 does not filter; each later condition can start with AND whether or not others
    // precede it.
    query.add(QStringLiteral("select * from ISLEM where  1=1  AND ACIKLAMA=:GRANTED  "),
              QStringLiteral("GRANTED"), kEntryGranted);
    if (filter.skipUndefinedMeal)
        query.add(QStringLiteral(" AND BANKAAD<>:UNDEF"), QStringLiteral("UNDEF"), kUndefinedMeal);
    // Both ends must be valid; a range with only one end filled adds no condition. BETWEEN
    // includes both ends, so the same day twice selects that one day.
    if (filter.from.isValid() && filter.to.isValid()) {
        query.add(QStringLiteral(" AND TARIH BETWEEN :TAR1 AND :TAR2"), QStringLiteral("TAR1"), filter.from);
        // The condition has two parameters but add takes one, so the second is put into the
        // parameters directly.
        query.parameters.insert(QStringLiteral("TAR2"), filter.to);
    }
    if (filter.timeFrom.isValid() && filter.timeTo.isValid()) {
        query.add(QStringLiteral(" AND GELISSAAT BETWEEN :SAAT1 AND :SAAT2"), QStringLiteral("SAAT1"),
                  filter.timeFrom);
        query.parameters.insert(QStringLiteral("SAAT2"), filter.timeTo);
    }
    if (!filter.name.isEmpty())
        query.add(QStringLiteral(" AND ILGILIKISIAD LIKE :ADI"), QStringLiteral("ADI"), filter.name);
    addEqual(query, QStringLiteral("SIRKETI"), QStringLiteral("SIRKETI"), filter.company);
    addEqual(query, QStringLiteral("DEPARTMAN"), QStringLiteral("DEPARTMAN"), filter.department);
    addEqual(query, QStringLiteral("BOLUMADI"), QStringLiteral("BOLUMADI"), filter.section);
    addEqual(query, QStringLiteral("GRUBU"), QStringLiteral("GRUBU"), filter.group);
    addEqual(query, QStringLiteral("BANKAAD"), QStringLiteral("OGUN"), filter.meal);
    addEqual(query, QStringLiteral("ACIKLAMA"), QStringLiteral("ACIKLAMA"), filter.decision);
    // The limit of 20 is included, and negative balances match as well. A condition has to be
    // appended before the order clause below.
    if (kind == PassageListKind::LowBalance)
        query.sql += QStringLiteral(" and KALAN<=20");
    query.sql += kindOrder(kind, filter.sortItem);
    return query;
}

BoundSql moneyLoadSql(const PassageListFilter& filter)
{
    // Both tables have SIRA and KARTNO, so the columns are named one by one.
    BoundSql query;
    // The join on K.SIRA=P.KARTID doubles as the first condition, so the rest can start with AND.
    // Loads without a matching card row drop out.
    query.sql = QStringLiteral("select P.TARIH, P.TARIH2, P.FIYATI, P.KARTID, K.KARTNO, K.ADI, K.SOYADI, "
                               "K.SIRKETI, K.DEPARTMANI, K.BOLUMU, K.GRUBU from kart K, PARAYUKLEME P "
                               "WHERE K.SIRA=P.KARTID");
    if (filter.day.isValid())
        query.add(QStringLiteral(" AND P.TARIH=:TAR5"), QStringLiteral("TAR5"), filter.day);
    if (!filter.name.isEmpty())
        query.add(QStringLiteral(" AND K.ADI LIKE :ADI"), QStringLiteral("ADI"), filter.name);
    addEqual(query, QStringLiteral("K.SIRKETI"), QStringLiteral("SIRKETI"), filter.company);
    addEqual(query, QStringLiteral("K.DEPARTMANI"), QStringLiteral("DEPARTMANI"), filter.department);
    addEqual(query, QStringLiteral("K.BOLUMU"), QStringLiteral("BOLUMU"), filter.section);
    addEqual(query, QStringLiteral("K.GRUBU"), QStringLiteral("GRUBU"), filter.group);
    return query;
}

} // namespace yt::passage
