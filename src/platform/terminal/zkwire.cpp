#include "platform/terminal/zkwire.h"

#include <QDate>
#include <QTime>

namespace yt::terminal
{

TerminalTime TerminalTime::fromDateTime(const QDateTime& t)
{
    // Milliseconds and the time zone are dropped here; toDateTime builds a local time from the
    // remaining fields.
    const QDate d = t.date();
    const QTime c = t.time();
    return {d.year(), d.month(), d.day(), c.hour(), c.minute(), c.second()};
}

QDateTime TerminalTime::toDateTime() const
{
    const QDate d(year, month, day);
    const QTime c(hour, minute, second);
    // decodeTime can produce a day such as 31 February, because it counts 31 days in every month.
    // Such a value comes back as an invalid QDateTime.
    if (!d.isValid() || !c.isValid())
        return {};
    return QDateTime(d, c);
}

void TerminalTime::assignTo(int& y, int& mo, int& d, int& h, int& mi) const
{
    y = year;
    mo = month;
    d = day;
    h = hour;
    mi = minute;
}

void TerminalTime::assignTo(int& y, int& mo, int& d, int& h, int& mi, int& s) const
{
    assignTo(y, mo, d, h, mi);
    s = second;
}

} // namespace yt::terminal

namespace yt::terminal::zk
{

QByteArray requestAttLog()
{
    return QByteArray::fromHex("010d000000000000000000");
}

QByteArray requestUsers()
{
    return QByteArray::fromHex("0109000500000000000000");
}

QByteArray requestTemplates()
{
    return QByteArray::fromHex("0107000200000000000000");
}

quint16 readU16(QByteArrayView b, qsizetype at)
{
    // The caller must make sure that at + 1 is inside the view. The quint8 casts matter where char
    // is signed: 0xE8 would otherwise become negative and its sign bits would spoil the high byte.
    return quint16(quint8(b[at]) | (quint8(b[at + 1]) << 8));
}

quint32 readU32(QByteArrayView b, qsizetype at)
{
    return quint32(readU16(b, at)) | (quint32(readU16(b, at + 2)) << 16);
}

void appendU16(QByteArray& b, quint16 v)
{
    b.append(char(v & 0xff));
    b.append(char(v >> 8));
}

void appendU32(QByteArray& b, quint32 v)
{
    appendU16(b, quint16(v & 0xffff));
    appendU16(b, quint16(v >> 16));
}

QByteArray fixedText(const QByteArray& text, int width)
{
    // Cutting to width - 1 leaves room for at least one zero: with width 9, "123456789" is stored
    // as "12345678" and a zero.
    QByteArray f = text.left(width - 1);
    f.append(QByteArray(width - f.size(), '\0'));
    return f;
}

QByteArray textUntilZero(QByteArrayView field)
{
    const qsizetype end = field.indexOf('\0');
    // A field filled to its last byte has no zero, so the whole width is taken; full 8-byte
    // passwords depend on this.
    return (end < 0 ? field : field.first(end)).toByteArray();
}

quint16 checksum(QByteArrayView payload)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i + 1 < payload.size(); i += 2)
        sum += readU16(payload, i);
    // An odd last byte counts as the low half of a word whose high half is zero.
    if (payload.size() % 2)
        sum += quint8(payload.back());
    // Carries above 16 bits are added back in until none is left, then the sum is inverted. A
    // Connect packet with session 0, reply 0 and no data sums to 0x03E8, so its checksum is
    // 0xFC17.
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    return quint16(~sum & 0xffff);
}

QByteArray encodePayload(const Packet& p)
{
    QByteArray b;
    b.reserve(HeaderSize + p.data.size());
    appendU16(b, p.command);
    // Holds the place of the checksum, which must be zero while the sum is taken and can be filled
    // in only once the data is appended.
    appendU16(b, 0);
    appendU16(b, p.session);
    appendU16(b, p.reply);
    b.append(p.data);
    const quint16 sum = checksum(b);
    b[2] = char(sum & 0xff);
    b[3] = char(sum >> 8);
    return b;
}

std::optional<Packet> decodePayload(QByteArrayView payload)
{
    if (payload.size() < HeaderSize)
        return std::nullopt;
    QByteArray copy = payload.toByteArray();
    const quint16 stated = readU16(copy, 2);
    // The sender summed the packet with this field at zero, so it is cleared in a copy before the
    // sum is repeated.
    copy[2] = 0;
    copy[3] = 0;
    if (checksum(copy) != stated)
        return std::nullopt;
    return Packet{readU16(copy, 0), readU16(copy, 4), readU16(copy, 6), copy.mid(HeaderSize)};
}

