/*
 * Turns the park's terminals into a JSON document and back. saveState() builds one object per
 * terminal through zkJson() or sbJson() and adds its address and port; loadState() adds each
 * terminal to the park and fills it through zkFrom() or sbFrom(). The writer and reader of each
 * kind must agree on the key names, since a missing or mistyped key is not reported but read as a
 * default. Binary data travels as base64.
 */
#include "statefile.h"

#include "platform/terminal/namecodec.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>

namespace yt::emulator
{

using namespace yt::terminal;

namespace
{

// 256 << 20 is 268435456 bytes, or 256 MiB. Larger files are refused before they are read into
// memory.
constexpr qint64 MaxStateFile = 256 << 20;
// Events are kept to the second; milliseconds and the time zone are not written.
const char* const TimeFormat = "yyyy-MM-ddTHH:mm:ss";

// Prints the fields as they are instead of going through QDateTime, so that a time that is no
// valid date, with month 0 for instance, is still written and read back unchanged.
QString timeText(const TerminalTime& t)
{
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                             t.second);
}

// "2024-03-05T08:09:10" splits at '-', 'T' and ':' into six parts, giving 2024, 3, 5, 8, 9 and 10.
// Any other number of parts gives a default TerminalTime, and a part that is not a number becomes
// 0.
TerminalTime timeFrom(const QJsonValue& v)
{
    const QStringList parts = v.toString().split(QRegularExpression(QStringLiteral("[-T:]")));
    TerminalTime t;
    if (parts.size() == 6) {
        t = {parts[0].toInt(), parts[1].toInt(), parts[2].toInt(),
             parts[3].toInt(), parts[4].toInt(), parts[5].toInt()};
    }
    return t;
}

QJsonArray eventsJson(const QList<TerminalEvent>& events)
{
    QJsonArray a;
    for (const TerminalEvent& e : events)
        a.append(QJsonObject{
            {"at", e.at.toString(QLatin1String(TimeFormat))}, {"kind", e.kind}, {"value", e.value}});
    return a;
}

// An event whose time cannot be read is kept, with an invalid QDateTime.
QList<TerminalEvent> eventsFrom(const QJsonArray& a)
{
    QList<TerminalEvent> events;
    for (const QJsonValue& v : a) {
        const QJsonObject o = v.toObject();
        events.append({QDateTime::fromString(o["at"].toString(), QLatin1String(TimeFormat)),
                       o["kind"].toString(), o["value"].toString()});
    }
    return events;
}

QJsonObject zkJson(const ZkTerminalState& s)
{
    const NameCodec codec;
    QJsonArray users, templates, log;
    // Names are stored as bytes in the terminal's encoding and decoded into readable text here;
    // zkFrom() encodes them again. Passwords go through Latin-1, which maps each byte to one
    // character and back. The card is widened to qint64, because a quint32 above 2147483647 does
    // not fit an int.
    for (const ZkUser& u : s.users)
        users.append(QJsonObject{{"serial", u.serial},
                                 {"id", u.id},
                                 {"name", codec.decode(u.name)},
                                 {"password", QString::fromLatin1(u.password)},
                                 {"privilege", u.privilege},
                                 {"enabled", u.enabled},
                                 {"card", qint64(u.card)}});
    // The map's key is the pair of serial and finger, written as two fields and joined again on
    // loading.
    for (auto it = s.templates.cbegin(); it != s.templates.cend(); ++it)
        templates.append(QJsonObject{{"serial", it.key().first},
                                     {"finger", it.key().second},
                                     {"data", QString::fromLatin1(it.value().toBase64())}});
    for (const ZkAttRecord& r : s.log)
        log.append(QJsonObject{
            {"user", r.userId}, {"verify", r.verifyType}, {"state", r.state}, {"time", timeText(r.time)}});
    QJsonObject options;
    for (auto it = s.options.cbegin(); it != s.options.cend(); ++it)
        options.insert(QString::fromLatin1(it.key()), QString::fromLatin1(it.value()));
    const QJsonObject capacity{
        {"users", s.userCapacity}, {"fingerprints", s.fingerprintCapacity}, {"passages", s.passageCapacity}};
    return {{"kind", "zk"},
            {"commKey", qint64(s.commKey)},
            {"version", QString::fromLatin1(s.version)},
            {"options", options},
            {"capacity", capacity},
            {"clockOffset", s.clockOffsetSeconds},
            {"users", users},
            {"templates", templates},
            {"log", log},
            {"events", eventsJson(s.events)}};
}

// Fills a terminal that already holds its defaults. A capacity missing from the file keeps the
// value in s, while a missing commKey or clockOffset becomes 0.
void zkFrom(const QJsonObject& o, ZkTerminalState& s)
{
    const NameCodec codec;
    s.commKey = quint32(o["commKey"].toInteger());
    s.version = o["version"].toString().toLatin1();
    const QJsonObject options = o["options"].toObject();
    for (auto it = options.begin(); it != options.end(); ++it)
        s.options.insert(it.key().toLatin1(), it.value().toString().toLatin1());
    const QJsonObject capacity = o["capacity"].toObject();
    s.userCapacity = capacity["users"].toInt(s.userCapacity);
    s.fingerprintCapacity = capacity["fingerprints"].toInt(s.fingerprintCapacity);
    s.passageCapacity = capacity["passages"].toInt(s.passageCapacity);
    s.clockOffsetSeconds = o["clockOffset"].toInteger();
    for (const QJsonValue& v : o["users"].toArray()) {
        const QJsonObject u = v.toObject();
        // The file can be edited by hand, so lengths are limited here: an id of "123456789" is cut
        // to "12345678", and a password to 8 bytes. A user without an "enabled" key counts as
        // enabled.
        s.writeUser({u["serial"].toInt(), u["id"].toString().left(8), codec.encode(u["name"].toString(), 23),
                     u["password"].toString().toLatin1().left(8), u["privilege"].toInt(),
                     u["enabled"].toBool(true), quint32(u["card"].toInteger())});
    }
    for (const QJsonValue& v : o["templates"].toArray()) {
        const QJsonObject t = v.toObject();
        s.templates.insert({t["serial"].toInt(), t["finger"].toInt()},
                           QByteArray::fromBase64(t["data"].toString().toLatin1()));
    }
    for (const QJsonValue& v : o["log"].toArray()) {
        const QJsonObject r = v.toObject();
        // The last member of the record is not in the file and is set to 0.
        s.log.append(
            {r["user"].toString(), r["verify"].toInt(1), timeFrom(r["time"]), r["state"].toInt(), 0});
    }
    s.events = eventsFrom(o["events"].toArray());
}

QJsonObject sbJson(const SbTerminalState& s)
{
    QJsonArray enrollments, log;
    QJsonObject names;
    // One privilege is written for both the id and the content; sbFrom() puts it into both again.
    // A change that lets the two differ needs a second key here.
    for (const auto& e : s.enrollments)
        enrollments.append(QJsonObject{{"user", e.id.user},
                                       {"enrollMachine", e.id.enrollMachine},
                                       {"backup", e.id.backupNumber},
                                       {"privilege", e.id.privilege},
                                       {"enabled", e.id.enabled},
                                       {"password", e.content.password},
                                       {"data", QString::fromLatin1(e.content.data.toBase64())}});
    // JSON keys are strings, so user 7 is stored under "7" and turned back into a number on
    // loading.
    for (auto it = s.names.cbegin(); it != s.names.cend(); ++it)
        names.insert(QString::number(it.key()), it.value());
    for (const SbLogRecord& r : s.log)
        log.append(QJsonObject{
            {"number", r.number}, {"user", r.user}, {"verify", r.verifyMethod}, {"time", timeText(r.time)}});
    return {{"kind", "smackbio"},
            {"machine", s.machine},
            {"logId", s.logId},
            {"nextNumber", s.nextNumber},
            {"enrollments", enrollments},
            {"names", names},
            {"log", log},
            {"events", eventsJson(s.events)}};
}

void sbFrom(const QJsonObject& o, SbTerminalState& s)
{
    // Must be read before the log below, whose records take their machine numbers from it.
    s.machine = o["machine"].toInt(1);
    // Keeps the counters in range whatever the file says: a logId of -3 becomes 0, and a
    // nextNumber of 0 becomes 1.
    s.logId = qMax(0, o["logId"].toInt());
    s.nextNumber = qMax(1, o["nextNumber"].toInt(1));
    for (const QJsonValue& v : o["enrollments"].toArray()) {
        const QJsonObject e = v.toObject();
        // Appended directly, in the order of the file; entries that repeat an id are not merged.
        s.enrollments.append(
            {{e["user"].toInt(), e["enrollMachine"].toInt(), e["backup"].toInt(), e["privilege"].toInt(),
              e["enabled"].toInt(1)},
             {e["privilege"].toInt(), QByteArray::fromBase64(e["data"].toString().toLatin1()),
              e["password"].toInt()}});
    }
    const QJsonObject names = o["names"].toObject();
    for (auto it = names.begin(); it != names.end(); ++it)
        s.names.insert(it.key().toInt(), it.value().toString());
    for (const QJsonValue& v : o["log"].toArray()) {
        const QJsonObject r = v.toObject();
        s.log.append({s.machine, r["user"].toInt(), s.machine, r["verify"].toInt(1), timeFrom(r["time"]),
                      qMax(0, r["number"].toInt())});
    }
    s.events = eventsFrom(o["events"].toArray());
}

} // namespace

