/*
 * Maps lower-cased names to guarded object pointers, so a destroyed object is found as null.
 * RegisteredName ties an entry to its holder's lifetime.
 */
#include "platform/app/nameregistry.h"

#include <QHash>
#include <QPointer>

namespace yt::app
{

namespace
{

QHash<QString, QPointer<QObject>>& names()
{
    static QHash<QString, QPointer<QObject>> registry;
    return registry;
}

} // namespace

void NameRegistry::add(const QString& name, QObject* object)
{
    names().insert(name.toLower(), object);
}

void NameRegistry::remove(const QString& name, const QObject* object)
{
    const auto it = names().find(name.toLower());
    // An entry now pointing to another live object stays: when a second window has taken over the
    // name, the first one's destructor must not remove it.
    if (it != names().end() && (!object || !it.value() || it.value() == object))
        names().erase(it);
}

QObject* NameRegistry::find(const QString& name)
{
    return names().value(name.toLower());
}

RegisteredName::RegisteredName(QString name, QObject* object) : m_name(std::move(name)), m_object(object)
{
    NameRegistry::add(m_name, m_object);
}

RegisteredName::~RegisteredName()
{
    NameRegistry::remove(m_name, m_object);
}

} // namespace yt::app
