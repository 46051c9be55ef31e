#include "platform/terminal/socketio.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace yt::terminal::net
{

// The storage is big enough for IPv4 and IPv6; length says how much of it is in use, as connect
// and bind need to know.
struct Address {
    sockaddr_storage storage{};
    socklen_t length = 0;
};

namespace
{

// Accepts numeric addresses only. There is no name lookup, which could block past a deadline. IPv4
// is tried first, then IPv6.
std::optional<Address> parseAddress(const QString& text, quint16 port)
{
    Address a;
    const QByteArray host = text.trimmed().toLatin1();
    auto* v4 = reinterpret_cast<sockaddr_in*>(&a.storage);
    if (inet_pton(AF_INET, host.constData(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(port);
        a.length = sizeof(sockaddr_in);
        return a;
    }
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&a.storage);
    if (inet_pton(AF_INET6, host.constData(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(port);
        a.length = sizeof(sockaddr_in6);
        return a;
    }
    return std::nullopt;
}

QString systemError(const char* what)
{
    // Reads errno, so it must be called straight after the failing call, before another one can
    // overwrite it.
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

// The events that came before the deadline; 0 on timeout or error.
short pollEvents(int fd, short events, const Deadline& deadline)
{
    for (;;) {
        const int wait = deadline.remainingMs();
        if (wait <= 0)
            return 0;
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, wait);
        if (n > 0)
            return p.revents;
        if (n == 0 || errno != EINTR)
            return 0;
    }
}

bool pollFor(int fd, short events, const Deadline& deadline)
{
    return pollEvents(fd, events, deadline) != 0;
}

int newSocket(int family, int type, QString* error)
{
    // Non-blocking mode is what makes the deadlines work: a blocking recv or send could not be
    // ended in time.
    const int fd = ::socket(family, type | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0 && error)
        *error = systemError("socket");
    return fd;
}

} // namespace

// The steady clock ignores changes to the system time. Negative limits count as 0 and are over at
// once.
Deadline::Deadline(int milliseconds)
    : m_end(std::chrono::steady_clock::now() + std::chrono::milliseconds(qMax(0, milliseconds)))
{
}

int Deadline::remainingMs() const
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(m_end - std::chrono::steady_clock::now());
    // Never negative, because poll takes a negative time as "wait for ever". Fractions are cut
    // off, so 0.6 ms left already counts as expired.
    return int(qMax<qint64>(0, left.count()));
}

Socket::Socket(Socket&& other) noexcept : m_fd(other.m_fd), m_error(std::move(other.m_error))
{
    // Otherwise the destructor of the moved-from object would close the descriptor now owned here.
    other.m_fd = -1;
}

Socket& Socket::operator=(Socket&& other) noexcept
{
    // Without this test, assigning a socket to itself would close its own descriptor.
    if (this != &other) {
        close();
        m_fd = other.m_fd;
        m_error = std::move(other.m_error);
        other.m_fd = -1;
    }
    return *this;
}

Socket::~Socket()
{
    close();
}

void Socket::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

// Ends traffic in both directions but keeps the descriptor. Its number cannot be reused by another
// open file until close, unlike after closing it directly.
void Socket::shutdown()
{
    if (m_fd >= 0)
        ::shutdown(m_fd, SHUT_RDWR);
}

// A new non-blocking socket for address:port, or an invalid one with the reason.
std::pair<Socket, std::optional<Address>> Socket::create(const QString& address, quint16 port, int type,
                                                         QString* error)
{
    const auto a = parseAddress(address, port);
    if (!a) {
        if (error)
            *error = QStringLiteral("not a numeric address: %1").arg(address);
        return {};
    }
    Socket s(newSocket(a->storage.ss_family, type, error));
    if (!s.valid())
        return {};
    return {std::move(s), a};
}

Socket Socket::connectTcp(const QString& address, quint16 port, const Deadline& deadline, QString* error)
{
    auto [s, a] = create(address, port, SOCK_STREAM, error);
    if (!s.valid())
        return {};
    if (::connect(s.m_fd, reinterpret_cast<const sockaddr*>(&a->storage), a->length) != 0) {
        // The usual answer of a non-blocking connect: the attempt goes on in the background, and
        // the socket turns writable when it ends.
        if (errno != EINPROGRESS) {
            if (error)
                *error = systemError("connect");
            return {};
        }
        if (!pollFor(s.m_fd, POLLOUT, deadline)) {
            if (error)
                *error = QStringLiteral("connect: time limit reached");
            return {};
        }
        // Writable only says that the attempt has ended. SO_ERROR says how, with 0 for success.
        int soError = 0;
        socklen_t len = sizeof soError;
        ::getsockopt(s.m_fd, SOL_SOCKET, SO_ERROR, &soError, &len);
        if (soError != 0) {
            // Puts the code where systemError looks for it.
            errno = soError;
            if (error)
                *error = systemError("connect");
            return {};
        }
    }
    // Sends small requests at once instead of holding them back to be merged with later data.
    const int one = 1;
    ::setsockopt(s.m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // s is a structured binding, which a return does not move by itself, and a Socket cannot be
    // copied.
    return std::move(s);
}

Socket Socket::connectUdp(const QString& address, quint16 port, QString* error)
{
    auto [s, a] = create(address, port, SOCK_DGRAM, error);
    if (!s.valid())
        return {};
    // Sends nothing for UDP. It fixes the peer, so send needs no address and datagrams from
    // elsewhere are not delivered.
    if (::connect(s.m_fd, reinterpret_cast<const sockaddr*>(&a->storage), a->length) != 0) {
        if (error)
            *error = systemError("connect");
        return {};
    }
    return std::move(s);
}

Socket Socket::bound(const QString& address, quint16 port, int type, QString* error)
{
    auto [s, a] = create(address, port, type, error);
    if (!s.valid())
        return {};
    // Must come before bind to have an effect. It lets a restarted listener take its port while
    // old connections are still winding down.
    const int one = 1;
    ::setsockopt(s.m_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(s.m_fd, reinterpret_cast<const sockaddr*>(&a->storage), a->length) != 0) {
        if (error)
            *error = systemError("bind");
        return {};
    }
    return std::move(s);
}

Socket Socket::listenTcp(const QString& address, quint16 port, QString* error)
{
    Socket s = bound(address, port, SOCK_STREAM, error);
    if (s.valid() && ::listen(s.m_fd, 16) != 0) {
        if (error)
            *error = systemError("listen");
        return {};
    }
    return s;
}

Socket Socket::bindUdp(const QString& address, quint16 port, QString* error)
{
    return bound(address, port, SOCK_DGRAM, error);
}

Socket Socket::accept(const Deadline& deadline)
{
    // A time-out and a failed accept both give an invalid Socket, with no reason stored.
    if (!pollFor(m_fd, POLLIN, deadline))
        return {};
    // On Linux the new socket does not inherit the listener's non-blocking mode, so it is asked
    // for again.
    const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0)
        return {};
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return Socket(fd);
}

// On false, part of the data may already have been sent. The peer then holds an incomplete
// message, so the same stream cannot simply be tried again.
bool Socket::sendAll(const QByteArray& bytes, const Deadline& deadline)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error; by default the signal
        // would end the process.
        const ssize_t n = ::send(m_fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (n > 0) {
            // send may take less than offered: if it takes 600 of 1000 bytes, the next pass offers
            // the remaining 400 from offset 600.
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!pollFor(m_fd, POLLOUT, deadline)) {
                m_error = QStringLiteral("send: time limit reached");
                return false;
            }
            continue;
        }
        m_error = systemError("send");
        return false;
    }
    return true;
}

// Fills into completely or fails, in which case it may hold the first part of the data. A size of
// 0 succeeds without touching the socket.
bool Socket::readExact(char* into, qsizetype size, const Deadline& deadline)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = ::recv(m_fd, into + done, size_t(size - done), 0);
        if (n > 0) {
            done += n;
            continue;
        }
        // Zero bytes on a stream mean that the peer has closed its side, so the rest will not
        // come.
        if (n == 0) {
            m_error = QStringLiteral("connection closed by the terminal");
            return false;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!pollFor(m_fd, POLLIN, deadline)) {
                m_error = QStringLiteral("receive: time limit reached");
                return false;
            }
            continue;
        }
        m_error = systemError("recv");
        return false;
    }
    return true;
}

