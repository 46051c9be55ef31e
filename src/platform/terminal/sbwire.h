#pragma once

#include "platform/terminal/terminalrecords.h"

#include <QByteArray>
#include <QList>

#include <optional>

// The line protocol spoken with SMACKBIO terminals played by the emulator (described in
// tools/terminal-emulator/README.md). One request line, one reply line ("OK ...", "NONE"
// or "ERR ..."), lists announced by their length.
namespace yt::terminal::sb
{

constexpr qsizetype MaxLine = 4 << 20;
constexpr qint64 MaxListLength = 1000000;
constexpr qsizetype MaxListBytes = 64 << 20;

QByteArray line(const QList<QByteArray>& fields);
QList<QByteArray> fields(const QByteArray& line);
QByteArray number(qint64 value);
std::optional<qint64> toNumber(const QByteArray& field);
// Binary data as hex, "-" for none.
QByteArray hex(const QByteArray& data);
std::optional<QByteArray> fromHex(const QByteArray& field);

QByteArray formatLogRecord(const SbLogRecord& r);
std::optional<SbLogRecord> parseLogRecord(const QByteArray& line);
QByteArray formatEnrollmentId(const SbEnrollmentId& id);
std::optional<SbEnrollmentId> parseEnrollmentId(const QByteArray& line);

} // namespace yt::terminal::sb
