#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace yt::report
{

// Writes a set of files so that either all of them appear or none: each is written under a hidden
// temporary name beside its target and renamed over it by commit(). What is not committed is removed.
class SafeFileSet
{
public:
    SafeFileSet() = default;
    ~SafeFileSet();
    SafeFileSet(const SafeFileSet&) = delete;
    SafeFileSet& operator=(const SafeFileSet&) = delete;

    // Throws ReportError when the folder cannot be written or the bytes cannot be stored.
    void write(const QString& path, const QByteArray& bytes);
    // A temporary name for a writer that takes a file name itself; it joins the set.
    QString temporaryFor(const QString& path);
    // Renames every file into place; throws ReportError (removing what is left) on failure.
    void commit();

    QStringList targets() const;

    // Removes the temporary files that a set left in `folder` when its program was killed before it
    // could remove them itself; other files stay. Returns how many went.
    static int removeLeftovers(const QString& folder);

private:
    std::vector<std::pair<QString, QString>> m_files; // temporary, target
    bool m_committed = false;
};

// Throws ReportError when no file can be created in the folder.
void ensureWritableFolder(const QString& folder);

} // namespace yt::report
