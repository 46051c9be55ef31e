#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace yt::testsupport
{

// A fake "xdg-email" first on PATH for the life of the object: it records its argument vector (one file
// per call, the arguments separated by NUL bytes), waits the seconds it was given and exits with the code
// it was given. The PATH of the test process is restored afterwards.
//
//   yt::testsupport::FakeMailTool tool;
//   SendMapiMail(...);
//   QCOMPARE(tool.calls().at(0).last(), "mailto:...");
class FakeMailTool
{
public:
    explicit FakeMailTool(int exitCode = 0, int sleepSeconds = 0);
    ~FakeMailTool();
    FakeMailTool(const FakeMailTool&) = delete;
    FakeMailTool& operator=(const FakeMailTool&) = delete;

    // The argument vectors of every call so far, in order.
    QList<QStringList> calls() const;

    // A PATH on which no "xdg-email" is found (only the folder of a sh for other tools).
    static QByteArray pathWithoutMailTool();

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};

// Sets PATH for a scope and restores it.
class ScopedPath
{
public:
    explicit ScopedPath(const QByteArray& path);
    ~ScopedPath();
    ScopedPath(const ScopedPath&) = delete;
    ScopedPath& operator=(const ScopedPath&) = delete;

private:
    QByteArray m_oldPath;
};

} // namespace yt::testsupport