QByteArray encodeTcp(const Packet& p)
{
    const QByteArray payload = encodePayload(p);
    QByteArray b;
    b.reserve(TcpPrefixSize + payload.size());
    appendU16(b, TcpMagic1);
    appendU16(b, TcpMagic2);
    // The length covers header and data but not the prefix: a packet without data states 8 and
    // takes 16 bytes in all.
    appendU32(b, quint32(payload.size()));
    b.append(payload);
    return b;
}

std::optional<quint32> tcpPayloadLength(QByteArrayView prefix)
{
    // The size test comes first so that the reads stay inside the prefix. The length is returned
    // as read, so limiting it is up to the caller.
    if (prefix.size() < TcpPrefixSize || readU16(prefix, 0) != TcpMagic1 || readU16(prefix, 2) != TcpMagic2)
        return std::nullopt;
    return readU32(prefix, 4);
}

QByteArray commKey(quint32 key, quint16 session, quint8 ticks)
{
    // Bits of the key in reverse order, plus the session; scrambled with "ZKSO", the two
    // halves swapped, then mixed with the tick count.
    quint32 k = 0;
    for (int i = 0; i < 32; ++i)
        k = (k << 1) | ((key >> i) & 1u);
    k += session;
    quint8 b[4] = {quint8(k), quint8(k >> 8), quint8(k >> 16), quint8(k >> 24)};
    b[0] ^= 'Z';
    b[1] ^= 'K';
    b[2] ^= 'S';
    b[3] ^= 'O';
    const quint8 s[4] = {b[2], b[3], b[0], b[1]};
    QByteArray out(4, '\0');
    out[0] = char(s[0] ^ ticks);
    out[1] = char(s[1] ^ ticks);
    // The tick count goes out unmixed and takes the place of s[2]. With key 0, session 0 and ticks
    // 50 the result is 61 7D 32 79 in hex.
    out[2] = char(ticks);
    out[3] = char(s[3] ^ ticks);
    return out;
}

quint32 encodeTime(const TerminalTime& t)
{
    // Every month counts as 31 days and every year as 372, which keeps the value reversible
    // without a calendar. For 2024-03-15 10:30:00 the day number is 24 * 372 + 2 * 31 + 14 = 9004,
    // and the result is 777983400.
    return quint32((((t.year % 100) * 12 * 31 + (t.month - 1) * 31 + t.day - 1) * 86400) +
                   (t.hour * 60 + t.minute) * 60 + t.second);
}

TerminalTime decodeTime(quint32 v)
{
    TerminalTime t;
    t.second = int(v % 60);
    v /= 60;
    t.minute = int(v % 60);
    v /= 60;
    t.hour = int(v % 24);
    v /= 24;
    // Undoes encodeTime from the smallest unit up: day number 9004 leaves 14, so day 15; the
    // quotient 290 leaves 2, so March; the last quotient, 24, gives 2024.
    t.day = int(v % 31) + 1;
    v /= 31;
    t.month = int(v % 12) + 1;
    v /= 12;
    t.year = int(v) + 2000;
    return t;
}

namespace
{
// Privilege levels as the controls count them, and the bits P2 P1 P0 a user record holds.
constexpr quint8 PrivilegeBits[4] = {0b000, 0b001, 0b011, 0b111};

int privilegeFromBits(quint8 bits)
{
    // The highest level is tried first because each pattern contains the bits of those below it.
    // Bits 101 lack the middle bit and give level 1; 010 matches no level and gives 0.
    for (int level = 3; level >= 0; --level)
        if ((bits & PrivilegeBits[level]) == PrivilegeBits[level] && PrivilegeBits[level] != 0)
            return level;
    return 0;
}
} // namespace

// User record, 72 bytes: serial (2), permission (1: privilege << 1 | disabled), password (8),
// name (24), card (4), fixed 01 and eight zeros (9), user id (9), zeros (15).
QByteArray encodeUser(const ZkUser& u)
{
    QByteArray b;
    b.reserve(UserRecordSize);
    appendU16(b, quint16(u.serial));
    // The clamp keeps the index inside the four-entry table. A disabled user of privilege 3 gets
    // 0b111 << 1 | 1 = 15.
    b.append(char((PrivilegeBits[qBound(0, u.privilege, 3)] << 1) | (u.enabled ? 0 : 1)));
    // Unlike name and id, the password may use its full width with no closing zero.
    b.append(u.password.left(PasswordWidth).leftJustified(PasswordWidth, '\0'));
    b.append(fixedText(u.name, NameWidth));
    appendU32(b, u.card);
    b.append('\1');
    b.append(QByteArray(8, '\0'));
    b.append(fixedText(u.id.toLatin1(), UserIdWidth));
    b.append(QByteArray(15, '\0'));
    return b;
}

