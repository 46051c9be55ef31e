#include "zkserversession.h"

#include <QDateTime>

#include <atomic>

namespace yt::emulator
{

using namespace yt::terminal;
using namespace yt::terminal::zk;

namespace
{

// Shared by the sessions of the process and atomic, because connections run on threads of their
// own. It wraps from 65535 to 0, so numbers repeat after 65536 sessions.
std::atomic<quint16> g_nextSession{0x1a2b};

constexpr qsizetype InlineTableLimit = 1024;
constexpr qsizetype UdpDataChunk = 1024;
constexpr quint16 AckUnknown = 0xffff;

DeviceStatus statusOf(const ZkTerminalState& s)
{
    DeviceStatus status;
    for (const ZkUser& u : s.users) {
        ++status.users;
        status.administrators += u.privilege > 0;
        status.passwords += !u.password.isEmpty();
    }
    status.fingerprints = quint32(s.templates.size());
    status.passages = quint32(s.log.size());
    status.fingerprintCapacity = quint32(qMax(0, s.fingerprintCapacity));
    status.userCapacity = quint32(qMax(0, s.userCapacity));
    status.passageCapacity = quint32(qMax(0, s.passageCapacity));
    return status;
}

// The link operation a request stands for; a fault may make it fail.
QString operationOf(const Packet& p)
{
    // The returned names are compared with the terminal's failingCalls, so they must match the
    // spelling used there. A request that yields an empty name cannot be made to fail this way.
    switch (p.command) {
    case cmd::Connect:
        return QStringLiteral("connect");
    case cmd::EnableDevice:
        return QStringLiteral("enableDevice");
    case cmd::DisableDevice:
        return QStringLiteral("disableDevice");
    case cmd::RefreshData:
        return QStringLiteral("refreshData");
    case cmd::GetTime:
        return QStringLiteral("probe");
    case cmd::OptionsWrq:
        return QStringLiteral("writeOption");
    case cmd::OptionsRrq:
        return QStringLiteral("sendNote");
    case cmd::Unlock:
        return QStringLiteral("unlockDoor");
    case cmd::ClearAttLog:
        return QStringLiteral("clearAttLog");
    case cmd::UserWrq:
        return QStringLiteral("writeUser");
    case cmd::DeleteUser:
        return QStringLiteral("deleteUser");
    case cmd::UserTempRrq:
        return QStringLiteral("readTemplate");
    case cmd::TmpWrite:
        return QStringLiteral("writeTemplate");
    case cmd::DelFpTmp:
        return QStringLiteral("deleteTemplate");
    case cmd::ClearData:
        return QStringLiteral("clearAllData");
    // One command reads three different tables, so the whole payload has to be compared to tell
    // them apart.
    case cmd::DataWrrq:
        if (p.data == requestAttLog())
            return QStringLiteral("readAttLog");
        if (p.data == requestUsers())
            return QStringLiteral("readUsers");
        if (p.data == requestTemplates())
            return QStringLiteral("readTemplates");
        return {};
    default:
        return {};
    }
}

} // namespace

ZkServerSession::ZkServerSession(TerminalPark& park, const QString& address, int port, bool tcp)
    : m_park(park), m_address(address), m_port(port), m_tcp(tcp), m_session(g_nextSession++)
{
}

ZkServerSession::~ZkServerSession()
{
    // A client may vanish without sending Exit; releasing here still gives back its place in the
    // session count.
    m_park.with(m_address, m_port, [this](Terminal* t) { release(t); });
}

void ZkServerSession::release(Terminal* t)
{
    // m_counted ensures that a session is subtracted once at most: after Exit the destructor calls
    // this again and the count stays as it is. The flags are reset even if the terminal is gone
    // from the park.
    if (t && m_counted)
        --t->sessions;
    m_counted = false;
    m_connected = false;
}

TerminalFaults ZkServerSession::faults()
{
    return m_park.with(m_address, m_port, [](Terminal* t) { return t ? t->faults : TerminalFaults(); });
}

QList<Packet> ZkServerSession::pendingEvents()
{
    if (m_eventMask == 0 || !m_connected)
        return {};
    return m_park.with(m_address, m_port, [this](Terminal* t) {
        QList<Packet> events;
        if (!t)
            return events;
        const auto add = [&](quint16 code, const QByteArray& data) {
            if (m_eventMask & code)
                events.append({cmd::RegEvent, code, 0, data});
        };
        for (const ZkVerification& v : std::as_const(t->zk.verifications)) {
            if (v.sequence <= m_eventsSeen)
                continue;
            if (v.record.verifyType == 1) // a finger on the sensor
                add(event::Finger, {});
            add(event::Verify, encodeRealtimeVerify(v.userSerial));
            add(event::AttLog, encodeRealtimeAttLog(v.record));
        }
        m_eventsSeen = t->zk.verificationCount;
        return events;
    });
}

// Carries the number of the request being answered, so answer() must set m_replyNumber before
// anything builds a packet.
Packet ZkServerSession::reply(quint16 command, const QByteArray& data) const
{
    return Packet{command, m_session, m_replyNumber, data};
}

ZkReply ZkServerSession::ack(bool ok) const
{
    return {{reply(ok ? cmd::AckOk : cmd::AckError)}};
}

ZkReply ZkServerSession::handle(const Packet& request)
{
    m_park.callArrived(m_address, operationOf(request));
    bool changed = false;
    ZkReply r = m_park.with(m_address, m_port, [&](Terminal* t) {
        if (!t || t->kind != TerminalPark::Kind::Zk)
            return ZkReply{{}, ZkReply::Spoil::None, true};
        return answer(*t, request, &changed);
    });
    if (changed)
        m_park.changed();
    return r;
}

ZkReply ZkServerSession::answer(Terminal& t, const Packet& p, bool* changed)
{
    m_replyNumber = p.reply;
    const QString operation = operationOf(p);
    if (p.command == cmd::Connect) {
        release(&t);
        m_eventMask = 0;
        if (t.faults.failingCalls.contains(operation) || (t.faults.singleSession && t.sessions > 0))
            return ack(false);
        ++t.sessions;
        m_counted = true;
        m_connected = t.zk.commKey == 0;
        return {{reply(m_connected ? cmd::AckOk : cmd::AckUnauth)}};
    }
    if (p.command == cmd::Auth && m_counted) {
        m_connected = p.data == commKey(t.zk.commKey, m_session);
        return {{reply(m_connected ? cmd::AckOk : cmd::AckUnauth)}};
    }
    if (!m_connected)
        return {{reply(cmd::AckUnauth)}};
    if (p.command == cmd::Exit) {
        release(&t);
        return {{reply(cmd::AckOk)}, ZkReply::Spoil::None, true};
    }
    if (p.command == cmd::AckOk) // the client acknowledges a real-time event
        return {};
    if (!operation.isEmpty() && t.faults.failingCalls.contains(operation))
        return ack(false);

    ZkTerminalState& s = t.zk;
    switch (p.command) {
    case cmd::EnableDevice:
        s.enabled = true;
        return ack(true);
    case cmd::DisableDevice:
        s.enabled = false;
        return ack(true);
    case cmd::RefreshData:
        s.record(QStringLiteral("commit"), {});
        *changed = true;
        return ack(true);
    case cmd::GetTime: {
        QByteArray now;
        appendU32(now, encodeTime(TerminalTime::fromDateTime(s.clock())));
        return {{reply(cmd::AckOk, now)}};
    }
    case cmd::SetTime: {
        const QDateTime time = p.data.size() >= 4 ? decodeTime(readU32(p.data, 0)).toDateTime() : QDateTime();
        if (!time.isValid())
            return ack(false);
        s.setClock(time);
        *changed = true;
        return ack(true);
    }
    case cmd::GetVersion:
        return {{reply(cmd::AckOk, s.version + '\0')}};
    case cmd::GetFreeSizes:
        return {{reply(cmd::AckOk, encodeDeviceStatus(statusOf(s)))}};
    case cmd::StartVerify:
        return ack(true);
    case cmd::RegEvent:
        if (p.data.size() < 4)
            return ack(false);
        m_eventMask = readU32(p.data, 0);
        m_eventsSeen = s.verificationCount;
        return ack(true);
    case cmd::OptionsRrq: {
        // A name the terminal does not know is refused; the driver's notes are among them
        // and are recorded.
        const QByteArray name = textUntilZero(p.data);
        const auto option = s.options.constFind(name);
        if (option != s.options.cend())
            return {{reply(cmd::AckOk, name + '=' + *option + '\0')}};
        *changed = s.note(name);
        return ack(false);
    }
    case cmd::OptionsWrq: {
        // Names beginning with '~' are the terminal's own and cannot be written.
        const QByteArray text = textUntilZero(p.data);
        const qsizetype equals = text.indexOf('=');
        if (equals <= 0 || text.startsWith('~'))
            return ack(false);
        const QByteArray name = text.left(equals);
        const QByteArray value = text.mid(equals + 1);
        *changed = !s.options.contains(name) || s.options.value(name) != value;
        s.options.insert(name, value);
        return ack(true);
    }
    case cmd::Unlock:
        if (p.data.size() < 4)
            return ack(false);
        s.record(QStringLiteral("gate"), QString::number(readU32(p.data, 0)));
        *changed = true;
        return ack(true);
    case cmd::DataWrrq:
        return readTable(t, p.data);
    case cmd::DataRdy:
        return sendChunk(t, p.data);
    case cmd::FreeData:
        m_pending.clear();
        m_upload.clear();
        return ack(true);
    case cmd::ClearAttLog:
        s.log.clear();
        s.record(QStringLiteral("clear-log"), {});
        *changed = true;
        return ack(true);
    case cmd::UserWrq: {
        const auto user = decodeUser(p.data);
        if (!user)
            return ack(false);
        s.writeUser(*user);
        *changed = true;
        return ack(true);
    }
    case cmd::DeleteUser:
        *changed = p.data.size() >= 2 && s.deleteUser(readU16(p.data, 0));
        return ack(*changed);
    case cmd::UserTempRrq:
        return sendTemplate(t, p.data);
    case cmd::PrepareData:
        m_upload.clear();
        return ack(p.data.size() >= 4 && readU32(p.data, 0) <= 0xffff);
    case cmd::Data:
        if (p.data.size() > 0xffff)
            return ack(false);
        m_upload = p.data;
        return ack(true);
    case cmd::ChecksumBuffer: {
        QByteArray sum;
        appendU32(sum, checksum(m_upload));
        return {{reply(cmd::AckOk, sum)}};
    }
    case cmd::TmpWrite: {
        if (p.data.size() < 6)
            return ack(false);
        const int size = readU16(p.data, 4);
        *changed = size <= m_upload.size() &&
                   s.writeTemplate(readU16(p.data, 0), quint8(p.data[2]), m_upload.left(size));
        return ack(*changed);
    }
    case cmd::DelFpTmp:
        if (p.data.size() < NameWidth + 1)
            return ack(false);
        *changed = s.deleteTemplate(QString::fromLatin1(textUntilZero(p.data.first(NameWidth))),
                                    quint8(p.data[NameWidth]));
        return ack(*changed);
    case cmd::ClearData:
        s.clearAll();
        *changed = true;
        return ack(true);
    default:
        return {{reply(AckUnknown)}};
    }
}

ZkReply ZkServerSession::readTable(Terminal& t, const QByteArray& request)
{
    QByteArray entries;
    if (request == requestAttLog()) {
        for (qsizetype i = 0; i < t.zk.log.size(); ++i)
            entries.append(encodeAttRecord(t.zk.log[i], int(i + 1)));
    } else if (request == requestUsers()) {
        for (const ZkUser& u : std::as_const(t.zk.users))
            entries.append(encodeUser(u));
    } else if (request == requestTemplates()) {
        for (auto it = t.zk.templates.cbegin(); it != t.zk.templates.cend(); ++it) {
            // The length counts the six bytes of the entry's own header too: a template of 500
            // bytes is announced as 506.
            appendU16(entries, quint16(it.value().size() + 6));
            appendU16(entries, quint16(it.key().first));
            entries.append(char(it.key().second));
            entries.append(char(1));
            entries.append(it.value());
        }
    } else {
        return ack(false);
    }
    const QByteArray table = tableWithSize(entries);
    using C = TerminalFaults::Corruption;
    if (t.faults.corruption == C::Garbage)
        return {{reply(cmd::Data, table)}, ZkReply::Spoil::Garbage};
    if (t.faults.corruption == C::OversizedLength)
        return {{reply(cmd::Data, table)}, ZkReply::Spoil::Oversize};
    // Only a small table of a terminal without corruption goes out directly. CloseMidTransfer must
    // take the chunked way even for a small table, since sendChunk() is where it takes effect.
    if (table.size() <= InlineTableLimit && t.faults.corruption == C::None)
        return {{reply(cmd::Data, table)}};
    m_pending = table;
    // The 13 bytes are a zero byte, the table size twice and a zero number. The client then asks
    // for ranges with DataRdy; the table stays in m_pending until FreeData or another chunked
    // read.
    QByteArray stat(1, '\0');
    appendU32(stat, quint32(table.size()));
    appendU32(stat, quint32(table.size()));
    appendU32(stat, 0);
    return {{reply(cmd::AckOk, stat)}};
}

ZkReply ZkServerSession::transfer(const QByteArray& data, bool direct) const
{
    if (direct)
        return {{reply(cmd::Data, data)}};
    QByteArray prepare;
    appendU32(prepare, quint32(data.size()));
    appendU32(prepare, 0x10);
    ZkReply r{{reply(cmd::PrepareData, prepare)}};
    const qsizetype piece = m_tcp ? qMax<qsizetype>(data.size(), 1) : UdpDataChunk;
    for (qsizetype at = 0; at < data.size(); at += piece)
        r.packets.append(reply(cmd::Data, data.mid(at, piece)));
    r.packets.append(reply(cmd::AckOk));
    return r;
}

ZkReply ZkServerSession::sendChunk(Terminal& t, const QByteArray& request)
{
    if (request.size() < 8)
        return ack(false);
    const quint32 offset = readU32(request, 0);
    const quint32 size = readU32(request, 4);
    if (offset > quint32(m_pending.size()))
        return ack(false);
    // A small chunk comes as one CMD_DATA, as it does from a terminal.
    const QByteArray chunk = m_pending.mid(offset, size);
    ZkReply r = transfer(chunk, chunk.size() <= InlineTableLimit || t.faults.directData);
    if (t.faults.corruption == TerminalFaults::Corruption::CloseMidTransfer)
        r.spoil = ZkReply::Spoil::CloseAfterFirst;
    return r;
}

ZkReply ZkServerSession::sendTemplate(Terminal& t, const QByteArray& request)
{
    if (request.size() < 3)
        return ack(false);
    const QByteArray data = t.zk.templates.value({readU16(request, 0), quint8(request[2])});
    if (data.isEmpty())
        return ack(false);
    return transfer(data, t.faults.directData);
}

} // namespace yt::emulator
