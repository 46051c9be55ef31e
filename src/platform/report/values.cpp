/*
 * Converts text apart from other values: "12,5" gives 12.5, while "1.234,5" ends up with two dots
 * and gives 0.
 */
#include "platform/report/values.h"

#include <QString>

namespace yt::report
{

double toNumber(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = value.toString().trimmed().replace(u',', u'.').toDouble(&ok);
        return ok ? d : 0.0;
    }
    return value.toDouble();
}

} // namespace yt::report
