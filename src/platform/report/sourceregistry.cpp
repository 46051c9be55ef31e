/*
 * Resolves a source name in steps: the added sources first, then a dataset found through an
 * object. Names are lower-cased on the way in and on lookup, so both sides meet on the same key.
 * An adapter made for a found dataset is kept in m_found and handed out again on the next lookup.
 */
#include "platform/report/sourceregistry.h"

#include "platform/app/nameregistry.h"
#include "platform/db/dataset.h"
#include "platform/report/datasetsource.h"

namespace yt::report
{

SourceRegistry::SourceRegistry() = default;
SourceRegistry::~SourceRegistry() = default;

void SourceRegistry::add(const QString& name, DataSource* source)
{
    m_sources.insert(name.toLower(), source);
}

void SourceRegistry::remove(const QString& name)
{
    m_sources.remove(name.toLower());
}

DataSource* SourceRegistry::datasetOf(QObject* object, const QString& datasetName, const QString& key) const
{
    if (!object)
        return nullptr;
    for (auto* dataset : object->findChildren<yt::db::Dataset*>()) {
        if (dataset->objectName().compare(datasetName, Qt::CaseInsensitive) != 0)
            continue;
        Found& found = m_found[key];
        // The QPointer turns null when its dataset is destroyed, so a new entry or a replaced
        // dataset gets a fresh adapter instead of one bound to the old object.
        if (found.dataset != dataset)
            found = Found{dataset, std::make_shared<DatasetSource>(*dataset)};
        return found.source.get();
    }
    return nullptr;
}

DataSource* SourceRegistry::find(const QString& name) const
{
    const QString key = name.toLower();
    if (DataSource* source = m_sources.value(key, nullptr))
        return source;
    // The first dot splits the name: "dm.IBKOOP" looks for IBKOOP under the object "dm". A name
    // that starts with a dot has no object part and goes to the owner.
    const qsizetype dot = name.indexOf(u'.');
    if (dot > 0)
        return datasetOf(yt::app::NameRegistry::find(name.left(dot)), name.mid(dot + 1), key);
    return datasetOf(m_owner, name, key);
}

} // namespace yt::report
