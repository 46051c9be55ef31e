/*
 * Runs the emulator's text commands: one line comes in, and a reply starting with OK or ERR goes
 * out. The line is split into words, the terminal named by the second word is looked up, and the
 * handler for the command gets the endpoint found. Handlers reach a terminal's state through a
 * callback given to the park and branch on its kind, because the two kinds keep separate users and
 * logs.
 */
#include "controlcommands.h"

#include "emulator.h"
#include "platform/terminal/namecodec.h"

#include <QDateTime>

namespace yt::emulator
{

using namespace yt::terminal;

namespace
{

// The count comes first so that the reader knows how many lines follow; an empty list is "OK 0"
// and nothing more.
QByteArray list(const QList<QByteArray>& lines)
{
    QByteArray text = "OK " + QByteArray::number(lines.size()) + '\n';
    for (const QByteArray& l : lines)
        text.append(l + '\n');
    return text;
}

QByteArray err(const QByteArray& why)
{
    return "ERR " + why + '\n';
}

// Gives nothing for text that is not a full date and time in this form, which lets the caller tell
// a time from a bad word. The text carries no zone and is taken as local time.
std::optional<TerminalTime> timeArgument(const QByteArray& text)
{
    const QDateTime t =
        QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!t.isValid())
        return std::nullopt;
    return TerminalTime::fromDateTime(t);
}

// Makes a terminal behave as if a user had shown a finger or a card. The arguments are checked
// first, then the callback returns an empty text for success or the reason for refusal.
QByteArray present(Emulator& e, const Endpoint& at, const QList<QByteArray>& f)
{
    // present <terminal> <user> finger|card [in|out] [yyyy-MM-ddTHH:mm:ss]
    if (f.size() < 4 || (f[3] != "finger" && f[3] != "card"))
        return err("usage: present <terminal> <user> finger|card [in|out] [yyyy-MM-ddTHH:mm:ss]");
    const bool card = f[3] == "card";
    bool out = false;
    std::optional<TerminalTime> time;
    // The direction and the time may come in either order, and a repeated one replaces the
    // earlier. Without a direction the passage counts as in.
    for (qsizetype i = 4; i < f.size(); ++i) {
        if (f[i] == "in" || f[i] == "out") {
            out = f[i] == "out";
        } else if (const auto t = timeArgument(f[i])) {
            time = *t;
        } else {
            return err("bad argument " + f[i]);
        }
    }
    const QString user = QString::fromLatin1(f[2]);
    bool numeric = false;
    // Converted here but judged only in the callback, since one kind takes the user as text and
    // the other needs a number.
    const int number = user.toInt(&numeric);
    const QByteArray refused =
        e.park().with(at.address, at.port, [&](TerminalPark::Terminal* t) -> QByteArray {
            if (!t)
                return "no terminal there";
            if (t->kind == TerminalPark::Kind::Zk) {
                // The two encodings agree only for ASCII, so this refuses other letters, besides
                // an empty user and one longer than 8 characters. "é" is one byte in Latin-1 but
                // two in UTF-8.
                if (user.isEmpty() || user.size() > 8 || user.toLatin1() != user.toUtf8())
                    return "cannot present that user there";
                // Without a time the passage is made now by the terminal's own clock.
                const TerminalTime when = time.value_or(TerminalTime::fromDateTime(t->zk.clock()));
                return t->zk.verify(user, card ? 4 : 1, out ? 1 : 0, when) ? QByteArray()
                                                                           : "the terminal is disabled";
            }
            if (!numeric)
                return "cannot present that user there";
            // This kind takes no direction, and a missing time is filled from the computer's
            // clock, not from a clock of the terminal.
            t->sb.present(number, card ? 2 : 1,
                          time.value_or(TerminalTime::fromDateTime(QDateTime::currentDateTime())));
            return {};
        });
    if (!refused.isEmpty())
        return err(refused);
    // Reached only when the terminal took the presentation; a refused one announces no change.
    e.park().changed();
    return "OK\n";
}

// Answers events, users and log with one text line per entry. The kind decides which fields a line
// has, so a reader must know the kind to read users or log.
QByteArray inspect(Emulator& e, const Endpoint& at, const QByteArray& what)
{
    QList<QByteArray> lines;
    const NameCodec codec;
    e.park().with(at.address, at.port, [&](TerminalPark::Terminal* t) {
        if (!t)
            return;
        const bool zk = t->kind == TerminalPark::Kind::Zk;
        // Both kinds record events in the same type, so this one listing needs no branch by kind.
        const QList<TerminalEvent>& events = zk ? t->zk.events : t->sb.events;
        if (what == "events") {
            for (const TerminalEvent& ev : events)
                lines.append(
                    (ev.at.toString(Qt::ISODate) + ' ' + ev.kind + ' ' + ev.value).trimmed().toUtf8());
        } else if (what == "users" && zk) {
            for (const ZkUser& u : t->zk.users) {
                int fingers = 0;
                // Templates are keyed by a pair whose first part is the user's serial, not the id
                // shown in the line. Each match adds 1, so a user with three templates gets 3.
                for (auto it = t->zk.templates.cbegin(); it != t->zk.templates.cend(); ++it)
                    fingers += it.key().first == u.serial;
                // The name stands last because it may contain spaces; the fields before it can
                // then still be split at single spaces. It is stored encoded and is decoded for
                // the reply.
                lines.append(u.id.toLatin1() + ' ' + QByteArray::number(u.privilege) + ' ' +
                             (u.enabled ? "1" : "0") + ' ' + QByteArray::number(u.card) + ' ' +
                             QByteArray::number(fingers) + ' ' + codec.decode(u.name).toUtf8());
            }
        } else if (what == "users") {
            // One line per enrollment, so a user with two enrollments appears twice. Names are
            // kept apart by user number, and a user without one gets an empty last field.
            for (const auto& en : t->sb.enrollments)
                lines.append(QByteArray::number(en.id.user) + ' ' + QByteArray::number(en.id.enrollMachine) +
                             ' ' + QByteArray::number(en.id.backupNumber) + ' ' +
                             QByteArray::number(en.id.privilege) + ' ' +
                             t->sb.names.value(en.id.user).toUtf8());
        } else if (what == "log" && zk) {
            for (const ZkAttRecord& r : t->zk.log)
                lines.append(r.userId.toLatin1() + ' ' + QByteArray::number(r.verifyType) + ' ' +
                             QByteArray::number(r.state) + ' ' +
                             r.time.toDateTime().toString(Qt::ISODate).toLatin1());
        } else if (what == "log") {
            for (const SbLogRecord& r : t->sb.log)
                lines.append(QByteArray::number(r.user) + ' ' + QByteArray::number(r.verifyMethod) + ' ' +
                             r.time.toDateTime().toString(Qt::ISODate).toLatin1());
        }
    });
    return list(lines);
}

// Starts from the faults already set and changes one of them, so faults add up: "slow 500"
// followed by "garbage" leaves both active. "none" clears the whole set.
QByteArray fault(Emulator& e, const Endpoint& at, const QList<QByteArray>& f)
{
    // fault <terminal> none | unreachable | slow <ms> | fail <call> | single | garbage | close-mid | oversize
    //                  | bunched | pieces | direct-data | packet-gap <ms>
    TerminalFaults faults = e.park().with(
        at.address, at.port, [](TerminalPark::Terminal* t) { return t ? t->faults : TerminalFaults(); });
    // A missing word gives an empty kind, which matches no branch and ends in the usage text.
    const QByteArray kind = f.value(2);
    using C = TerminalFaults::Corruption;
    if (kind == "none")
        faults = {};
    else if (kind == "unreachable")
        faults.unreachable = true;
    else if (kind == "reachable")
        faults.unreachable = false;
    else if (kind == "udp-only")
        faults.udpOnly = true;
    else if (kind == "slow" && f.size() == 4)
        faults.delayMs = qBound(0, f[3].toInt(), 600000);
    else if (kind == "fail" && f.size() == 4)
        faults.failingCalls.insert(QString::fromLatin1(f[3]));
    else if (kind == "single")
        faults.singleSession = true;
    else if (kind == "garbage")
        faults.corruption = C::Garbage;
    else if (kind == "close-mid")
        faults.corruption = C::CloseMidTransfer;
    else if (kind == "oversize")
        faults.corruption = C::OversizedLength;
    else if (kind == "bunched")
        faults.tcpWrites = TerminalFaults::TcpWrites::Bunched;
    else if (kind == "pieces")
        faults.tcpWrites = TerminalFaults::TcpWrites::Pieces;
    else if (kind == "direct-data")
        faults.directData = true;
    else if (kind == "packet-gap" && f.size() == 4)
        faults.packetGapMs = qBound(0, f[3].toInt(), 600000);
    else
        return err("usage: fault <terminal> none|unreachable|reachable|udp-only|slow <ms>|fail <call>|single|"
                   "garbage|close-mid|oversize|bunched|pieces|direct-data|packet-gap <ms>");
    QString why;
    // The changed copy takes effect only through setFaults, which may refuse it and give the
    // reason.
    return e.setFaults(at, faults, &why) ? QByteArray("OK\n") : err(why.toUtf8());
}

} // namespace

