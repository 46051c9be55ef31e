#pragma once

#include <QString>
#include <QTemporaryDir>

namespace yt::testsupport
{

// A temporary folder standing for the data root of one test; removed with the object.
//
//   yt::testsupport::TempDataRoot root;
//   yt::testsupport::createTestDatabase(root.filePath("QAVKOOP.GDB"));
class TempDataRoot
{
public:
    TempDataRoot();

    QString path() const { return dir_.path(); }
    QString filePath(const QString& relative) const { return dir_.filePath(relative); }
    // Creates a sub-folder (and its parents) and returns its path.
    QString makeFolder(const QString& relative) const;

private:
    QTemporaryDir dir_;
};

} // namespace yt::testsupport
