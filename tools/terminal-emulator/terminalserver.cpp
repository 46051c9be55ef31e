/*
 * Puts one terminal of the park on the network: TCP for both kinds, and UDP on the same port for
 * ZK. An accept thread gives each TCP connection its own thread, which passes requests to a
 * ZkServerSession or SbServerSession and sends the replies, while one more thread serves all UDP
 * clients. The terminal's faults shape the sending: delays, cut or bunched writes, garbage, false
 * lengths and early closing. start(), stop() and setReachable() hold m_controlMutex, so sockets
 * and threads are opened and closed by one caller at a time. m_listening ends the accept and UDP
 * loops, and m_stopping ends the sessions.
 */
#include "terminalserver.h"

#include "platform/terminal/sbwire.h"
#include "platform/terminal/zkpacketio.h"
#include "sbserversession.h"
#include "zkserversession.h"

#include <QRandomGenerator>

#include <sys/socket.h>

#include <map>

namespace yt::emulator
{

using namespace yt::terminal;

namespace
{

// The longest single wait in the loops and in pause() before they look at their stop flag again.
constexpr int PollSliceMs = 100;
constexpr int EventSliceMs = 20; // how often a session that asked for events looks for them
// Limits both the reading of a request whose first bytes have arrived and the sending of a reply.
constexpr int RequestTimeoutMs = 5000;
// UDP replies go out in bursts of a few datagrams with a pause between them, so that a
// client's socket buffer is not flooded by a long transfer.
constexpr int UdpBurst = 4;
constexpr auto UdpBurstPause = std::chrono::milliseconds(1);

QByteArray garbage()
{
    QByteArray b(64, '\0');
    // The upper bound is exclusive, so the bytes run from 1 to 255.
    for (char& c : b)
        c = char(QRandomGenerator::global()->bounded(1, 256));
    b[0] = 'G'; // never the start of a packet
    return b;
}

// True when the waiting bytes cannot be protocol lines (a ZK packet, for instance).
bool looksBinary(const net::Socket& socket)
{
    // MSG_PEEK leaves the bytes in the socket for the line reader. If recv fails or the peer has
    // closed, the loop does not run and the answer is false; the read that follows then deals with
    // it.
    char peek[64];
    const ssize_t n = ::recv(socket.fd(), peek, sizeof peek, MSG_PEEK | MSG_DONTWAIT);
    for (ssize_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(peek[i]);
        if (c >= 0x80 || (c < 0x20 && c != '\n' && c != '\r' && c != '\t'))
            return true;
    }
    return false;
}

} // namespace

TerminalServer::TerminalServer(TerminalPark& park, TerminalPark::Kind kind, const QString& address, int port)
    : m_park(park), m_kind(kind), m_address(address), m_port(port)
{
}

TerminalServer::~TerminalServer()
{
    stop();
}

// An unreachable terminal starts successfully without opening a socket; setReachable() can open it
// later. false therefore means that a socket could not be opened.
bool TerminalServer::start(QString* error)
{
    std::scoped_lock lock(m_controlMutex);
    m_stopping = false;
    bool reachable = false, udpOnly = false;
    m_park.with(m_address, m_port, [&](TerminalPark::Terminal* t) {
        reachable = t && !t->faults.unreachable;
        udpOnly = t && t->faults.udpOnly;
    });
    return !reachable || listen(udpOnly, error);
}

// The order matters: the flag cuts short pauses in running sessions, and the accept thread is gone
// before the connections are dropped, so none can be added afterwards.
void TerminalServer::stop()
{
    std::scoped_lock lock(m_controlMutex);
    m_stopping = true;
    stopListening();
    dropConnections();
}

// Does nothing if the terminal already listens in the wanted way. A change of udpOnly closes
// everything first, which clears m_listening, so listen() runs again in the new mode. m_stopping
// stays false here: the sessions end because their sockets are shut down.
bool TerminalServer::setReachable(bool reachable, bool udpOnly, QString* error)
{
    std::scoped_lock lock(m_controlMutex);
    if (!reachable || udpOnly != m_udpOnly) {
        stopListening();
        dropConnections();
    }
    return !reachable || m_listening || listen(udpOnly, error);
}

bool TerminalServer::listen(bool udpOnly, QString* error)
{
    // SMACKBIO has no UDP side, so for it the fault is ignored and TCP stays open.
    m_udpOnly = udpOnly && m_kind == TerminalPark::Kind::Zk;
    if (!m_udpOnly) {
        m_listener = net::Socket::listenTcp(m_address, quint16(m_port), error);
        if (!m_listener.valid())
            return false;
    }
    if (m_kind == TerminalPark::Kind::Zk) {
        m_udp = net::Socket::bindUdp(m_address, quint16(m_port), error);
        if (!m_udp.valid()) {
            // Either both ZK sockets open or neither stays open, so a failed call leaves no
            // half-open terminal.
            m_listener.close();
            return false;
        }
    }
    // Set before the threads start, because their loops test it on entry and would end at once.
    m_listening = true;
    if (m_listener.valid())
        m_acceptThread = std::thread([this] { acceptLoop(); });
    if (m_udp.valid())
        m_udpThread = std::thread([this] { udpLoop(); });
    return true;
}

void TerminalServer::stopListening()
{
    m_listening = false;
    // Wakes the threads that wait on the sockets, so that they see the flag at once.
    m_listener.shutdown();
    m_udp.shutdown();
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    if (m_udpThread.joinable())
        m_udpThread.join();
    // Closed only after the joins, since the threads use the sockets until they end.
    m_listener.close();
    m_udp.close();
}

void TerminalServer::dropConnections()
{
    // The lock covers only the swap, not the joins, which can take time. All sockets are shut down
    // before the first join, so the threads wind up side by side instead of one after another.
    std::list<Connection> connections;
    {
        std::scoped_lock lock(m_connectionsMutex);
        connections.swap(m_connections);
    }
    for (Connection& c : connections)
        c.socket->shutdown();
    for (Connection& c : connections)
        if (c.thread.joinable())
            c.thread.join();
}

// Called on each pass of the accept loop, so finished connections do not pile up. The join must
// come before the erase, because destroying a std::thread that is still joinable ends the program.
void TerminalServer::reapFinished()
{
    std::scoped_lock lock(m_connectionsMutex);
    for (auto it = m_connections.begin(); it != m_connections.end();) {
        if (*it->done) {
            it->thread.join();
            it = m_connections.erase(it);
        } else {
            ++it;
        }
    }
}

// Sleeps in slices so that stop() need not wait for a long delay: 250 ms is slept as about 100,
// 100 and 50.
void TerminalServer::pause(int ms) const
{
    const net::Deadline until(ms);
    while (!until.expired() && !m_stopping)
        std::this_thread::sleep_for(std::chrono::milliseconds(qMin(until.remainingMs(), PollSliceMs)));
}

void TerminalServer::acceptLoop()
{
    while (m_listening) {
        net::Socket accepted = m_listener.accept(net::Deadline(PollSliceMs));
        reapFinished();
        if (!accepted.valid())
            continue;
        // The thread and the list entry share the socket and the flag, so dropConnections() can
        // shut the socket down while the session is still using it, and neither is freed before
        // both have let go.
        auto socket = std::make_shared<net::Socket>(std::move(accepted));
        auto done = std::make_shared<std::atomic<bool>>(false);
        std::scoped_lock lock(m_connectionsMutex);
        m_connections.push_back({socket, std::thread([this, socket, done] {
                                     if (m_kind == TerminalPark::Kind::Zk)
                                         serveZk(*socket);
                                     else
                                         serveSb(*socket);
                                     *done = true;
                                 }),
                                 done});
    }
}

bool TerminalServer::writeZkTcp(net::Socket& socket, const QList<zk::Packet>& packets,
                                const TerminalFaults& faults) const
{
    using W = TerminalFaults::TcpWrites;
    QList<QByteArray> writes;
    for (const zk::Packet& p : packets)
        writes.append(zk::encodeTcp(p));
    // Bunched packets, and pieces without a pause between packets, run across the packet
    // boundaries: one stream, written whole or cut up.
    if (writes.size() > 1 &&
        (faults.tcpWrites == W::Bunched || (faults.tcpWrites == W::Pieces && faults.packetGapMs == 0)))
        writes = {writes.join()};
    // One deadline covers the whole reply, including the gaps between packets.
    const net::Deadline sending(RequestTimeoutMs);
    for (qsizetype i = 0; i < writes.size(); ++i) {
        if (i > 0)
            pause(faults.packetGapMs);
        if (faults.tcpWrites != W::Pieces) {
            if (!socket.sendAll(writes[i], sending))
                return false;
            continue;
        }
        // Pieces of 1 to 13 bytes; the first few leave a moment between them, so that the
        // client meets a prefix or a header that has not arrived whole.
        int piece = 0;
        for (qsizetype at = 0; at < writes[i].size(); ++piece) {
            // Sizes run 1, 2, 3 and so on up to 13, then start over. A write of 30 bytes goes out
            // as 1 to 7 bytes, 28 in all, and a last piece of 2.
            const qsizetype size = qMin<qsizetype>(1 + piece % 13, writes[i].size() - at);
            if (!socket.sendAll(writes[i].mid(at, size), sending))
                return false;
            at += size;
            if (piece < 8)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return true;
}

void TerminalServer::serveZk(net::Socket& socket)
{
    ZkServerSession session(m_park, m_address, m_port, true);
    while (!m_stopping) {
        // Events go out between requests, from this same thread, so they never land in the middle
        // of a reply.
        const QList<zk::Packet> events = session.pendingEvents();
        if (!events.isEmpty() && !writeZkTcp(socket, events, session.faults()))
            return;
        // Waits 20 ms if the session wants events or has just sent some, otherwise 100 ms, so that
        // idle sessions wake less often.
        if (!socket.waitReadable(
                net::Deadline(events.isEmpty() && !session.wantsEvents() ? PollSliceMs : EventSliceMs)))
            continue;
        const auto request = zk::receivePacket(socket, true, net::Deadline(RequestTimeoutMs), nullptr);
        if (!request)
            return;
        const ZkReply reply = session.handle(*request);
        // A copy, so one reply is sent under the same faults throughout even if they are changed
        // meanwhile.
        const TerminalFaults faults = session.faults();
        pause(faults.delayMs);
        // Started after the pause, so that a long delayMs does not use up the time for sending.
        const net::Deadline sending(RequestTimeoutMs);
        switch (reply.spoil) {
        // continue goes on with the outer loop, so the connection stays open after the garbage.
        case ZkReply::Spoil::Garbage:
            socket.sendAll(garbage(), sending);
            continue;
        case ZkReply::Spoil::Oversize: {
            QByteArray huge = zk::encodeTcp(reply.packets.value(0));
            // Bytes 4 to 7 become ff ff ff 7f, which read with the low byte first is 2147483647,
            // far more than is sent.
            huge[4] = huge[5] = huge[6] = char(0xff);
            huge[7] = char(0x7f);
            socket.sendAll(huge, sending);
            continue;
        }
        case ZkReply::Spoil::CloseAfterFirst:
            if (!reply.packets.isEmpty())
                socket.sendAll(zk::encodeTcp(reply.packets.first()), sending);
            return;
        case ZkReply::Spoil::None:
            break;
        }
        if (!writeZkTcp(socket, reply.packets, faults) || reply.close)
            return;
    }
}

// Without a packet gap, ten packets pause 1 ms before the fifth and the ninth. A configured gap
// replaces these pauses and comes before each packet but the first.
void TerminalServer::sendZkUdp(const QList<zk::Packet>& packets, const QByteArray& peer,
                               const TerminalFaults& faults) const
{
    for (qsizetype i = 0; i < packets.size(); ++i) {
        if (i > 0 && faults.packetGapMs > 0)
            pause(faults.packetGapMs);
        else if (i > 0 && i % UdpBurst == 0)
            std::this_thread::sleep_for(UdpBurstPause);
        net::sendTo(m_udp, zk::encodePayload(packets[i]), peer);
    }
}

// UDP has no connections, so sessions are told apart by the sender's address. The map belongs to
// this thread alone and needs no lock. Datagrams that do not decode are dropped without a reply.
void TerminalServer::udpLoop()
{
    std::map<QByteArray, std::unique_ptr<ZkServerSession>> sessions;
    while (m_listening) {
        bool eventsWanted = false;
        for (const auto& [peer, session] : sessions) {
            sendZkUdp(session->pendingEvents(), peer, session->faults());
            eventsWanted = eventsWanted || session->wantsEvents();
        }
        const auto datagram =
            net::receiveFrom(m_udp, 65536, net::Deadline(eventsWanted ? EventSliceMs : PollSliceMs));
        if (!datagram)
            continue;
        const auto request = zk::decodePayload(datagram->bytes);
        if (!request)
            continue;
        // For a new peer, operator[] inserts an empty pointer, which the next test fills. Connect
        // from a known peer replaces its session, so a client that vanished without saying so can
        // start afresh.
        auto& session = sessions[datagram->peer];
        if (!session || request->command == zk::cmd::Connect)
            session = std::make_unique<ZkServerSession>(m_park, m_address, m_port, false);
        const ZkReply reply = session->handle(*request);
        const TerminalFaults faults = session->faults();
        // One thread serves all UDP peers, so this delay holds up the others too.
        pause(faults.delayMs);
        // Both spoils go out as garbage here, and the session stays in the map.
        if (reply.spoil == ZkReply::Spoil::Garbage || reply.spoil == ZkReply::Spoil::Oversize) {
            net::sendTo(m_udp, garbage(), datagram->peer);
            continue;
        }
        if (reply.spoil == ZkReply::Spoil::CloseAfterFirst)
            sendZkUdp(reply.packets.mid(0, 1), datagram->peer, faults);
        else
            sendZkUdp(reply.packets, datagram->peer, faults);
        // With no connection to close, ending the session means forgetting the peer.
        if (reply.close || reply.spoil == ZkReply::Spoil::CloseAfterFirst)
            sessions.erase(datagram->peer);
    }
}

void TerminalServer::serveSb(net::Socket& socket)
{
    SbServerSession session(m_park, m_address, m_port);
    net::LineReader reader(sb::MaxLine);
    while (!m_stopping) {
        if (!socket.waitReadable(net::Deadline(PollSliceMs)))
            continue;
        // Closes without a reply when a client speaks another protocol on this port.
        if (looksBinary(socket))
            return;
        const auto line = reader.readLine(socket, net::Deadline(RequestTimeoutMs));
        if (!line)
            return;
        const SbReply reply = session.handle(*line);
        pause(session.delayMs());
        const net::Deadline sending(RequestTimeoutMs);
        switch (reply.spoil) {
        case SbReply::Spoil::Garbage:
            // The hex digits and the newline make the garbage one complete line, so the client
            // gets an answer it cannot parse instead of waiting for the line to end.
            socket.sendAll("#%&" + garbage().toHex() + '\n', sending);
            continue;
        case SbReply::Spoil::Oversize:
            // Announces a count that does not fit in 32 bits, with no list lines after it.
            socket.sendAll("OK 999999999999\n", sending);
            continue;
        case SbReply::Spoil::CloseMidway:
            // Sends the whole status line and then a third of the reply's size: with "OK 3" and
            // its newline, 5 bytes, in a reply of 65, it sends 5 + 21 = 26 bytes and closes.
            socket.sendAll(reply.text.left(reply.text.indexOf('\n') + 1 + (reply.text.size() / 3)), sending);
            return;
        case SbReply::Spoil::None:
            break;
        }
        // The reply is sent before close is looked at, so the client still receives the answer to
        // BYE or the busy error.
        if (!socket.sendAll(reply.text, sending) || reply.close)
            return;
    }
}

} // namespace yt::emulator
