#pragma once

#include <QList>
#include <QString>

namespace yt::cardholders
{

// One of the five tables of names a card holder is classified by. The card holder names its row by
// the name text (KART.<cardHolderColumn> = <table>.<nameColumn>), unchecked.
struct ClassificationTable {
    QString table;
    QString nameColumn;
    QString cardHolderColumn;
};

// SIRKETTANIM, DEPARTMANTANIM, BOLUMTANIM, GRUPTANIM, TIPITANIM.
const QList<ClassificationTable>& classificationTables();
// The entry for a table name (case-insensitive); nullptr when it is none of the five.
const ClassificationTable* classificationTable(const QString& table);

} // namespace yt::cardholders
