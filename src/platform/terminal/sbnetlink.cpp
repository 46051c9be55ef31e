#include "platform/terminal/sbnetlink.h"

#include "platform/terminal/sbwire.h"

#include <climits>

namespace yt::terminal
{

using sb::number;

SbNetLink::SbNetLink(net::Socket socket, int timeoutMs)
    : m_socket(std::move(socket)), m_reader(sb::MaxLine), m_timeoutMs(timeoutMs)
{
}

SbNetLink::~SbNetLink()
{
    close();
}

// Connecting and the HELLO exchange share one deadline, so the caller waits for connectTimeoutMs
// in total; the call timeout from the options applies to later requests. If HELLO fails, the link
// object is destroyed, which closes the socket.
std::unique_ptr<SbNetLink> SbNetLink::open(const QString& address, int port, int machine,
                                           const TerminalOptions& options, int connectTimeoutMs,
                                           QString* error)
{
    if (port <= 0 || port > 65535) {
        if (error)
            *error = QStringLiteral("invalid port %1").arg(port);
        return nullptr;
    }
    const net::Deadline deadline(connectTimeoutMs);
    net::Socket socket = net::Socket::connectTcp(address, quint16(port), deadline, error);
    if (!socket.valid())
        return nullptr;
    std::unique_ptr<SbNetLink> link(new SbNetLink(std::move(socket), options.callTimeoutMs));
    if (!link->request({"HELLO", number(machine)}, deadline)) {
        if (error)
            *error =
                link->m_error.isEmpty() ? QStringLiteral("the terminal refused the link") : link->m_error;
        return nullptr;
    }
    return link;
}

// Says goodbye only on a living link and waits at most 300 ms for it, so closing stays quick when
// the terminal no longer answers. A second call does nothing more than close the socket again.
void SbNetLink::close()
{
    if (m_alive && m_socket.valid())
        request({"BYE"}, net::Deadline(qMin(m_timeoutMs, 300)));
    m_alive = false;
    m_socket.close();
}

// Ends the link for good. Requests made afterwards leave m_error alone, so lastError keeps the
// cause.
bool SbNetLink::fail(const QString& why)
{
    m_error = why;
    m_alive = false;
    m_socket.close();
    return false;
}

// Returns the fields after "OK", possibly an empty list, so callers without a result test
// has_value().
std::optional<QList<QByteArray>> SbNetLink::request(const QList<QByteArray>& f, const net::Deadline& deadline)
{
    if (!m_alive)
        return std::nullopt;
    if (!m_socket.sendAll(sb::line(f), deadline)) {
        fail(m_socket.errorString());
        return std::nullopt;
    }
    const auto reply = m_reader.readLine(m_socket, deadline);
    if (!reply) {
        fail(QStringLiteral("no reply from the terminal"));
        return std::nullopt;
    }
    QList<QByteArray> r = sb::fields(*reply);
    // value(0) gives an empty array for a reply without fields, which then ends up in the
    // unreadable case.
    if (r.value(0) == "OK") {
        r.removeFirst();
        return r;
    }
    // NONE and ERR are proper answers: the call fails but the link stays alive, which is how
    // callers tell a missing entry from a lost link.
    if (r.value(0) == "NONE")
        m_error = QStringLiteral("no such entry on the terminal");
    else if (r.value(0) == "ERR")
        m_error = QString::fromUtf8(reply->mid(4));
    else
        fail(QStringLiteral("the terminal sent an unreadable reply"));
    return std::nullopt;
}

std::optional<QList<QByteArray>> SbNetLink::request(const QList<QByteArray>& f)
{
    return request(f, net::Deadline(m_timeoutMs));
}

std::optional<QList<QByteArray>>
SbNetLink::readList(const QList<QByteArray>& f, const net::Deadline& deadline, QList<QByteArray>* headFields)
{
    const auto head = request(f, deadline);
    if (!head)
        return std::nullopt;
    if (headFields)
        *headFields = *head;
    const auto count = sb::toNumber(head->value(0));
    if (!count || *count < 0 || *count > sb::MaxListLength) {
        fail(QStringLiteral("the terminal announced an impossible list"));
        return std::nullopt;
    }
    QList<QByteArray> lines;
    qsizetype total = 0;
    for (qint64 i = 0; i < *count; ++i) {
        const auto l = m_reader.readLine(m_socket, deadline);
        if (!l) {
            fail(QStringLiteral("the list from the terminal broke off"));
            return std::nullopt;
        }
        total += l->size();
        if (total > sb::MaxListBytes) {
            fail(QStringLiteral("the list from the terminal is too large"));
            return std::nullopt;
        }
        lines.append(*l);
    }
    return lines;
}

bool SbNetLink::setDoorMode(int mode)
{
    return request({"DOOR", number(mode)}).has_value();
}

std::optional<SbLog> SbNetLink::readLogRecords()
{
    const net::Deadline deadline(m_timeoutMs);
    QList<QByteArray> head;
    const auto lines = readList({"LOGS"}, deadline, &head);
    if (!lines)
        return std::nullopt;
    SbLog log;
    const auto id = sb::toNumber(head.value(1));
    if (!id || *id < 1 || *id > INT_MAX) {
        fail(QStringLiteral("the terminal named no log"));
        return std::nullopt;
    }
    log.id = int(*id);
    for (const QByteArray& l : *lines) {
        const auto r = sb::parseLogRecord(l);
        if (!r || r->number < 1) {
            fail(QStringLiteral("the terminal sent an unreadable passage"));
            return std::nullopt;
        }
        log.records.append(*r);
    }
    return log;
}

bool SbNetLink::confirmLogRecords(int logId, int n)
{
    return request({"LOGACK", number(logId), number(n)}).has_value();
}

// One unreadable entry fails the whole call, so the caller does not get a partial list that looks
// complete.
std::optional<QList<SbEnrollmentId>> SbNetLink::readUserIds()
{
    const auto lines = readList({"USERS"}, net::Deadline(m_timeoutMs));
    if (!lines)
        return std::nullopt;
    QList<SbEnrollmentId> ids;
    for (const QByteArray& l : *lines) {
        const auto id = sb::parseEnrollmentId(l);
        if (!id) {
            fail(QStringLiteral("the terminal sent an unreadable user"));
            return std::nullopt;
        }
        ids.append(*id);
    }
    return ids;
}

bool SbNetLink::setPrivilege(const SbEnrollmentId& id, int privilege)
{
    return request({"PRIV", number(id.user), number(id.enrollMachine), number(id.backupNumber),
                    number(privilege)})
        .has_value();
}

std::optional<SbEnrollment> SbNetLink::readEnrollment(int user, int enrollMachine, int backupNumber)
{
    const auto r = request({"READ", number(user), number(enrollMachine), number(backupNumber)});
    if (!r)
        return std::nullopt;
    const auto privilege = sb::toNumber(r->value(0));
    const auto password = sb::toNumber(r->value(1));
    const auto data = sb::fromHex(r->value(2));
    // value() yields empty fields for a short reply, so the field count is tested too; it also
    // catches replies with extra fields.
    if (r->size() != 3 || !privilege || !password || !data) {
        fail(QStringLiteral("the terminal sent an unreadable enrolment"));
        return std::nullopt;
    }
    return SbEnrollment{int(*privilege), *data, int(*password)};
}

// The template data travels as hex, so its raw bytes cannot be mistaken for a line end or a field
// separator.
bool SbNetLink::writeEnrollment(int user, int enrollMachine, int backupNumber, const SbEnrollment& e)
{
    return request({"WRITE", number(user), number(enrollMachine), number(backupNumber), number(e.privilege),
                    number(e.password), sb::hex(e.data)})
        .has_value();
}

bool SbNetLink::writeCard(int user, int backupNumber, int privilege, qint64 card)
{
    return request({"CARD", number(user), number(backupNumber), number(privilege), number(card)}).has_value();
}

bool SbNetLink::removeEnrollment(int user, int enrollMachine, int backupNumber)
{
    return request({"REMOVE", number(user), number(enrollMachine), number(backupNumber)}).has_value();
}

bool SbNetLink::wipeAll()
{
    return request({"WIPE"}).has_value();
}

bool SbNetLink::writeUserName(int user, const QString& name)
{
    // Hex of the UTF-8 bytes keeps spaces and other letters within one field: "Ay" is sent as
    // 4179.
    return request({"NAME", number(user), sb::hex(name.toUtf8())}).has_value();
}

} // namespace yt::terminal
