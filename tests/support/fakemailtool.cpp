/*
 * Puts a generated shell script named xdg-email in front of everything else on PATH and reads back
 * what it recorded. The constructor writes the script into a temporary folder, every run of the
 * script leaves a numbered file there, and calls() turns those files into argument lists. PATH is
 * shared by the whole process, so nested objects that change it must end in reverse order of their
 * creation.
 */
#include "fakemailtool.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace yt::testsupport
{

FakeMailTool::FakeMailTool(int exitCode, int sleepSeconds) : m_oldPath(qgetenv("PATH"))
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder for the fake mail tool");
    const QString script = m_dir.filePath(QStringLiteral("xdg-email"));
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the fake mail tool");
    // printf '%s\0' writes every argument as it came, whatever it holds.
    file.write("#!/bin/sh\n"
               "dir=$(dirname \"$0\")\n"
               "n=$(ls \"$dir\" | grep -c '^call-')\n"
               "printf '%s\\0' \"$@\" > \"$dir/call-$(printf '%04d' \"$n\")\"\n"
               "sleep " +
               QByteArray::number(sleepSeconds) + "\nexit " + QByteArray::number(exitCode) + "\n");
    // Closing flushes the script, and Linux refuses to run a file that is still open for writing.
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_oldPath);
}

FakeMailTool::~FakeMailTool()
{
    qputenv("PATH", m_oldPath);
}

QList<QStringList> FakeMailTool::calls() const
{
    QList<QStringList> result;
    // The script pads its number to four digits, so call-0002 sorts before call-0010 and name
    // order is call order.
    QStringList names = QDir(m_dir.path()).entryList({QStringLiteral("call-*")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QByteArray bytes = file.readAll();
        // Each argument ends in a NUL, so "a\0b\0" would split into three items without this cut.
        if (bytes.endsWith('\0'))
            bytes.chop(1);
        QStringList arguments;
        for (const QByteArray& argument : bytes.split('\0'))
            arguments << QString::fromUtf8(argument);
        // Splitting an empty array yields one empty item, which would look like an argument.
        if (bytes.isEmpty())
            arguments.clear();
        result << arguments;
    }
    return result;
}

QByteArray FakeMailTool::pathWithoutMailTool()
{
    return QByteArrayLiteral("/nonexistent-yemekhane-path");
}

ScopedPath::ScopedPath(const QByteArray& path) : m_oldPath(qgetenv("PATH"))
{
    qputenv("PATH", path);
}

ScopedPath::~ScopedPath()
{
    qputenv("PATH", m_oldPath);
}

} // namespace yt::testsupport
