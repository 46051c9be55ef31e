#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <optional>
#include <utility>

namespace yt::terminal::net
{

struct Address;

// A point in time after which a blocking operation gives up.
class Deadline
{
public:
    explicit Deadline(int milliseconds);
    int remainingMs() const;
    bool expired() const { return remainingMs() <= 0; }

private:
    std::chrono::steady_clock::time_point m_end;
};

// A blocking socket whose every wait is bounded by a deadline (poll), never by an event
// loop. Addresses are numeric (IPv4 or IPv6); no name lookup happens here.
class Socket
{
public:
    Socket() = default;
    explicit Socket(int fd) : m_fd(fd) {}
    Socket(Socket&& other) noexcept;
    Socket& operator=(Socket&& other) noexcept;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket();

    static Socket connectTcp(const QString& address, quint16 port, const Deadline& deadline, QString* error);
    // A UDP socket connected to the peer, so that only its datagrams arrive.
    static Socket connectUdp(const QString& address, quint16 port, QString* error);
    static Socket listenTcp(const QString& address, quint16 port, QString* error);
    static Socket bindUdp(const QString& address, quint16 port, QString* error);
    // The next connection of a listening socket, or an invalid socket on timeout.
    Socket accept(const Deadline& deadline);

    bool valid() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    void close();
    // Stops reading and writing, waking a thread blocked on this socket.
    void shutdown();

    bool sendAll(const QByteArray& bytes, const Deadline& deadline);
    bool readExact(char* into, qsizetype size, const Deadline& deadline);
    // Waits until data can be read; false on timeout or error.
    bool waitReadable(const Deadline& deadline) const;
    // One datagram of at most maxSize bytes.
    std::optional<QByteArray> receiveDatagram(qsizetype maxSize, const Deadline& deadline);
    bool sendDatagram(const QByteArray& bytes);

    QString errorString() const { return m_error; }

private:
    static std::pair<Socket, std::optional<Address>> create(const QString& address, quint16 port, int type,
                                                            QString* error);
    static Socket bound(const QString& address, quint16 port, int type, QString* error);

    int m_fd = -1;
    QString m_error;
};

// Reads lines ("\n"-terminated, "\r" dropped) from a socket, none longer than a limit.
class LineReader
{
public:
    explicit LineReader(qsizetype maxLine) : m_maxLine(maxLine) {}
    // nullopt on timeout, a closed connection, or a line over the limit.
    std::optional<QByteArray> readLine(Socket& socket, const Deadline& deadline);

private:
    qsizetype m_maxLine;
    QByteArray m_buffer;
};

// Peer address of a datagram received on an unconnected socket.
struct Datagram {
    QByteArray bytes;
    QByteArray peer; // opaque sockaddr bytes
};
std::optional<Datagram> receiveFrom(const Socket& socket, qsizetype maxSize, const Deadline& deadline);
bool sendTo(const Socket& socket, const QByteArray& bytes, const QByteArray& peer);

} // namespace yt::terminal::net
