#pragma once

#include <QString>
#include <QStringList>

namespace yt::db
{
class Transaction;
}

namespace yt::cardholders
{

// The names of one classification table (SIRKETTANIM, DEPARTMANTANIM, BOLUMTANIM, GRUPTANIM,
// TIPITANIM) in key order, as the windows' pick lists offer them. An unknown table gives none.
QStringList classificationNames(yt::db::Transaction& transaction, const QString& table);

// The meal names of OGUNTANIM in key order.
QStringList mealNames(yt::db::Transaction& transaction);

} // namespace yt::cardholders
