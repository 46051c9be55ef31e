/*
 * Answers the line protocol of one client of a played SMACKBIO terminal. handle() splits a line
 * into fields, looks the terminal up in the park and lets answer() read or change its state there;
 * the reply goes back as text, with a mark for how the server is to spoil it and whether to close.
 * A session must say HELLO before other requests, and from then on it counts in the terminal's
 * session number until BYE or destruction. Requests that alter stored state set a flag, and
 * handle() then reports the change to the park.
 */
#include "sbserversession.h"

#include "platform/terminal/sbwire.h"

namespace yt::emulator
{

using namespace yt::terminal;
using sb::number;

namespace
{

// Gives the operation name under which a fault can list the request in failingCalls. An unknown
// word gives an empty string, and so does BYE, so neither can be made to fail this way.
QString operationOf(const QByteArray& word)
{
    static const QMap<QByteArray, QString> names = {
        {"HELLO", "connect"},       {"DOOR", "setDoorMode"},
        {"LOGS", "takeLogRecords"}, {"LOGACK", "confirmLogRecords"},
        {"USERS", "readUserIds"},   {"PRIV", "setPrivilege"},
        {"READ", "readEnrollment"}, {"WRITE", "writeEnrollment"},
        {"CARD", "writeCard"},      {"REMOVE", "removeEnrollment"},
        {"WIPE", "wipeAll"},        {"NAME", "writeUserName"}};
    return names.value(word);
}

QByteArray ok(const QList<QByteArray>& rest = {})
{
    QList<QByteArray> f{"OK"};
    f.append(rest);
    return sb::line(f);
}

const QByteArray None = "NONE\n";

// Reads count fields starting at from, where field 0 is the request word: ints(f, 1, 3) needs at
// least four fields. A missing field, a non-number or a value outside int gives nullopt for the
// whole request, so no request is carried out in part.
std::optional<QList<int>> ints(const QList<QByteArray>& f, qsizetype from, qsizetype count)
{
    if (f.size() < from + count)
        return std::nullopt;
    QList<int> v;
    for (qsizetype i = from; i < from + count; ++i) {
        const auto n = sb::toNumber(f[i]);
        if (!n || *n < INT_MIN || *n > INT_MAX)
            return std::nullopt;
        v.append(int(*n));
    }
    return v;
}

} // namespace

SbServerSession::SbServerSession(TerminalPark& park, const QString& address, int port)
    : m_park(park), m_address(address), m_port(port)
{
}

// A client that drops the connection without BYE gives its place back here.
SbServerSession::~SbServerSession()
{
    m_park.with(m_address, m_port, [this](Terminal* t) { release(t); });
}

// m_counted makes this count once: after BYE has released the session, the destructor finds it
// false and leaves the number alone.
void SbServerSession::release(Terminal* t)
{
    if (t && m_counted)
        --t->sessions;
    m_counted = false;
}

int SbServerSession::delayMs()
{
    return m_park.with(m_address, m_port, [](Terminal* t) { return t ? t->faults.delayMs : 0; });
}

SbReply SbServerSession::handle(const QByteArray& line)
{
    bool changed = false;
    const QList<QByteArray> f = sb::fields(line);
    SbReply r = m_park.with(m_address, m_port, [&](Terminal* t) {
        // The terminal may have left the park since the last line; the session then closes without
        // a reply.
        if (!t || t->kind != TerminalPark::Kind::Sb)
            return SbReply{{}, SbReply::Spoil::None, true};
        return answer(*t, f, &changed);
    });
    // Called after with() has returned, because the emulator's listener saves the state and walks
    // the park itself.
    if (changed)
        m_park.changed();
    return r;
}

SbReply SbServerSession::answer(Terminal& t, const QList<QByteArray>& f, bool* changed)
{
    const QByteArray word = f.value(0);
    const QString operation = operationOf(word);
    SbTerminalState& s = t.sb;
    if (word == "HELLO") {
        // A repeated HELLO is answered without counting the session twice.
        if (m_counted)
            return {ok()};
        // With singleSession set, a second client is told busy and closed while the first is still
        // counted.
        if (t.faults.failingCalls.contains(operation) || (t.faults.singleSession && t.sessions > 0))
            return {"ERR busy\n", SbReply::Spoil::None, true};
        ++t.sessions;
        m_counted = true;
        return {ok()};
    }
    if (!m_counted)
        return {"ERR say HELLO first\n", SbReply::Spoil::None, true};
    if (word == "BYE") {
        // The session ends before its client hears so: a client that opens the next one at once finds
        // the terminal free.
        release(&t);
        return {ok(), SbReply::Spoil::None, true};
    }
    // Unlike the busy reply, a refusal leaves the session open for further requests.
    if (!operation.isEmpty() && t.faults.failingCalls.contains(operation))
        return {"ERR refused\n"};

    using C = TerminalFaults::Corruption;
    // Only marks the reply; TerminalServer does the spoiling when it sends. LOGS and USERS, the
    // replies with list lines, pass through here.
    const auto spoilList = [&](QByteArray text) {
        if (t.faults.corruption == C::Garbage)
            return SbReply{text, SbReply::Spoil::Garbage};
        if (t.faults.corruption == C::OversizedLength)
            return SbReply{text, SbReply::Spoil::Oversize};
        if (t.faults.corruption == C::CloseMidTransfer)
            return SbReply{text, SbReply::Spoil::CloseMidway};
        return SbReply{text};
    };

    if (word == "DOOR") {
        const auto v = ints(f, 1, 1);
        if (!v)
            return {"ERR bad request\n"};
        s.record(QStringLiteral("door"), QString::number((*v)[0]));
        *changed = true;
        return {ok()};
    }
    if (word == "LOGS") {
        // Handing out the log can number its records. Comparing the counters before and after
        // tells whether there is something to save, so repeated reads without new numbers cause no
        // write.
        const int logId = s.logId, nextNumber = s.nextNumber;
        const SbLog log = s.handOut();
        QByteArray text = ok({number(log.records.size()), number(log.id)});
        for (const SbLogRecord& r : log.records)
            text.append(sb::formatLogRecord(r));
        *changed = logId != s.logId || nextNumber != s.nextNumber; // numbers given
        return spoilList(text);
    }
    if (word == "LOGACK") {
        const auto v = ints(f, 1, 2);
        if (!v)
            return {"ERR bad request\n"};
        *changed = s.confirm((*v)[0], (*v)[1]) > 0;
        return {ok()};
    }
    if (word == "USERS") {
        QByteArray text = ok({number(s.enrollments.size())});
        for (const auto& e : std::as_const(s.enrollments))
            text.append(sb::formatEnrollmentId(e.id));
        return spoilList(text);
    }
    if (word == "PRIV") {
        const auto v = ints(f, 1, 4);
        if (!v)
            return {"ERR bad request\n"};
        auto* e = s.find((*v)[0], (*v)[1], (*v)[2]);
        if (!e)
            return {None};
        // The privilege is held twice: USERS lists the id while READ answers from the content, so
        // both must change together.
        e->id.privilege = e->content.privilege = (*v)[3];
        *changed = true;
        return {ok()};
    }
    if (word == "READ") {
        const auto v = ints(f, 1, 3);
        if (!v)
            return {"ERR bad request\n"};
        const auto* e = s.find((*v)[0], (*v)[1], (*v)[2]);
        if (!e)
            return {None};
        return {ok({number(e->content.privilege), number(e->content.password), sb::hex(e->content.data)})};
    }
    if (word == "WRITE") {
        // For example, "WRITE 7 1 0 2 1234" followed by hex data stores user 7, enrollMachine 1,
        // backup number 0, privilege 2 and password 1234, enabled. The privilege goes into both
        // the id and the content.
        const auto v = ints(f, 1, 5);
        const auto data = sb::fromHex(f.value(6));
        if (!v || !data)
            return {"ERR bad request\n"};
        s.write({(*v)[0], (*v)[1], (*v)[2], (*v)[3], 1}, {(*v)[3], *data, (*v)[4]});
        *changed = true;
        return {ok()};
    }
    if (word == "CARD") {
        const auto v = ints(f, 1, 3);
        // Read apart from ints(), because a card number may be larger than an int; a negative one
        // is refused.
        const auto card = sb::toNumber(f.value(4));
        if (!v || !card || *card < 0)
            return {"ERR bad request\n"};
        s.writeCard((*v)[0], (*v)[1], (*v)[2], *card);
        *changed = true;
        return {ok()};
    }
    if (word == "REMOVE") {
        const auto v = ints(f, 1, 3);
        if (!v)
            return {"ERR bad request\n"};
        *changed = s.remove((*v)[0], (*v)[1], (*v)[2]);
        // The change flag doubles as the result: when nothing was removed, the client hears NONE
        // and nothing is saved.
        return {*changed ? ok() : None};
    }
    if (word == "WIPE") {
        s.wipe();
        *changed = true;
        return {ok()};
    }
    if (word == "NAME") {
        const auto v = ints(f, 1, 1);
        const auto name = sb::fromHex(f.value(2));
        if (!v || !name)
            return {"ERR bad request\n"};
        s.names.insert((*v)[0], QString::fromUtf8(*name));
        *changed = true;
        return {ok()};
    }
    return {"ERR unknown request\n"};
}

} // namespace yt::emulator