QByteArray runControlCommand(Emulator& e, const QByteArray& line)
{
    // Runs of blanks shrink to one before the split, so no empty words arise between arguments. An
    // empty line gives a single empty word and is answered as an unknown command.
    const QList<QByteArray> f = line.simplified().split(' ');
    const QByteArray command = f.value(0);
    // This command and save concern the whole emulator and take no terminal, so they must come
    // before the test for a second word.
    if (command == "terminals") {
        QList<QByteArray> lines;
        e.park().forEach([&](TerminalPark::Terminal& t) {
            lines.append((t.kind == TerminalPark::Kind::Zk ? "zk " : "smackbio ") + t.address.toLatin1() +
                         ' ' + QByteArray::number(t.port));
        });
        return list(lines);
    }
    if (command == "save") {
        QString why;
        return e.save(&why) ? QByteArray("OK\n") : err(why.toUtf8());
    }
    if (f.size() < 2)
        return err("unknown command");
    const auto at = Endpoint::parse(QString::fromLatin1(f[1]));
    // Text that does not parse as an endpoint and an endpoint without a terminal get the same
    // answer. The terminal is looked up before the command word is judged, so a misspelled command
    // with a wrong terminal reports the terminal.
    const auto terminal = at ? e.find(at->address, at->port) : std::nullopt;
    if (!terminal)
        return err("no terminal at " + f[1]);
    if (command == "present")
        return present(e, *terminal, f);
    if (command == "events" || command == "users" || command == "log")
        return inspect(e, *terminal, command);
    if (command == "fault")
        return fault(e, *terminal, f);
    return err("unknown command");
}

} // namespace yt::emulator
