#pragma once

#include "platform/terminal/socketio.h"
#include "platform/terminal/zkwire.h"

#include <optional>

// Packets of the ZK protocol on a connected socket: on TCP framed with the magic and the
// length, on UDP one packet a datagram. Used by the driver and by the emulator alike.
namespace yt::terminal::zk
{

bool sendPacket(net::Socket& socket, bool tcp, const Packet& p, const net::Deadline& deadline,
                QString* error);
// The next packet; nullopt (and the reason) on a time limit, a closed connection, bytes
// that are no packet, a length over MaxPacketPayload or a damaged checksum.
std::optional<Packet> receivePacket(net::Socket& socket, bool tcp, const net::Deadline& deadline,
                                    QString* error);

} // namespace yt::terminal::zk
