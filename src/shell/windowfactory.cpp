/*
 * Maps window class names to creators in one shared table; adding a name again replaces its
 * creator, and an unknown name yields an empty one, hence a null window.
 */
#include "shell/windowfactory.h"

#include <QHash>

namespace
{

QHash<QString, WindowFactory::Create>& factories()
{
    // Built on first use, so even a registration during static initialisation finds it ready.
    static QHash<QString, WindowFactory::Create> map;
    return map;
}

} // namespace

void WindowFactory::add(const QString& className, Create create)
{
    factories().insert(className, std::move(create));
}

void WindowFactory::remove(const QString& className)
{
    factories().remove(className);
}

bool WindowFactory::has(const QString& className)
{
    return factories().contains(className);
}

QDialog* WindowFactory::create(const QString& className)
{
    const Create make = creator(className);
    return make ? make() : nullptr;
}

WindowFactory::Create WindowFactory::creator(const QString& className)
{
    return factories().value(className);
}
