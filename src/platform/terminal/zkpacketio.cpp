#include "platform/terminal/zkpacketio.h"

namespace yt::terminal::zk
{

namespace
{
constexpr qsizetype UdpDatagramMax = 65536;

std::nullopt_t failWith(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return std::nullopt;
}
} // namespace

bool sendPacket(net::Socket& socket, bool tcp, const Packet& p, const net::Deadline& deadline, QString* error)
{
    const bool ok = tcp ? socket.sendAll(encodeTcp(p), deadline) : socket.sendDatagram(encodePayload(p));
    if (!ok)
        failWith(error, socket.errorString());
    return ok;
}

std::optional<Packet> receivePacket(net::Socket& socket, bool tcp, const net::Deadline& deadline,
                                    QString* error)
{
    QByteArray payload;
    if (tcp) {
        char prefix[TcpPrefixSize];
        if (!socket.readExact(prefix, TcpPrefixSize, deadline))
            return failWith(error, socket.errorString());
        const auto length = tcpPayloadLength(QByteArrayView(prefix, TcpPrefixSize));
        if (!length)
            return failWith(error, QStringLiteral("the peer sent bytes that are not a packet"));
        if (*length < quint32(HeaderSize) || *length > quint32(MaxPacketPayload))
            return failWith(error, QStringLiteral("the peer announced a packet of %1 bytes").arg(*length));
        payload.resize(qsizetype(*length));
        if (!socket.readExact(payload.data(), payload.size(), deadline))
            return failWith(error, socket.errorString());
    } else {
        auto datagram = socket.receiveDatagram(UdpDatagramMax, deadline);
        if (!datagram)
            return failWith(error, socket.errorString());
        payload = std::move(*datagram);
    }
    auto packet = decodePayload(payload);
    if (!packet)
        return failWith(error, QStringLiteral("the peer sent a damaged packet"));
    return packet;
}

} // namespace yt::terminal::zk
