#include "platform/terminal/zknetlink.h"

#include "platform/terminal/zkpacketio.h"

namespace yt::terminal
{

using namespace zk;

ZkNetLink::ZkNetLink(net::Socket socket, bool tcp, int timeoutMs)
    : m_socket(std::move(socket)), m_tcp(tcp), m_timeoutMs(timeoutMs)
{
}

ZkNetLink::~ZkNetLink()
{
    close();
}

// One deadline covers the TCP connect, the UDP attempt and the login, so UDP gets only the time
// that TCP left over. A terminal that accepts TCP but fails the handshake is not tried over UDP.
// The option written at the end of the handshake has its own call time limit on top.
std::unique_ptr<ZkNetLink> ZkNetLink::open(const QString& address, int port, const TerminalOptions& options,
                                           int connectTimeoutMs, QString* error)
{
    if (port <= 0 || port > 65535) {
        if (error)
            *error = QStringLiteral("invalid port %1").arg(port);
        return nullptr;
    }
    const net::Deadline deadline(connectTimeoutMs);
    QString why;
    net::Socket tcp = net::Socket::connectTcp(address, quint16(port), deadline, &why);
    if (tcp.valid()) {
        std::unique_ptr<ZkNetLink> link(new ZkNetLink(std::move(tcp), true, options.callTimeoutMs));
        if (link->handshake(options.zkCommKey, deadline))
            return link;
        if (error)
            *error = link->lastError();
        return nullptr;
    }
    if (options.zkUdpFallback && !deadline.expired()) {
        net::Socket udp = net::Socket::connectUdp(address, quint16(port), &why);
        if (udp.valid()) {
            std::unique_ptr<ZkNetLink> link(new ZkNetLink(std::move(udp), false, options.callTimeoutMs));
            if (link->handshake(options.zkCommKey, deadline))
                return link;
            why = link->lastError();
        }
    }
    if (error)
        *error = why;
    return nullptr;
}

// Connect goes out with number 0 and Auth, when asked for, with 1. The next request therefore has
// number 1 without a key and 2 with one.
bool ZkNetLink::handshake(quint32 key, const net::Deadline& deadline)
{
    m_reply = 0;
    if (!send(cmd::Connect, {}, deadline))
        return false;
    auto reply = receive(deadline);
    if (!reply)
        return false;
    // Taken before the reply is judged, because commKey() needs the session number and the Auth
    // packet carries it.
    m_session = reply->session;
    if (reply->command == cmd::AckUnauth) {
        if (key == 0)
            return fail(QStringLiteral("the terminal asks for a communication key"));
        ++m_reply;
        if (!send(cmd::Auth, commKey(key, m_session), deadline))
            return false;
        reply = receive(deadline);
        if (!reply)
            return false;
    }
    if (reply->command != cmd::AckOk)
        return fail(QStringLiteral("connection refused by the terminal (reply %1)").arg(reply->command));
    ++m_reply;
    // Announces a client of the SDK kind; firmware that does not know the option refuses
    // it, which changes nothing.
    writeOption("SDKBuild", "1");
    // A refused option leaves m_alive true, while a timeout or a lost connection clears it, so
    // this tells the two apart.
    return m_alive;
}

// Says Exit only on a live link and waits at most 300 ms for the answer, whose content does not
// matter. A second call, such as the destructor's after an explicit close, sends nothing.
void ZkNetLink::close()
{
    if (m_socket.valid() && m_alive) {
        const net::Deadline deadline(qMin(m_timeoutMs, 300));
        if (send(cmd::Exit, {}, deadline))
            receive(deadline);
    }
    m_alive = false;
    m_socket.close();
}

// Returns false so that callers can write "return fail(...)". The link does not recover from this;
// a new one has to be opened.
bool ZkNetLink::fail(const QString& why)
{
    m_error = why;
    m_alive = false;
    m_socket.close();
    return false;
}

bool ZkNetLink::send(quint16 command, const QByteArray& data, const net::Deadline& deadline)
{
    if (!m_alive || !m_socket.valid())
        return false;
    QString why;
    return zk::sendPacket(m_socket, m_tcp, {command, m_session, m_reply, data}, deadline, &why) || fail(why);
}

std::optional<Packet> ZkNetLink::receive(const net::Deadline& deadline)
{
    if (!m_alive)
        return std::nullopt;
    QString why;
    auto packet = zk::receivePacket(m_socket, m_tcp, deadline, &why);
    if (!packet)
        fail(why);
    return packet;
}

std::optional<Packet> ZkNetLink::exchange(quint16 command, const QByteArray& data)
{
    const net::Deadline deadline(m_timeoutMs);
    if (!send(command, data, deadline))
        return std::nullopt;
    for (;;) {
        auto reply = receive(deadline);
        if (!reply)
            return std::nullopt;
        if (reply->command == cmd::RegEvent)
            continue;
        if (reply->reply != m_reply) {
            fail(QStringLiteral("the terminal answered out of order"));
            return std::nullopt;
        }
        ++m_reply;
        return reply;
    }
}

// False means either a dead link or an answer other than AckOk; alive() tells which.
bool ZkNetLink::simple(quint16 command, const QByteArray& data)
{
    const auto reply = exchange(command, data);
    return reply && reply->command == cmd::AckOk;
}

bool ZkNetLink::probe()
{
    return exchange(cmd::GetTime).has_value();
}

bool ZkNetLink::enableDevice()
{
    return simple(cmd::EnableDevice);
}

bool ZkNetLink::disableDevice()
{
    return simple(cmd::DisableDevice);
}

bool ZkNetLink::refreshData()
{
    return simple(cmd::RefreshData);
}

bool ZkNetLink::writeOption(const QByteArray& name, const QByteArray& value)
{
    return simple(cmd::OptionsWrq, name + '=' + value + '\0');
}

std::optional<QByteArray> ZkNetLink::readOption(const QByteArray& name)
{
    const auto reply = exchange(cmd::OptionsRrq, name + '\0');
    if (!reply || reply->command != cmd::AckOk)
        return std::nullopt;
    // "name=value", ended by a zero byte.
    const QByteArray text = textUntilZero(reply->data);
    if (!text.startsWith(name + '='))
        return std::nullopt;
    return text.mid(name.size() + 1);
}

bool ZkNetLink::sendNote(const QByteArray& note)
{
    // Asked as an option read: a terminal that does not know the name answers with an
    // error and changes nothing; any answer shows the link works.
    return exchange(cmd::OptionsRrq, note + '\0').has_value();
}

bool ZkNetLink::unlockDoor(int tenths)
{
    QByteArray data;
    // Without the lower bound a negative value would become a huge unsigned one, -1 turning into
    // 4294967295.
    appendU32(data, quint32(qMax(0, tenths)));
    return simple(cmd::Unlock, data);
}

std::optional<QByteArray> ZkNetLink::receiveData(Packet first, qsizetype limit, const net::Deadline& deadline)
{
    QByteArray data;
    bool prepared = false;
    std::optional<Packet> p = std::move(first);
    for (;;) {
        if (p->command != cmd::RegEvent) {
            if (p->reply != quint16(m_reply - 1)) {
                fail(QStringLiteral("the terminal answered out of order"));
                return std::nullopt;
            }
            switch (p->command) {
            case cmd::PrepareData:
                if (p->data.size() >= 4 && qsizetype(readU32(p->data, 0)) > limit) {
                    fail(QStringLiteral("the terminal announced %1 bytes").arg(readU32(p->data, 0)));
                    return std::nullopt;
                }
                prepared = true;
                break;
            case cmd::Data:
                if (data.size() + p->data.size() > limit) {
                    fail(QStringLiteral("the terminal sent more data than announced"));
                    return std::nullopt;
                }
                data.append(p->data);
                // Without CMD_PREPARE_DATA the one CMD_DATA is the whole answer: no
                // CMD_ACK_OK follows it.
                if (!prepared)
                    return data;
                break;
            case cmd::AckOk:
                return data;
            default:
                fail(QStringLiteral("unexpected reply %1 during a transfer").arg(p->command));
                return std::nullopt;
            }
        }
        p = receive(deadline);
        if (!p)
            return std::nullopt;
    }
}

std::optional<QByteArray> ZkNetLink::readChunk(quint32 offset, quint32 size, const net::Deadline& deadline)
{
    QByteArray request;
    appendU32(request, offset);
    appendU32(request, size);
    if (!send(cmd::DataRdy, request, deadline))
        return std::nullopt;
    // Advanced by hand because this path bypasses exchange(), and receiveData() expects m_reply to
    // be one past the request.
    ++m_reply;
    auto first = receive(deadline);
    if (!first)
        return std::nullopt;
    auto chunk = receiveData(std::move(*first), size, deadline);
    if (chunk && chunk->size() != qsizetype(size)) {
        fail(QStringLiteral("the terminal sent %1 of %2 bytes").arg(chunk->size()).arg(size));
        return std::nullopt;
    }
    return chunk;
}

// A table may come back directly in a Data reply. Otherwise AckOk announces the total and the
// chunks are fetched one after another; FreeData must then succeed before the table is handed out.
std::optional<QByteArray> ZkNetLink::readTable(const QByteArray& request)
{
    const auto reply = exchange(cmd::DataWrrq, request);
    if (!reply)
        return std::nullopt;
    if (reply->command == cmd::Data)
        return reply->data;
    if (reply->command == cmd::AckError) {
        m_error = QStringLiteral("the terminal refused the read");
        return std::nullopt;
    }
    if (reply->command != cmd::AckOk) {
        fail(QStringLiteral("unexpected reply %1 to a read").arg(reply->command));
        return std::nullopt;
    }
    // The size is in bytes 1 to 4 of the reply. A reply too short for it counts as 0: the loop is
    // skipped and the table comes back empty.
    const quint32 total = reply->data.size() >= 5 ? readU32(reply->data, 1) : 0;
    if (qsizetype(total) > MaxTransfer) {
        fail(QStringLiteral("the terminal announced %1 bytes").arg(total));
        return std::nullopt;
    }
    const quint32 chunkSize = m_tcp ? 0xFFC0 : 16 * 1024;
    // Each chunk gets the time limit of a call, the whole table ten times that.
    const net::Deadline whole(m_timeoutMs * 10);
    QByteArray table;
    table.reserve(qMin<qsizetype>(total, MaxPacketPayload)); // grows only with what arrives
    // A total of 100000 over TCP is read as 65472 bytes at offset 0 and 34528 at offset 65472.
    for (quint32 offset = 0; offset < total; offset += chunkSize) {
        if (whole.expired()) {
            fail(QStringLiteral("the terminal sends too slowly"));
            return std::nullopt;
        }
        const net::Deadline deadline(qMin(m_timeoutMs, whole.remainingMs()));
        auto chunk = readChunk(offset, qMin(chunkSize, total - offset), deadline);
        if (!chunk)
            return std::nullopt;
        table.append(*chunk);
    }
    if (!simple(cmd::FreeData))
        return std::nullopt;
    return table;
}

std::optional<QList<ZkAttRecord>> ZkNetLink::readAttLog()
{
    const auto table = readTable(requestAttLog());
    if (!table)
        return std::nullopt;
    const auto entries = tableEntries(*table);
    // Only a whole number of records passes, which keeps sliced() in the loop below within range.
    if (!entries || entries->size() % AttRecordSize) {
        fail(QStringLiteral("the terminal sent a damaged passage table"));
        return std::nullopt;
    }
    QList<ZkAttRecord> records;
    records.reserve(entries->size() / AttRecordSize);
    for (qsizetype at = 0; at < entries->size(); at += AttRecordSize)
        records.append(*decodeAttRecord(QByteArrayView(*entries).sliced(at, AttRecordSize)));
    return records;
}

bool ZkNetLink::clearAttLog()
{
    // RefreshData goes out only when the clear was accepted. If the refresh fails, the result is
    // false although the log is already cleared; the other writing calls below work the same way.
    return simple(cmd::ClearAttLog) && simple(cmd::RefreshData);
}

std::optional<QList<ZkUser>> ZkNetLink::readUsers()
{
    const auto table = readTable(requestUsers());
    if (!table)
        return std::nullopt;
    const auto entries = tableEntries(*table);
    if (!entries || entries->size() % UserRecordSize) {
        fail(QStringLiteral("the terminal sent a damaged user table"));
        return std::nullopt;
    }
    QList<ZkUser> users;
    for (qsizetype at = 0; at < entries->size(); at += UserRecordSize)
        users.append(*decodeUser(QByteArrayView(*entries).sliced(at, UserRecordSize)));
    return users;
}

bool ZkNetLink::writeUser(const ZkUser& user)
{
    return simple(cmd::UserWrq, encodeUser(user)) && simple(cmd::RefreshData);
}

bool ZkNetLink::deleteUser(int serial)
{
    QByteArray data;
    appendU16(data, quint16(serial));
    return simple(cmd::DeleteUser, data) && simple(cmd::RefreshData);
}

std::optional<QList<ZkLink::Template>> ZkNetLink::readTemplates()
{
    const auto table = readTable(requestTemplates());
    if (!table)
        return std::nullopt;
    const auto entries = tableEntries(*table);
    if (!entries) {
        fail(QStringLiteral("the terminal sent a damaged template table"));
        return std::nullopt;
    }
    QList<Template> templates;
    qsizetype at = 0;
    // Records vary in length: two bytes of size, which counts the 6-byte header too, two of
    // serial, one of finger, one of flag, then the template. A size of 518 thus gives 512 template
    // bytes. A size of 0 must be refused, or the loop would never move on.
    while (at < entries->size()) {
        if (entries->size() - at < 6) {
            fail(QStringLiteral("the terminal sent a damaged template table"));
            return std::nullopt;
        }
        const qsizetype size = readU16(*entries, at);
        if (size < 6 || at + size > entries->size()) {
            fail(QStringLiteral("the terminal sent a damaged template table"));
            return std::nullopt;
        }
        templates.append({readU16(*entries, at + 2), quint8(entries->at(at + 4)), quint8(entries->at(at + 5)),
                          entries->mid(at + 6, size - 6)});
        at += size;
    }
    return templates;
}

std::optional<QByteArray> ZkNetLink::readTemplate(int serial, int finger)
{
    QByteArray request;
    appendU16(request, quint16(serial));
    request.append(char(finger));
    // Started before exchange(), which runs on its own deadline of equal length, so the rest of a
    // long transfer gets only what is left of one call's time.
    const net::Deadline deadline(m_timeoutMs);
    auto first = exchange(cmd::UserTempRrq, request);
    if (!first)
        return std::nullopt;
    if (first->command == cmd::AckError || (first->command == cmd::AckOk && first->data.isEmpty()))
        return QByteArray();
    if (first->command == cmd::Data)
        return first->data;
    return receiveData(std::move(*first), 64 * 1024, deadline);
}

// The order is fixed: announce the size, send the bytes, ask for the checksum, store, free the
// buffer, refresh. The first failing step stops the chain; for the checksum request any answer is
// enough. TmpWrite has 16 bits for the size, so data may hold at most 65535 bytes.
bool ZkNetLink::writeTemplate(int serial, int finger, const QByteArray& data)
{
    QByteArray prepare;
    appendU32(prepare, quint32(data.size()));
    QByteArray write;
    appendU16(write, quint16(serial));
    write.append(char(finger));
    write.append(char(1));
    appendU16(write, quint16(data.size()));
    return simple(cmd::PrepareData, prepare) && simple(cmd::Data, data) && exchange(cmd::ChecksumBuffer) &&
           simple(cmd::TmpWrite, write) && simple(cmd::FreeData) && simple(cmd::RefreshData);
}

bool ZkNetLink::deleteTemplate(const QString& userId, int finger)
{
    // Cutting to NameWidth - 1 leaves at least one closing NUL, and the padding puts the finger
    // byte at the fixed offset NameWidth.
    QByteArray data = userId.toLatin1().left(NameWidth - 1).leftJustified(NameWidth, '\0');
    data.append(char(finger));
    return simple(cmd::DelFpTmp, data) && simple(cmd::RefreshData);
}

bool ZkNetLink::clearAllData()
{
    return simple(cmd::ClearData) && simple(cmd::RefreshData);
}

} // namespace yt::terminal
