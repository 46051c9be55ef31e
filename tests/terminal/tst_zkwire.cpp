// The ZK packets the driver builds, checked against the byte examples of the public
// protocol write-up, and the record layouts the driver and the emulator share.
#include "platform/terminal/namecodec.h"
#include "platform/terminal/zkwire.h"

#include <QTest>

using namespace yt::terminal;
using namespace yt::terminal::zk;

// The slots call the packet functions directly on byte arrays and open no socket, so a failure
// here points at the encoding and not at the connection.
class TestZkWire : public QObject
{
    Q_OBJECT
private slots:
    void checksumOfPublishedPayloads_data();
    void checksumOfPublishedPayloads();
    void connectPacketIsFramedForTcp();
    void decodeRejectsDamage_data();
    void decodeRejectsDamage();
    void readTableRequestsAreThePublishedOnes();
    void timeEncoding_data();
    void timeEncoding();
    void userRecordLayout();
    void attRecordLayout();
    void commKeyIsDeterministicAndDependsOnSession();
    void namesInCodePage1254_data();
    void namesInCodePage1254();
};

void TestZkWire::checksumOfPublishedPayloads_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("expected");
    // Payloads of the write-up with their checksum bytes; the checksum field is zeroed first.
    QTest::newRow("options read") << QByteArray::fromHex("0b005a17f38d03005a4b4661636556657273696f6e00")
                                  << 0x175a;
    // Nine bytes leave the last one without a partner. The little-endian words 07d0, 0000, 8df3
    // and 000a plus the single 09 add up to 0x95d6, and the complement of that is 0x6a29.
    QTest::newRow("ack with data, odd length") << QByteArray::fromHex("d007296af38d0a0009") << 0x6a29;
}

void TestZkWire::checksumOfPublishedPayloads()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, expected);
    QByteArray zeroed = payload;
    // The checksum covers its own field, so those two bytes must be zero while summing. This works
    // on a copy because the untouched payload is compared below.
    zeroed[2] = zeroed[3] = 0;
    QCOMPARE(int(checksum(zeroed)), expected);
    // The driver's own encoding of the same packet reproduces the published bytes.
    const Packet p{readU16(payload, 0), readU16(payload, 4), readU16(payload, 6), payload.mid(8)};
    // The packet is built from offsets 0, 4, 6 and 8 and leaves out the checksum at 2, so
    // encodePayload has to work it out again to match.
    QCOMPARE(encodePayload(p), payload);
    QCOMPARE(decodePayload(payload).value(), p);
}

void TestZkWire::connectPacketIsFramedForTcp()
{
    const QByteArray frame = encodeTcp(Packet{cmd::Connect, 0, 0, {}});
    // 50 50 82 7d, payload size 8 (little endian) and two zero bytes, then the payload:
    // command 03e8, checksum, session 0, reply number 0.
    QCOMPARE(frame.left(8), QByteArray::fromHex("5050827d08000000"));
    QCOMPARE(frame.mid(8, 2), QByteArray::fromHex("e803"));
    QCOMPARE(frame.mid(12), QByteArray::fromHex("00000000"));
    // Offset 10 is the 8-byte prefix plus 2. The checksum covers the payload only, never the
    // prefix.
    QCOMPARE(readU16(frame, 10), checksum(QByteArray::fromHex("e803000000000000")));
    QCOMPARE(tcpPayloadLength(frame).value(), 8u);
    // One wrong byte at the start of the prefix must yield no length at all, otherwise a stray
    // stream would be read as a packet.
    QVERIFY(!tcpPayloadLength(QByteArray::fromHex("4750827d08000000")));
}

void TestZkWire::decodeRejectsDamage_data()
{
    QTest::addColumn<QByteArray>("payload");
    const QByteArray good = QByteArray::fromHex("d007296af38d0a0009");
    QByteArray flipped = good;
    // The data byte goes from 09 to 08 while the stored checksum stays, so the two no longer
    // agree.
    flipped[8] = 0x08;
    QTest::newRow("flipped data byte") << flipped;
    // Seven bytes are one short of the header. This and the empty payload must be refused before
    // any field is read.
    QTest::newRow("shorter than a header") << good.left(7);
    QTest::newRow("empty") << QByteArray();
}

void TestZkWire::decodeRejectsDamage()
{
    QFETCH(QByteArray, payload);
    QVERIFY(!decodePayload(payload));
}

// The requests are 11 bytes long and differ in two places only: offset 1 holds 0d, 09 or 07, and
// offset 3 holds 00, 05 or 02.
void TestZkWire::readTableRequestsAreThePublishedOnes()
{
    QCOMPARE(requestAttLog().toHex(), QByteArray("010d000000000000000000"));
    QCOMPARE(requestUsers().toHex(), QByteArray("0109000500000000000000"));
    QCOMPARE(requestTemplates().toHex(), QByteArray("0107000200000000000000"));
}

void TestZkWire::timeEncoding_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("second");
    QTest::newRow("first second of 2000") << 2000 << 1 << 1 << 0 << 0 << 0;
    QTest::newRow("lunch") << 2026 << 12 << 21 << 12 << 30 << 5;
    QTest::newRow("end of a leap day") << 2024 << 2 << 29 << 23 << 59 << 59;
    // Each month takes 31 day slots in this encoding, so 31 February has a number of its own and
    // must come back unchanged, not shifted into March.
    QTest::newRow("a day that does not exist") << 2025 << 2 << 31 << 8 << 0 << 0;
}

