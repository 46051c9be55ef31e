#pragma once

#include <QObject>
#include <QString>

namespace yt::app
{

// The objects that report templates address by name ("dm", "frmkart", "frmraporfihrist").
// Names compare without letter case; an object that is destroyed drops out by itself.
class NameRegistry
{
public:
    static void add(const QString& name, QObject* object);
    // Removes the name, only while it still stands for object (when given).
    static void remove(const QString& name, const QObject* object = nullptr);
    static QObject* find(const QString& name);
};

// Keeps a name registered for the lifetime of the holder (a window's member).
class RegisteredName
{
public:
    RegisteredName(QString name, QObject* object);
    ~RegisteredName();
    RegisteredName(const RegisteredName&) = delete;
    RegisteredName& operator=(const RegisteredName&) = delete;

private:
    QString m_name;
    QObject* m_object;
};

} // namespace yt::app
