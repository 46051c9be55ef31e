#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace yt::db
{
class Transaction;
}

namespace yt::cardholders
{

// The card-holder filters of the bulk grant and list windows. Each filled field narrows the rows of
// KART; an empty text or an unset number adds nothing. The number range applies only when both ends
// are given. The names are compared with LIKE, so the wildcards the operator types take effect.
struct CardHolderFilter {
    std::optional<int> firstNumber, lastNumber; // KARTNO, inclusive
    QString firstName, surname;                 // ADI, SOYADI LIKE the text
    QString company;                            // SIRKETI
    QString department;                         // DEPARTMANI
    QString section;                            // BOLUMU
    QString group;                              // GRUBU
    QString type;                               // OZELNOT6
};

// The filter as a WHERE fragment of fixed text ("" when nothing is filled) and the values it binds.
struct FilterSql {
    QString where;
    QVariantMap parameters;
};
FilterSql filterSql(const CardHolderFilter& filter);

// The keys (KART.SIRA) of the card holders the filter selects, in SIRA order when asked.
enum class KeyOrder { Unordered, BySira };
QList<qint64> selectCardHolders(yt::db::Transaction& transaction, const CardHolderFilter& filter,
                                KeyOrder order = KeyOrder::Unordered);

} // namespace yt::cardholders