bool Socket::waitReadable(const Deadline& deadline) const
{
    return pollFor(m_fd, POLLIN, deadline);
}

std::optional<QByteArray> Socket::receiveDatagram(qsizetype maxSize, const Deadline& deadline)
{
    QByteArray buffer(maxSize, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::recv(m_fd, buffer.data(), size_t(maxSize), 0);
        // Zero is a valid result here: an empty datagram, not a closed connection. One longer than
        // maxSize is cut, and its remainder is discarded by the system.
        if (n >= 0) {
            buffer.truncate(n);
            return buffer;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!pollFor(m_fd, POLLIN, deadline)) {
                m_error = QStringLiteral("receive: time limit reached");
                return std::nullopt;
            }
            continue;
        }
        m_error = systemError("recv");
        return std::nullopt;
    }
}

bool Socket::sendDatagram(const QByteArray& bytes)
{
    // Does not wait: a full send buffer is reported as a failure.
    if (::send(m_fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == ssize_t(bytes.size()))
        return true;
    m_error = systemError("send");
    return false;
}

// Returns the next line without its line end. nullopt covers time-out, close, error and an
// overlong line alike.
std::optional<QByteArray> LineReader::readLine(Socket& socket, const Deadline& deadline)
{
    for (;;) {
        // The buffer comes first, since one read can bring several lines. After "OK 2\nOK a"
        // arrives, "OK 2" is returned and "OK a" stays for the next call.
        const qsizetype end = m_buffer.indexOf('\n');
        if (end >= 0) {
            QByteArray line = m_buffer.left(end);
            m_buffer.remove(0, end + 1);
            if (line.endsWith('\r'))
                line.chop(1);
            return line;
        }
        // Limits what a peer that sends no newline can make this hold: the buffer stops growing at
        // m_maxLine plus one chunk at most.
        if (m_buffer.size() > m_maxLine || !socket.waitReadable(deadline))
            return std::nullopt;
        char chunk[16384];
        const ssize_t n = ::recv(socket.fd(), chunk, sizeof chunk, 0);
        if (n == 0)
            return std::nullopt;
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            return std::nullopt;
        }
        m_buffer.append(chunk, n);
    }
}

