#pragma once

#include <QMetaType>
#include <QString>

namespace yt::db
{

// What a statement says about one of its result columns.
struct Column {
    QString name;     // the alias, as a query names the column (upper case unless quoted)
    QString field;    // the table's field behind it, empty for expressions
    QString relation; // the table behind it, empty for expressions
    QMetaType::Type type = QMetaType::UnknownType; // QVariant type the column's values come as
    int width = 0;                                 // in characters for text columns, 0 for the others
    int scale = 0;
    bool nullable = true;

    // Firebird's own description, for the layer.
    unsigned sqlType = 0;
    int subType = 0;
    unsigned charSet = 0;
    unsigned length = 0; // bytes
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

} // namespace yt::db
