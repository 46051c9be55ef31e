#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace yt::db
{
class Transaction;
}

namespace yt::initdb
{

// One row of the demo data: column names (fixed in the demo code) and their values.
using DemoRow = QList<QPair<QString, QVariant>>;

// INSERT of one row: the column names are fixed text of the demo code, the values are bound.
void insert(db::Transaction& tr, const QString& table, const DemoRow& row);

} // namespace yt::initdb
