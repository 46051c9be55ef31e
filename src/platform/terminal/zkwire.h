#pragma once

#include "platform/terminal/terminalrecords.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The ZK terminals' binary protocol: packets, checksum, session key, and the layouts of
// the records they exchange. Shared by the driver and the emulator.
namespace yt::terminal::zk
{

namespace cmd
{
enum : quint16 {
    Connect = 1000,
    Exit = 1001,
    EnableDevice = 1002,
    DisableDevice = 1003,
    RefreshData = 1013,
    GetVersion = 1100,
    Auth = 1102,
    PrepareData = 1500,
    Data = 1501,
    FreeData = 1502,
    DataWrrq = 1503,
    DataRdy = 1504,
    UserWrq = 8,
    UserTempRrq = 9,
    OptionsRrq = 11,
    OptionsWrq = 12,
    ClearData = 14,
    ClearAttLog = 15,
    DeleteUser = 18,
    Unlock = 31,
    GetFreeSizes = 50,
    StartVerify = 60,
    TmpWrite = 87,
    ChecksumBuffer = 119,
    DelFpTmp = 134,
    GetTime = 201,
    SetTime = 202,
    RegEvent = 500,
    AckOk = 2000,
    AckError = 2001,
    AckData = 2002,
    AckUnauth = 2005,
};
}

// Real-time events: the event code a CMD_REG_EVENT packet carries in its session field,
// and the bit that asks for it in the mask of a CMD_REG_EVENT request.
namespace event
{
enum : quint16 {
    AttLog = 1,
    Finger = 2,
    Verify = 128,
};
}

constexpr quint16 TcpMagic1 = 0x5050;
constexpr quint16 TcpMagic2 = 0x7d82;
constexpr int HeaderSize = 8;    // command, checksum, session, reply number
constexpr int TcpPrefixSize = 8; // magic (4) and payload length (4)
constexpr int UserRecordSize = 72;
constexpr int AttRecordSize = 40;
constexpr int UserIdWidth = 9; // 8 characters and the terminating zero
constexpr int NameWidth = 24;
constexpr int PasswordWidth = 8;
constexpr int DeviceStatusSize = 92;
constexpr int RealtimeAttLogSize = 32;
constexpr int RealtimeVerifySize = 7;
constexpr quint32 UnknownUserSerial = 0xffffffff;
// Largest payload the driver accepts in one packet and in one whole transfer.
constexpr qsizetype MaxPacketPayload = 1 << 20;
constexpr qsizetype MaxTransfer = 64 << 20;

// Data of CMD_DATA_WRRQ that asks for a whole table.
QByteArray requestAttLog();
QByteArray requestUsers();
QByteArray requestTemplates();

struct Packet {
    quint16 command = 0;
    quint16 session = 0;
    quint16 reply = 0;
    QByteArray data;
    bool operator==(const Packet&) const = default;
};

quint16 checksum(QByteArrayView payloadWithoutChecksum);
// Header and data, with the checksum filled in.
QByteArray encodePayload(const Packet& p);
// nullopt when shorter than a header or the checksum does not match.
std::optional<Packet> decodePayload(QByteArrayView payload);
// The TCP form: magic, length, payload.
QByteArray encodeTcp(const Packet& p);
// Payload length from an 8-byte TCP prefix; nullopt when the magic is wrong.
std::optional<quint32> tcpPayloadLength(QByteArrayView prefix);

// Answer to CMD_ACK_UNAUTH for a communication key.
QByteArray commKey(quint32 key, quint16 session, quint8 ticks = 50);

quint32 encodeTime(const TerminalTime& t);
TerminalTime decodeTime(quint32 value);

QByteArray encodeUser(const ZkUser& u);
std::optional<ZkUser> decodeUser(QByteArrayView record);
QByteArray encodeAttRecord(const ZkAttRecord& r, int serial);
std::optional<ZkAttRecord> decodeAttRecord(QByteArrayView record);

// Counts and capacities of a terminal's tables, as CMD_GET_FREE_SIZES reports them.
struct DeviceStatus {
    quint32 users = 0, fingerprints = 0, passages = 0, operations = 0, administrators = 0, passwords = 0;
    quint32 fingerprintCapacity = 0, userCapacity = 0, passageCapacity = 0;
    quint32 faces = 0, faceCapacity = 0;
};
// The 92-byte reply; the remaining capacities are computed from the counts.
QByteArray encodeDeviceStatus(const DeviceStatus& s);

// Data of the real-time events: a stored passage (user id, verify type, state and the time
// as six bytes) and a verification (the user's serial, UnknownUserSerial for a stranger).
QByteArray encodeRealtimeAttLog(const ZkAttRecord& r);
QByteArray encodeRealtimeVerify(quint32 userSerial);

// A table as CMD_DATA carries it: 4-byte total size, then the entries.
QByteArray tableWithSize(const QByteArray& entries);
// The entries of a table; nullopt when its size field does not match.
std::optional<QByteArray> tableEntries(QByteArrayView table);

quint16 readU16(QByteArrayView b, qsizetype at);
quint32 readU32(QByteArrayView b, qsizetype at);
void appendU16(QByteArray& b, quint16 v);
void appendU32(QByteArray& b, quint32 v);
// A zero-padded text field of a fixed width (the last byte always zero).
QByteArray fixedText(const QByteArray& text, int width);
QByteArray textUntilZero(QByteArrayView field);

} // namespace yt::terminal::zk
