#pragma once

#include "platform/terminal/socketio.h"
#include "platform/terminal/terminaloptions.h"
#include "platform/terminal/zklink.h"
#include "platform/terminal/zkwire.h"

#include <memory>

namespace yt::terminal
{

// A session with a ZK terminal over its binary protocol: TCP first, UDP on the same port
// when TCP is refused. A reply that is malformed, oversized, out of order or late ends
// the session. Real-time event packets that arrive between replies are passed over.
class ZkNetLink : public ZkLink
{
public:
    static std::unique_ptr<ZkNetLink> open(const QString& address, int port, const TerminalOptions& options,
                                           int connectTimeoutMs, QString* error);
    ~ZkNetLink() override;

    bool alive() const override { return m_alive; }
    QString lastError() const override { return m_error; }
    void close() override;
    bool usesTcp() const { return m_tcp; }
    quint16 session() const { return m_session; }

    bool probe() override;
    bool enableDevice() override;
    bool disableDevice() override;
    bool refreshData() override;
    bool writeOption(const QByteArray& name, const QByteArray& value) override;
    std::optional<QByteArray> readOption(const QByteArray& name) override;
    bool sendNote(const QByteArray& note) override;
    bool unlockDoor(int tenthsOfSecond) override;
    std::optional<QList<ZkAttRecord>> readAttLog() override;
    bool clearAttLog() override;
    std::optional<QList<ZkUser>> readUsers() override;
    bool writeUser(const ZkUser& user) override;
    bool deleteUser(int serial) override;
    std::optional<QList<Template>> readTemplates() override;
    std::optional<QByteArray> readTemplate(int serial, int finger) override;
    bool writeTemplate(int serial, int finger, const QByteArray& data) override;
    bool deleteTemplate(const QString& userId, int finger) override;
    bool clearAllData() override;

private:
    ZkNetLink(net::Socket socket, bool tcp, int timeoutMs);
    bool handshake(quint32 commKey, const net::Deadline& deadline);
    bool send(quint16 command, const QByteArray& data, const net::Deadline& deadline);
    std::optional<zk::Packet> receive(const net::Deadline& deadline);
    std::optional<zk::Packet> exchange(quint16 command, const QByteArray& data = {});
    // A request answered with CMD_ACK_OK.
    bool simple(quint16 command, const QByteArray& data = {});
    std::optional<QByteArray> readTable(const QByteArray& request);
    std::optional<QByteArray> readChunk(quint32 offset, quint32 size, const net::Deadline& deadline);
    // The data of one transfer, beginning with its first packet: CMD_PREPARE_DATA, one or
    // more CMD_DATA and CMD_ACK_OK, or a lone CMD_DATA that carries everything.
    std::optional<QByteArray> receiveData(zk::Packet first, qsizetype limit, const net::Deadline& deadline);
    bool fail(const QString& why);

    net::Socket m_socket;
    bool m_tcp = true;
    int m_timeoutMs = 3000;
    quint16 m_session = 0;
    quint16 m_reply = 0;
    bool m_alive = true;
    QString m_error;
};

} // namespace yt::terminal