void TestZkWire::timeEncoding()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, second);
    const TerminalTime t{year, month, day, hour, minute, second};
    // Years count as 12 months of 31 days. For the "lunch" row, 26 * 372 + 11 * 31 + 20 gives
    // 10,033 days, and with 45,005 seconds of the day the value is 866,896,205. Only the year
    // within the century is kept, so decoding has to assume the 2000s.
    const quint32 expected = quint32((((year % 100) * 12 * 31 + (month - 1) * 31 + day - 1) * 86400) +
                                     (hour * 60 + minute) * 60 + second);
    QCOMPARE(encodeTime(t), expected);
    QCOMPARE(decodeTime(expected), t);
}

void TestZkWire::userRecordLayout()
{
    const ZkUser u{0x0102, QStringLiteral("12345"), "ALI VELI", "4321", 2, false, 0x0a0b0c0d};
    const QByteArray r = encodeUser(u);
    QCOMPARE(r.size(), UserRecordSize);
    QCOMPARE(readU16(r, 0), quint16(0x0102));
    // Privilege 2 is stored as the bits 011 above the lowest bit, which is set for a disabled
    // user; together that makes 7.
    QCOMPARE(quint8(r[2]), quint8((0b011 << 1) | 1)); // administrator, disabled
    // The length is passed explicitly because the expected bytes contain zeros, which would
    // otherwise end the literal early.
    QCOMPARE(r.mid(3, 8), QByteArray("4321\0\0\0\0", 8));
    QCOMPARE(r.mid(11, 9), QByteArray("ALI VELI\0", 9));
    QCOMPARE(readU32(r, 35), 0x0a0b0c0du);
    QCOMPARE(quint8(r[39]), quint8(1));
    QCOMPARE(r.mid(48, 6), QByteArray("12345\0", 6));
    QCOMPARE(r.mid(57), QByteArray(15, '\0'));
    QCOMPARE(decodeUser(r).value(), u);
    // The record is 72 bytes long, and one byte less must be refused.
    QVERIFY(!decodeUser(r.left(71)));
}

void TestZkWire::attRecordLayout()
{
    const ZkAttRecord a{QStringLiteral("77"), 4, {2026, 12, 21, 7, 45, 3}, 1, 0};
    // The 9 is a running number that goes to offset 0. It is no part of the record itself, so
    // decoding gives back a without it.
    const QByteArray r = encodeAttRecord(a, 9);
    QCOMPARE(r.size(), AttRecordSize);
    QCOMPARE(readU16(r, 0), quint16(9));
    QCOMPARE(r.mid(2, 3), QByteArray("77\0", 3));
    QCOMPARE(quint8(r[26]), quint8(4));
    QCOMPARE(readU32(r, 27), encodeTime(a.time));
    QCOMPARE(quint8(r[31]), quint8(1));
    QCOMPARE(r.mid(32).toHex(), QByteArray("00000000ff000000"));
    QCOMPARE(decodeAttRecord(r).value(), a);
}

void TestZkWire::commKeyIsDeterministicAndDependsOnSession()
{
    // Values of the public reference routine (bit-reversed key plus session, "ZKSO",
    // halves swapped, tick byte).
    QCOMPARE(commKey(0, 0, 50).toHex(), QByteArray("617d3279"));
    QCOMPARE(commKey(123456, 0x1a2b, 50).toHex(), QByteArray("267f32e3"));
    QCOMPARE(commKey(123456, 0x1a2b), commKey(123456, 0x1a2b));
    // One comparison changes only the session, the other only the key, so neither can be ignored
    // unnoticed.
    QVERIFY(commKey(123456, 0x1a2b) != commKey(123456, 0x1b2b));
    QVERIFY(commKey(123456, 0x1a2b) != commKey(123457, 0x1a2b));
}

void TestZkWire::namesInCodePage1254_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("Turkish letters") << QStringLiteral("ŞÜKRÜ IŞIK ĞİÇÖ") << 23
                                     << QByteArray::fromHex("de dc 4b 52 dc 20 49 de 49 4b 20 d0 dd c7 d6")
                                     << QStringLiteral("ŞÜKRÜ IŞIK ĞİÇÖ");
    // These letters sit where Latin-1 has others, so a codec that fell back to Latin-1 would be
    // caught.
    QTest::newRow("lower case") << QStringLiteral("ığş") << 23 << QByteArray::fromHex("fdf0fe")
                                << QStringLiteral("ığş");
    // Each letter without a place becomes one question mark. The loss is final, so reading back
    // gives the question marks too.
    QTest::newRow("letters the code page lacks")
        << QStringLiteral("Ωmega 李") << 23 << QByteArray("?mega ?") << QStringLiteral("?mega ?");
    QTest::newRow("cut to the field")
        << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ") << 23 << QByteArray("ABCDEFGHIJKLMNOPQRSTUVW")
        << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVW");
}

void TestZkWire::namesInCodePage1254()
{
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, readBack);
    const NameCodec codec;
    // The width is an upper bound and not a size to fill: three letters in a field of 23 give
    // three bytes, without padding.
    QCOMPARE(codec.encode(name, width), bytes);
    QCOMPARE(codec.decode(bytes), readBack);
}

QTEST_GUILESS_MAIN(TestZkWire)
#include "tst_zkwire.moc"
