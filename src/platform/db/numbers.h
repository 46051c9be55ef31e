#pragma once

#include <QVariant>

namespace yt::db
{

// A numeric type (of a number column, a bound number, a computed figure).
inline bool isNumberType(int typeId)
{
    switch (typeId) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// A value of a numeric type, as opposed to a text that happens to hold digits.
inline bool isNumber(const QVariant& value)
{
    return isNumberType(value.typeId());
}

} // namespace yt::db
