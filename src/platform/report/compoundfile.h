#pragma once

#include <QByteArray>
#include <QString>

namespace yt::report
{

// A compound file (the OLE2 structured storage of .xls files, version 3, 512-byte sectors) holding one
// stream below its root. Streams shorter than the 4096-byte mini-stream cutoff are padded with zeros up to
// it, so that every stream lives in regular sectors.
QByteArray compoundFileWithStream(const QString& streamName, QByteArray stream);

} // namespace yt::report
