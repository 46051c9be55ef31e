#pragma once

#include "platform/terminal/socketio.h"
#include "platform/terminal/terminalmodel.h"
#include "platform/terminal/zkwire.h"

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace yt::emulator
{

// Serves one played terminal at its address and port: the ZK protocol on TCP and UDP,
// or the SMACKBIO line protocol on TCP. Each connection has a thread of its own.
class TerminalServer
{
public:
    TerminalServer(yt::terminal::TerminalPark& park, yt::terminal::TerminalPark::Kind kind,
                   const QString& address, int port);
    ~TerminalServer();
    TerminalServer(const TerminalServer&) = delete;
    TerminalServer& operator=(const TerminalServer&) = delete;

    bool start(QString* error);
    void stop();
    // An unreachable terminal refuses connections and drops the ones it has.
    // A terminal that answers on UDP only refuses TCP connections.
    bool setReachable(bool reachable, bool udpOnly, QString* error);

    QString address() const { return m_address; }
    int port() const { return m_port; }

private:
    struct Connection {
        std::shared_ptr<yt::terminal::net::Socket> socket;
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    bool listen(bool udpOnly, QString* error);
    void stopListening();
    void dropConnections();
    void reapFinished();
    void acceptLoop();
    void udpLoop();
    void serveZk(yt::terminal::net::Socket& socket);
    // Writes the packets of one reply as the terminal's faults say: a write a packet, all
    // in one write or in small pieces, with a pause between packets.
    bool writeZkTcp(yt::terminal::net::Socket& socket, const QList<yt::terminal::zk::Packet>& packets,
                    const yt::terminal::TerminalFaults& faults) const;
    void sendZkUdp(const QList<yt::terminal::zk::Packet>& packets, const QByteArray& peer,
                   const yt::terminal::TerminalFaults& faults) const;
    void serveSb(yt::terminal::net::Socket& socket);
    // Sleeps for the terminal's delay, waking early when the server stops.
    void pause(int ms) const;

    yt::terminal::TerminalPark& m_park;
    yt::terminal::TerminalPark::Kind m_kind;
    QString m_address;
    int m_port;

    std::atomic<bool> m_listening{false};
    bool m_udpOnly = false;
    std::atomic<bool> m_stopping{false};
    yt::terminal::net::Socket m_listener;
    yt::terminal::net::Socket m_udp;
    std::thread m_acceptThread;
    std::thread m_udpThread;
    std::mutex m_connectionsMutex;
    std::list<Connection> m_connections;
    std::mutex m_controlMutex; // serialises start, stop and reachability changes
};

} // namespace yt::emulator
