#pragma once

#include "platform/terminal/sblink.h"
#include "platform/terminal/terminaloptions.h"
#include "platform/terminal/zklink.h"

#include <memory>

namespace yt::terminal
{

// "COM3" and the like: serial terminals, which this program does not drive.
bool isSerialAddress(const QString& address);

// Opens a link to the terminal at address:port: the in-process one when a simulated park
// is installed (tests), otherwise the network protocol of the vendor.
std::unique_ptr<ZkLink> openZkLink(const QString& address, int port, const TerminalOptions& options,
                                   int connectTimeoutMs, QString* error);
std::unique_ptr<SbLink> openSbLink(const QString& address, int port, int machine,
                                   const TerminalOptions& options, int connectTimeoutMs, QString* error);

} // namespace yt::terminal
