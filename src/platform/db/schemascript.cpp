/*
 * Reads the schema script from the compiled-in resources as UTF-8, and throws when it is not
 * there.
 */
#include "platform/db/schemascript.h"

#include <QFile>

#include <stdexcept>

namespace yt::db
{

QString schemaScript()
{
    QFile file(QStringLiteral(":/db/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the schema script is missing from the data layer's resources");
    return QString::fromUtf8(file.readAll());
}

} // namespace yt::db