std::optional<ZkUser> decodeUser(QByteArrayView r)
{
    if (r.size() != UserRecordSize)
        return std::nullopt;
    ZkUser u;
    u.serial = readU16(r, 0);
    const quint8 permission = quint8(r[2]);
    u.privilege = privilegeFromBits((permission >> 1) & 0x7);
    u.enabled = (permission & 1) == 0;
    // These offsets must follow the append order in encodeUser: password at 3, name at 11, card at
    // 35, and the id at 48 after the nine fixed bytes.
    u.password = textUntilZero(r.sliced(3, PasswordWidth));
    u.name = textUntilZero(r.sliced(11, NameWidth));
    u.card = readU32(r, 35);
    u.id = QString::fromLatin1(textUntilZero(r.sliced(48, UserIdWidth)));
    return u;
}

// Passage record, 40 bytes: serial (2), user id (9), zeros (15), verify type (1), time (4),
// state (1), then 00 00 00 00 FF 00 00 00 (the work code is not carried).
QByteArray encodeAttRecord(const ZkAttRecord& r, int serial)
{
    QByteArray b;
    b.reserve(AttRecordSize);
    appendU16(b, quint16(serial));
    b.append(fixedText(r.userId.toLatin1(), UserIdWidth));
    b.append(QByteArray(15, '\0'));
    b.append(char(r.verifyType));
    appendU32(b, encodeTime(r.time));
    b.append(char(r.state));
    b.append(QByteArray::fromHex("00000000ff000000"));
    return b;
}

std::optional<ZkAttRecord> decodeAttRecord(QByteArrayView b)
{
    if (b.size() != AttRecordSize)
        return std::nullopt;
    ZkAttRecord r;
    // Reading starts at 2 because the serial is not kept; ZkAttRecord is filled with the user id
    // alone as its link to a person.
    r.userId = QString::fromLatin1(textUntilZero(b.sliced(2, UserIdWidth)));
    r.verifyType = quint8(b[26]);
    r.time = decodeTime(readU32(b, 27));
    r.state = quint8(b[31]);
    return r;
}

QByteArray encodeDeviceStatus(const DeviceStatus& s)
{
    // Every field is a 32-bit word at a fixed offset; the words between them are reserved.
    QByteArray b(DeviceStatusSize, '\0');
    const auto put = [&b](int offset, quint32 v) {
        for (int i = 0; i < 4; ++i)
            b[offset + i] = char((v >> (8 * i)) & 0xff);
    };
    const auto remaining = [](quint32 capacity, quint32 used) {
        return capacity > used ? capacity - used : 0u;
    };
    put(16, s.users);
    put(24, s.fingerprints);
    put(32, s.passages);
    put(40, s.operations);
    put(48, s.administrators);
    put(52, s.passwords);
    put(56, s.fingerprintCapacity);
    put(60, s.userCapacity);
    put(64, s.passageCapacity);
    put(68, remaining(s.fingerprintCapacity, s.fingerprints));
    put(72, remaining(s.userCapacity, s.users));
    put(76, remaining(s.passageCapacity, s.passages));
    put(80, s.faces);
    put(88, s.faceCapacity);
    return b;
}

// User id (9), zeros (15), verify type (1), state (1), then year - 2000, month, day, hour,
// minute and second, one byte each.
QByteArray encodeRealtimeAttLog(const ZkAttRecord& r)
{
    QByteArray b = fixedText(r.userId.toLatin1(), UserIdWidth);
    b.append(QByteArray(15, '\0'));
    b.append(char(r.verifyType));
    b.append(char(r.state));
    for (const int field :
         {r.time.year - 2000, r.time.month, r.time.day, r.time.hour, r.time.minute, r.time.second})
        b.append(char(quint8(field)));
    return b;
}

// The user's serial (4), then the fixed value 1 in three bytes.
QByteArray encodeRealtimeVerify(quint32 userSerial)
{
    QByteArray b;
    appendU32(b, userSerial);
    b.append(QByteArray::fromHex("010000"));
    return b;
}

QByteArray tableWithSize(const QByteArray& entries)
{
    QByteArray b;
    appendU32(b, quint32(entries.size()));
    b.append(entries);
    return b;
}

std::optional<QByteArray> tableEntries(QByteArrayView table)
{
    // No bytes at all means an empty table, while one to three bytes cannot hold the size field
    // and are refused.
    if (table.size() < 4)
        return table.isEmpty() ? std::optional<QByteArray>(QByteArray()) : std::nullopt;
    const quint32 size = readU32(table, 0);
    // Only a size larger than the bytes present is refused; if 80 is stated and 100 follow, the
    // last 20 are dropped.
    if (qsizetype(size) > table.size() - 4)
        return std::nullopt;
    return table.sliced(4, size).toByteArray();
}

} // namespace yt::terminal::zk
