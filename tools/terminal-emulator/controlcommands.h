#pragma once

#include <QByteArray>

namespace yt::emulator
{

class Emulator;

// The control protocol's commands, one line each (README.md): present, terminals, users,
// log, events, fault, save. The reply is "OK ..." (with any list lines) or "ERR ...".
QByteArray runControlCommand(Emulator& emulator, const QByteArray& line);

} // namespace yt::emulator
