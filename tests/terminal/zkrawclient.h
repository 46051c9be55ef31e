#pragma once

// A bare client of the ZK protocol, for tests that look at the packets a terminal sends:
// it keeps the session and the reply numbers and leaves every packet to the test.
#include "platform/terminal/socketio.h"
#include "platform/terminal/zkpacketio.h"

#include <QTest>

#include <sys/socket.h>

#include <optional>

class ZkRawClient
{
public:
    // Connects over TCP or UDP and opens a session (CMD_CONNECT); a socket receive buffer
    // of bufferBytes when given.
    ZkRawClient(const QString& address, int port, bool tcp, int bufferBytes = 0) : m_tcp(tcp)
    {
        namespace net = yt::terminal::net;
        QString error;
        m_socket = tcp ? net::Socket::connectTcp(address, quint16(port), net::Deadline(1000), &error)
                       : net::Socket::connectUdp(address, quint16(port), &error);
        if (m_socket.valid() && bufferBytes > 0)
            ::setsockopt(m_socket.fd(), SOL_SOCKET, SO_RCVBUF, &bufferBytes, sizeof bufferBytes);
        const auto answer = m_socket.valid() ? request(yt::terminal::zk::cmd::Connect) : std::nullopt;
        m_session = answer ? answer->session : 0;
        m_connected = answer && answer->command == yt::terminal::zk::cmd::AckOk;
    }

    bool connected() const { return m_connected; }
    quint16 session() const { return m_session; }
    quint16 replyNumber() const { return m_reply; }
    yt::terminal::net::Socket& socket() { return m_socket; }

    // Sends a request with the next reply number; returns the first packet that comes back.
    std::optional<yt::terminal::zk::Packet> request(quint16 command, const QByteArray& data = {})
    {
        sendRequest(command, data);
        return next();
    }
    void sendRequest(quint16 command, const QByteArray& data = {})
    {
        send({command, m_session, m_reply, data});
        ++m_reply;
    }

    void send(const yt::terminal::zk::Packet& p)
    {
        yt::terminal::zk::sendPacket(m_socket, m_tcp, p, yt::terminal::net::Deadline(1000), nullptr);
    }

    // The next packet the terminal sends; nullopt when none comes within the limit.
    std::optional<yt::terminal::zk::Packet> next(int timeoutMs = 1500)
    {
        return yt::terminal::zk::receivePacket(m_socket, m_tcp, yt::terminal::net::Deadline(timeoutMs),
                                               nullptr);
    }

private:
    yt::terminal::net::Socket m_socket;
    bool m_tcp;
    bool m_connected = false;
    quint16 m_session = 0;
    quint16 m_reply = 0;
};