std::optional<Datagram> receiveFrom(const Socket& socket, qsizetype maxSize, const Deadline& deadline)
{
    Datagram d;
    d.bytes.resize(maxSize);
    sockaddr_storage peer{};
    for (;;) {
        socklen_t len = sizeof peer;
        const ssize_t n = ::recvfrom(socket.fd(), d.bytes.data(), size_t(maxSize), 0,
                                     reinterpret_cast<sockaddr*>(&peer), &len);
        if (n >= 0) {
            d.bytes.truncate(n);
            d.peer = QByteArray(reinterpret_cast<const char*>(&peer), len);
            return d;
        }
        if (errno == EINTR)
            continue;
        // Only a datagram to read is worth another try: a socket that was shut down
        // reports a hang-up and stays without datagrams.
        if ((errno == EAGAIN || errno == EWOULDBLOCK) && pollEvents(socket.fd(), POLLIN, deadline) == POLLIN)
            continue;
        return std::nullopt;
    }
}

bool sendTo(const Socket& socket, const QByteArray& bytes, const QByteArray& peer)
{
    // peer must hold a socket address as receiveFrom stores it. A full send buffer gives false at
    // once.
    return ::sendto(socket.fd(), bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL,
                    reinterpret_cast<const sockaddr*>(peer.constData()),
                    socklen_t(peer.size())) == ssize_t(bytes.size());
}

} // namespace yt::terminal::net
