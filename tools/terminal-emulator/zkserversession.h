#pragma once

#include "platform/terminal/terminalmodel.h"
#include "platform/terminal/zkwire.h"

#include <QList>

namespace yt::emulator
{

// What the connection sends back for one request.
struct ZkReply {
    QList<yt::terminal::zk::Packet> packets; // none for a client's acknowledgement of an event
    // A fault that spoils the reply: bytes that are no packet, a packet announcing an
    // oversized length, or the connection closed after the first packet.
    enum class Spoil { None, Garbage, Oversize, CloseAfterFirst };
    Spoil spoil = Spoil::None;
    bool close = false;
};

// One session of a played ZK terminal: answers requests as a terminal does, reading and
// changing the terminal's state in the park.
class ZkServerSession
{
public:
    ZkServerSession(yt::terminal::TerminalPark& park, const QString& address, int port, bool tcp);
    ~ZkServerSession();
    ZkServerSession(const ZkServerSession&) = delete;
    ZkServerSession& operator=(const ZkServerSession&) = delete;

    ZkReply handle(const yt::terminal::zk::Packet& request);
    yt::terminal::TerminalFaults faults();
    // The real-time event packets of the verifications since the last call, when the
    // session asked for events with CMD_REG_EVENT.
    QList<yt::terminal::zk::Packet> pendingEvents();
    bool wantsEvents() const { return m_eventMask != 0 && m_connected; }

private:
    using Terminal = yt::terminal::TerminalPark::Terminal;
    ZkReply answer(Terminal& t, const yt::terminal::zk::Packet& request, bool* changed);
    ZkReply readTable(Terminal& t, const QByteArray& request);
    ZkReply sendChunk(Terminal& t, const QByteArray& request);
    ZkReply sendTemplate(Terminal& t, const QByteArray& request);
    // The packets that carry data to the client: one CMD_DATA alone when direct, else
    // CMD_PREPARE_DATA, CMD_DATA (in datagram-sized pieces on UDP) and CMD_ACK_OK.
    ZkReply transfer(const QByteArray& data, bool direct) const;
    yt::terminal::zk::Packet reply(quint16 command, const QByteArray& data = {}) const;
    ZkReply ack(bool ok) const;
    void release(Terminal* t);

    yt::terminal::TerminalPark& m_park;
    QString m_address;
    int m_port;
    bool m_tcp;
    quint16 m_session;
    quint16 m_replyNumber = 0;
    bool m_connected = false;
    bool m_counted = false;
    QByteArray m_pending; // table being read in chunks
    QByteArray m_upload;  // template being written
    quint32 m_eventMask = 0;
    quint64 m_eventsSeen = 0; // the last verification sent as events
};

} // namespace yt::emulator
