/*
 * Picks the link through which a terminal is reached and keeps the process-wide default options.
 * Both open functions go the same way: refuse a serial address, then use the simulated park if one
 * is installed, else connect over the network. The defaults are copied in and out under one mutex,
 * so a later setDefaults does not reach options already taken.
 */
#include "platform/terminal/terminallinks.h"

#include "platform/terminal/sbnetlink.h"
#include "platform/terminal/simulatedlinks.h"
#include "platform/terminal/zknetlink.h"

#include <mutex>

namespace yt::terminal
{

namespace
{
std::mutex g_defaultsMutex;
TerminalOptions g_defaults;
} // namespace

TerminalOptions TerminalOptions::defaults()
{
    std::scoped_lock lock(g_defaultsMutex);
    return g_defaults;
}

void TerminalOptions::setDefaults(const TerminalOptions& options)
{
    std::scoped_lock lock(g_defaultsMutex);
    g_defaults = options;
}

bool isSerialAddress(const QString& address)
{
    // Only the prefix counts, so " com3" matches; a numeric IP address never does.
    return address.trimmed().startsWith(QLatin1String("COM"), Qt::CaseInsensitive);
}

std::unique_ptr<ZkLink> openZkLink(const QString& address, int port, const TerminalOptions& options,
                                   int connectTimeoutMs, QString* error)
{
    if (isSerialAddress(address)) {
        if (error)
            *error = QStringLiteral("serial terminals are not supported");
        return nullptr;
    }
    // The park compares addresses as exact text, hence the trimmed form.
    if (TerminalPark* park = simulatedPark())
        return openSimulatedZkLink(park, address.trimmed(), port, options, connectTimeoutMs, error);
    return ZkNetLink::open(address, port, options, connectTimeoutMs, error);
}

std::unique_ptr<SbLink> openSbLink(const QString& address, int port, int machine,
                                   const TerminalOptions& options, int connectTimeoutMs, QString* error)
{
    if (isSerialAddress(address)) {
        if (error)
            *error = QStringLiteral("serial terminals are not supported");
        return nullptr;
    }
    if (TerminalPark* park = simulatedPark())
        return openSimulatedSbLink(park, address.trimmed(), port, options, connectTimeoutMs, error);
    return SbNetLink::open(address, port, machine, options, connectTimeoutMs, error);
}

} // namespace yt::terminal
