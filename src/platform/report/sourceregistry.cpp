#include "platform/report/sourceregistry.h"

namespace yt::report
{

void SourceRegistry::add(const QString& name, DataSource* source)
{
    m_sources.insert(name.toLower(), source);
}

void SourceRegistry::remove(const QString& name)
{
    m_sources.remove(name.toLower());
}

DataSource* SourceRegistry::find(const QString& name) const
{
    return m_sources.value(name.toLower(), nullptr);
}

QStringList SourceRegistry::names() const
{
    return m_sources.keys();
}

} // namespace yt::report