// A file that does not exist is a success and leaves the park as it is, so a first run needs no
// prepared file. Both errors are found before the first terminal is added, so a failed load does
// not leave the park half filled.
bool loadState(TerminalPark& park, const QString& path, QString* error)
{
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxStateFile) {
        if (error)
            *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!doc.isObject()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, parseError.errorString());
        return false;
    }
    for (const QJsonValue& v : doc.object()["terminals"].toArray()) {
        const QJsonObject o = v.toObject();
        // Any kind other than "zk", a missing one included, is read as SMACKBIO. The kind also
        // picks the default port, 4370 or 5005.
        const bool zk = o["kind"].toString() == QLatin1String("zk");
        TerminalPark::Terminal& t = park.add(zk ? TerminalPark::Kind::Zk : TerminalPark::Kind::Sb,
                                             o["address"].toString(), o["port"].toInt(zk ? 4370 : 5005));
        park.with(t.address, t.port, [&](TerminalPark::Terminal* stored) {
            if (zk)
                zkFrom(o, stored->zk);
            else
                sbFrom(o, stored->sb);
        });
    }
    return true;
}

// The walk over the park only builds the JSON; the slower writing to disk starts after it has
// ended.
bool saveState(TerminalPark& park, const QString& path, QString* error)
{
    QJsonArray terminals;
    park.forEach([&](TerminalPark::Terminal& t) {
        QJsonObject o = t.kind == TerminalPark::Kind::Zk ? zkJson(t.zk) : sbJson(t.sb);
        o.insert("address", t.address);
        o.insert("port", t.port);
        terminals.append(o);
    });
    // QSaveFile writes to a temporary file and puts it in place of the old one in commit(), so an
    // interrupted or failed save leaves the previous state file whole. An earlier write error also
    // shows up as a failed commit(), which is why write() is not checked.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    file.write(QJsonDocument(QJsonObject{{"terminals", terminals}}).toJson());
    if (!file.commit()) {
        if (error)
            *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

} // namespace yt::emulator
