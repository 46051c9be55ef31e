/*
 * Decides template, row order and dataset settings for each kind of card-holder list. The kind
 * picks the template and, for grouped lists, the leading sort column; the other lists take their
 * order from the chosen sort entry. Everything meets in setUpListQuery, which leaves the dataset
 * closed for the caller to open.
 */
#include "cardholders/cardholderlist.h"

#include "platform/db/dataset.h"

namespace yt::cardholders
{
namespace
{
const QString kNameOrder = QStringLiteral("ADI, SOYADI");

// The ORDER BY of each sort entry, in the order of listSortCaptions().
const QStringList& sortOrders()
{
    // "Adına Göre Sırala" sorts by first name and surname.
    static const QStringList orders{QStringLiteral("KARTNO, ADI, SOYADI"),
                                    QStringLiteral("ADI, SOYADI"),
                                    QStringLiteral("SOYADI, ADI"),
                                    QStringLiteral("SIRKETI, ADI, SOYADI"),
                                    QStringLiteral("DEPARTMANI, ADI, SOYADI"),
                                    QStringLiteral("BOLUMU, ADI, SOYADI"),
                                    QStringLiteral("GRUBU, ADI, SOYADI")};
    return orders;
}

// The grouping column of kinds 3 to 6.
QString groupColumn(int kind)
{
    // An empty result means the list is not grouped, and listOrder relies on that to fall back to
    // the chosen sort entry.
    switch (kind) {
    case 3:
        return QStringLiteral("SIRKETI");
    case 4:
        return QStringLiteral("DEPARTMANI");
    case 5:
        return QStringLiteral("BOLUMU");
    case 6:
        return QStringLiteral("GRUBU");
    default:
        return {};
    }
}
} // namespace

const QStringList& listSortCaptions()
{
    // Positions must match sortOrders(), since only the index of the chosen entry is passed on:
    // index 2 is the surname caption here and "SOYADI, ADI" there.
    static const QStringList captions{
        QStringLiteral("Personel No'ya Göre Sırala"), QStringLiteral("Adına Göre Sırala"),
        QStringLiteral("Soyadına Göre Sırala"),       QStringLiteral("Şirketine Göre Sırala "),
        QStringLiteral("Departmanına Göre Sırala "),  QStringLiteral("Bölümüne Göre Sırala "),
        QStringLiteral("Grubuna Göre Sırala ")};
    return captions;
}

QString listTemplate(int kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("cardholders/personel_listesi.rapor");
    case 2:
        return QStringLiteral("cardholders/personel_telefon.rapor");
    case 3:
        return QStringLiteral("cardholders/personel_sirket.rapor");
    case 4:
        return QStringLiteral("cardholders/personel_departman.rapor");
    case 5:
        return QStringLiteral("cardholders/personel_bolum.rapor");
    case 6:
        return QStringLiteral("cardholders/personel_grup.rapor");
    default:
        return {};
    }
}

QString listOrder(int kind, int sortIndex)
{
    // A grouped list ignores the sort entry, because rows of one group have to stay together: kind
    // 3 gives "SIRKETI, ADI, SOYADI" whatever sortIndex says.
    const QString group = groupColumn(kind);
    if (!group.isEmpty())
        return group + QStringLiteral(", ") + kNameOrder;
    const QStringList& orders = sortOrders();
    // An index outside the list, such as -1 when nothing is chosen, falls back to the order by
    // card number.
    return orders.value(sortIndex, orders.first());
}

void setUpListQuery(yt::db::Dataset& list, const CardHolderFilter& filter, int kind, int sortIndex)
{
    // The filter text and the parameters below must come from the same FilterSql, as the text
    // names the placeholders they fill. With nothing filled the text is empty and the list covers
    // all of KART.
    const FilterSql where = filterSql(filter);
    list.close();
    list.setTable(QStringLiteral("KART"));
    list.setFilter(where.where);
    list.setOrderBy(listOrder(kind, sortIndex));
    for (auto it = where.parameters.cbegin(); it != where.parameters.cend(); ++it)
        list.setParameter(it.key(), it.value());
}

} // namespace yt::cardholders
