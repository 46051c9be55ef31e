#pragma once

#include "platform/terminal/terminalmodel.h"

namespace yt::emulator
{

// Gives a played ZK terminal what a terminal knows from the factory: the options every
// terminal answers (serial number, platform, MAC address, device name, algorithm version
// and the rest) and its firmware version. What the state file already holds is kept.
void fillZkDefaults(yt::terminal::ZkTerminalState& s, const QString& address);

} // namespace yt::emulator
