/*
 * Holds the fixed list of classification tables and searches it by table name.
 */
#include "cardholders/classifications.h"

namespace yt::cardholders
{

const QList<ClassificationTable>& classificationTables()
{
    // Built at the first call and never changed afterwards, so the pointers into it that
    // classificationTable returns stay valid while the program runs.
    static const QList<ClassificationTable> tables = {
        {"SIRKETTANIM", "ADI", "SIRKETI"}, {"DEPARTMANTANIM", "ADI", "DEPARTMANI"},
        {"BOLUMTANIM", "ADI", "BOLUMU"},   {"GRUPTANIM", "GRUPAD", "GRUBU"},
        {"TIPITANIM", "ADI", "OZELNOT6"},
    };
    return tables;
}

const ClassificationTable* classificationTable(const QString& table)
{
    for (const ClassificationTable& t : classificationTables())
        if (t.table.compare(table, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

} // namespace yt::cardholders
