/*
 * Gives a test its own temporary data root and turns a failed folder creation into an exception,
 * so the test stops at the cause and not at a later missing file.
 */
#include "tempdataroot.h"

#include <QDir>

#include <stdexcept>

namespace yt::testsupport
{

TempDataRoot::TempDataRoot()
{
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder for the data root: " +
                                 dir_.errorString().toStdString());
}

QString TempDataRoot::makeFolder(const QString& relative) const
{
    const QString folder = filePath(relative);
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create " + folder.toStdString());
    return folder;
}

} // namespace yt::testsupport
