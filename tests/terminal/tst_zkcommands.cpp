// The commands a ZK terminal answers beyond those the controls use, and the packets of its
// answers, byte by byte as the public protocol write-up lays them out: the device status,
// the options, the firmware version, the clock, real-time events, the single template
// read; and a disabled terminal, which takes no passage.
#include "emulator.h"
#include "terminalbackend.h"
#include "zkrawclient.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace yt::terminal;
namespace zkw = yt::terminal::zk;

namespace
{
// The expected serial number and MAC address further down are derived from ZkA's address, so
// changing it means changing them too.
const TerminalAddress ZkA{QStringLiteral("127.0.34.2"), 4370};
const TerminalAddress ZkB{QStringLiteral("127.0.34.3"), 4370};

QByteArray u32(quint32 v)
{
    QByteArray b;
    zkw::appendU32(b, v);
    return b;
}

QByteArray presentAt(yt::emulator::Emulator& e, const TerminalAddress& t, const QByteArray& rest)
{
    return e.control("present " + t.address.toLatin1() + ' ' + rest);
}

// An emulator that plays ZkA and ZkB from a state file of the test's own.
class PlayedFromFile
{
public:
    // ZkA comes from the state file with whatever extra settings the test passes in, while ZkB
    // comes from the configuration and so shows the defaults. Callers check started() before going
    // on.
    explicit PlayedFromFile(const QJsonObject& zkA = {})
    {
        m_path = m_dir.filePath(QStringLiteral("terminals.json"));
        QJsonObject a = zkA;
        // insert() replaces an existing value, so the settings passed in cannot change the kind,
        // address or port the tests connect to.
        a.insert("kind", "zk");
        a.insert("address", ZkA.address);
        a.insert("port", ZkA.port);
        QFile file(m_path);
        if (file.open(QIODevice::WriteOnly))
            file.write(QJsonDocument(QJsonObject{{"terminals", QJsonArray{a}}}).toJson());
        // Closing flushes the file, which must be complete on disk before the emulator reads it on
        // start.
        file.close();
        yt::emulator::EmulatorConfig config;
        config.statePath = m_path;
        config.zk.append({ZkB.address, ZkB.port});
        QString error;
        m_started = emulator.start(config, &error);
        if (!m_started)
            qWarning("emulator: %s", qPrintable(error));
    }
    bool started() const { return m_started; }
    QString path() const { return m_path; }
    // The terminal's object in the state file as it is on disk now.
    QJsonObject stored(const TerminalAddress& t) const
    {
        // Opened afresh on each call, so a test can look before and after a change. A missing file
        // or terminal gives an empty object, whose fields read as empty too.
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        for (const QJsonValue& v : QJsonDocument::fromJson(file.readAll()).object()["terminals"].toArray())
            if (v.toObject()["address"].toString() == t.address)
                return v.toObject();
        return {};
    }

    yt::emulator::Emulator emulator;

private:
    QTemporaryDir m_dir;
    QString m_path;
    bool m_started = false;
};

} // namespace

class TestZkCommands : public QObject
{
    Q_OBJECT
private slots:
    void deviceStatusCountsTheTables();
    void optionsEveryTerminalKnows_data();
    void optionsEveryTerminalKnows();
    void optionReadsLeaveTheStateFileAlone();
    void versionAndOneClockPerTerminal();
    void realtimeEventsOfAPresent_data();
    void realtimeEventsOfAPresent();
    void singleTemplateRead_data();
    void singleTemplateRead();
    void disabledTerminalTakesNoPassage();
    void udpTransferDoesNotFloodASmallBuffer();
};

// Fills the tables with known amounts and checks each field of the status block at its offset.
void TestZkCommands::deviceStatusCountsTheTables()
{
    TerminalBackend b("emulator", {ZkA}, {});
    QVERIFY(b.started());
    b.zk(ZkA, [](ZkTerminalState& s) {
        // The three users differ in what gets counted: two have a password and two have a non-zero
        // fifth field, which gives the 2 and 2 for administrators and passwords. The third is
        // stored with false in its sixth field and is still one of the 3 users.
        s.writeUser({1, QStringLiteral("1"), "A", "", 0, true, 0});
        s.writeUser({2, QStringLiteral("2"), "B", "12", 2, true, 0});
        s.writeUser({3, QStringLiteral("3"), "C", "9", 3, false, 0});
        s.writeTemplate(1, 0, "t");
        s.writeTemplate(2, 1, "u");
        for (int i = 0; i < 5; ++i)
            s.present(QStringLiteral("1"), 1, 0, {2026, 12, 21, 12, 0, i});
        s.userCapacity = 1000;
        s.fingerprintCapacity = 2000;
        s.passageCapacity = 50000;
    });
    ZkRawClient c(ZkA.address, ZkA.port, true);
    QVERIFY(c.connected());
    // The status is asked for while the terminal is disabled, so being disabled must not keep it
    // from answering.
    QCOMPARE(c.request(zkw::cmd::DisableDevice)->command, quint16(zkw::cmd::AckOk));
    const auto status = c.request(zkw::cmd::GetFreeSizes);
    QVERIFY(status);
    QCOMPARE(status->command, quint16(zkw::cmd::AckOk));
    // replyNumber() is already the number for the next request, so the one just answered is one
    // less.
    QCOMPARE(status->reply, quint16(c.replyNumber() - 1));
    // 92 bytes are 23 words of four bytes. The last offset read below is 88, so this check also
    // keeps those reads inside the data.
    QCOMPARE(status->data.size(), 92);
    QCOMPARE(status->data.left(16), QByteArray(16, '\0'));
    // users, fingerprints, passages, operations, administrators, passwords, the three
    // capacities, what remains of them, faces and the face capacity
    const QList<int> offsets = {16, 24, 32, 40, 48, 52, 56, 60, 64, 68, 72, 76, 80, 88};
    QList<quint32> words;
    for (const int offset : offsets)
        words.append(zkw::readU32(status->data, offset));
    // What remains is capacity less use: 2000 - 2 = 1998 fingerprints, 1000 - 3 = 997 users and
    // 50000 - 5 = 49995 passages. The fingerprint figure comes before the user figure, unlike in
    // the counts at the start.
    QCOMPARE(words, QList<quint32>({3, 2, 5, 0, 2, 2, 2000, 1000, 50000, 1998, 997, 49995, 0, 0}));
    QCOMPARE(c.request(zkw::cmd::EnableDevice)->command, quint16(zkw::cmd::AckOk));
}

void TestZkCommands::optionsEveryTerminalKnows_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("answer"); // empty: refused
    // The digits are the address with each part padded to three places: 127, 000, 034, 002.
    QTest::newRow("serial number") << QByteArray("~SerialNumber")
                                   << QByteArray("~SerialNumber=EMU127000034002");
    QTest::newRow("platform") << QByteArray("~Platform") << QByteArray("~Platform=ZMM220_TFT");
    // The last four bytes are the address in hexadecimal: 7f is 127, 00 is 0, 22 is 34 and 02 is
    // 2.
    QTest::newRow("MAC address") << QByteArray("MAC") << QByteArray("MAC=02:00:7f:00:22:02");
    QTest::newRow("algorithm version") << QByteArray("~ZKFPVersion") << QByteArray("~ZKFPVersion=10");
    QTest::newRow("device name from the state file")
        << QByteArray("~DeviceName") << QByteArray("~DeviceName=YEMEKHANE-1");
    QTest::newRow("user id width") << QByteArray("~PIN2Width") << QByteArray("~PIN2Width=8");
    QTest::newRow("card reader") << QByteArray("~RFCardOn") << QByteArray("~RFCardOn=1");
    QTest::newRow("unknown name") << QByteArray("~T9FunOn") << QByteArray();
}

void TestZkCommands::optionsEveryTerminalKnows()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, answer);
    // Every row runs with the device name set in the file, so the other rows also show that a
    // partly filled options object leaves the built-in answers in place.
    PlayedFromFile played(QJsonObject{{"options", QJsonObject{{"~DeviceName", "YEMEKHANE-1"}}}});
    QVERIFY(played.started());
    ZkRawClient c(ZkA.address, ZkA.port, true);
    QVERIFY(c.connected());
    // Names travel with a closing zero byte, and a good answer is name=value closed the same way.
    // Adding the character '\0' appends a real byte, where a zero at the end of a string literal
    // would be lost.
    const auto reply = c.request(zkw::cmd::OptionsRrq, name + '\0');
    QVERIFY(reply);
    if (answer.isEmpty()) {
        QCOMPARE(reply->command, quint16(zkw::cmd::AckError));
    } else {
        QCOMPARE(reply->command, quint16(zkw::cmd::AckOk));
        QCOMPARE(reply->data, answer + '\0');
    }
}

void TestZkCommands::optionReadsLeaveTheStateFileAlone()
{
    PlayedFromFile played;
    QVERIFY(played.started());
    ZkRawClient c(ZkA.address, ZkA.port, true);
    QVERIFY(c.connected());
    // With the file gone, anything that saves the state would create it again, so its absence
    // later proves that nothing was written.
    QVERIFY(QFile::remove(played.path()));
    // The list mixes known names with an unknown one; here any reply will do, since what matters
    // is that a refused read saves nothing either.
    for (const QByteArray name : {"~SerialNumber", "MAC", "~NoSuchOption", "VoiceOn"})
        QVERIFY(c.request(zkw::cmd::OptionsRrq, name + '\0'));
    QVERIFY(c.request(zkw::cmd::GetFreeSizes));
    QVERIFY(c.request(zkw::cmd::GetVersion));
    QVERIFY(c.request(zkw::cmd::GetTime));
    // The terminal's own options cannot be written, and writing what is there changes nothing.
    QCOMPARE(c.request(zkw::cmd::OptionsWrq, "~SerialNumber=X\0")->command, quint16(zkw::cmd::AckError));
    // VoiceOn already reads 1, so the write is acknowledged but leaves nothing to save.
    QCOMPARE(c.request(zkw::cmd::OptionsWrq, "VoiceOn=1\0")->command, quint16(zkw::cmd::AckOk));
    QVERIFY(!QFile::exists(played.path()));

    // The first real change. It must bring the file back, and with the terminal's options in it,
    // the serial number included, not just the one written.
    QCOMPARE(c.request(zkw::cmd::OptionsWrq, "VoiceOn=0\0")->command, quint16(zkw::cmd::AckOk));
    QVERIFY(QFile::exists(played.path()));
    const QJsonObject options = played.stored(ZkA)["options"].toObject();
    QCOMPARE(options["VoiceOn"].toString(), QStringLiteral("0"));
    QCOMPARE(options["~SerialNumber"].toString(), QStringLiteral("EMU127000034002"));
    // The explicit length keeps the closing zero: "VoiceOn=0" is nine characters, the terminator
    // the tenth. Without it the constructor would stop at the zero.
    QCOMPARE(c.request(zkw::cmd::OptionsRrq, "VoiceOn\0")->data, QByteArray("VoiceOn=0\0", 10));
}

void TestZkCommands::versionAndOneClockPerTerminal()
{
    // Only ZkA's version is set in the file, so ZkB's answer shows the default and that the
    // setting stays with its own terminal.
    PlayedFromFile played(QJsonObject{{"version", "Ver 6.70 Jan  2 2024"}});
    QVERIFY(played.started());
    ZkRawClient a(ZkA.address, ZkA.port, true), b(ZkB.address, ZkB.port, true);
    QVERIFY(a.connected() && b.connected());
    QCOMPARE(a.request(zkw::cmd::GetVersion)->data, QByteArray("Ver 6.70 Jan  2 2024\0", 21));
    QCOMPARE(b.request(zkw::cmd::GetVersion)->data, QByteArray("Ver 6.60 Oct 29 2019\0", 21));

    // Decodes the clock after checking that the answer is an acknowledgement of exactly four
    // bytes, the size of one packed time.
    const auto timeOf = [](ZkRawClient& c) {
        const auto r = c.request(zkw::cmd::GetTime);
        return r && r->command == zkw::cmd::AckOk && r->data.size() == 4
                   ? zkw::decodeTime(zkw::readU32(r->data, 0)).toDateTime()
                   : QDateTime();
    };
    // Years away from the host's time, so a terminal that was set cannot be mistaken for one that
    // was not.
    const QDateTime set(QDate(2030, 1, 2), QTime(3, 4, 5));
    QCOMPARE(a.request(zkw::cmd::SetTime, u32(zkw::encodeTime(TerminalTime::fromDateTime(set))))->command,
             quint16(zkw::cmd::AckOk));
    QCOMPARE(a.request(zkw::cmd::RefreshData)->command, quint16(zkw::cmd::AckOk));
    // Another session of the same terminal reads the same clock; the other terminal keeps its own.
    ZkRawClient again(ZkA.address, ZkA.port, true);
    // The clock runs on after being set, while set stays fixed. The three seconds cover the time
    // that passes between SetTime and each check.
    QVERIFY(qAbs(timeOf(again).secsTo(set)) <= 3);
    QVERIFY(qAbs(timeOf(b).secsTo(QDateTime::currentDateTime())) <= 3);
    // A passage made without a time is made by the terminal's clock, and the clock is kept.
    QCOMPARE(presentAt(played.emulator, ZkA, "5 card"), QByteArray("OK\n"));
    QVERIFY(
        qAbs(played.emulator.park()
                 .with(ZkA.address, ZkA.port, [](TerminalPark::Terminal* t) { return t->zk.log.last().time; })
                 .toDateTime()
                 .secsTo(set)) <= 3);
    // The file keeps the clock as a distance in seconds from the host's time, not as a time of
    // day, so the value stays right while both clocks advance.
    QVERIFY(qAbs(played.stored(ZkA)["clockOffset"].toInteger() - QDateTime::currentDateTime().secsTo(set)) <=
            3);

    // 31 February fits the packed format but is no date, so the terminal itself has to refuse it,
    // and the clock must go on from the earlier setting.
    const TerminalTime noSuchDay{2030, 2, 31, 8, 0, 0};
    QCOMPARE(a.request(zkw::cmd::SetTime, u32(zkw::encodeTime(noSuchDay)))->command,
             quint16(zkw::cmd::AckError));
    QVERIFY(qAbs(timeOf(a).secsTo(set)) <= 3);
}

// The mask selects which events a session receives. A finger gives three events, a card leaves out
// the finger event, and the last row narrows the mask to the passage record alone.
void TestZkCommands::realtimeEventsOfAPresent_data()
{
    QTest::addColumn<bool>("tcp");
    QTest::addColumn<uint>("mask");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("how");
    QTest::addColumn<QList<int>>("events");
    const QList<int> all = {zkw::event::Finger, zkw::event::Verify, zkw::event::AttLog};
    const QList<int> noFinger = {zkw::event::Verify, zkw::event::AttLog};
    QTest::newRow("tcp, finger, every event")
        << true << 0xffffu << QByteArray("1001") << QByteArray("finger") << all;
    QTest::newRow("udp, finger, every event")
        << false << 0xffffu << QByteArray("1001") << QByteArray("finger") << all;
    QTest::newRow("tcp, card") << true << 0xffffu << QByteArray("1001") << QByteArray("card") << noFinger;
    QTest::newRow("udp, a stranger's card")
        << false << 0xffffu << QByteArray("77") << QByteArray("card") << noFinger;
    QTest::newRow("tcp, passages only") << true << uint(zkw::event::AttLog) << QByteArray("1001")
                                        << QByteArray("finger") << QList<int>{zkw::event::AttLog};
}

// Two sessions share the terminal and only one registers for events. The listener must get the
// expected ones in order, the bystander none.
void TestZkCommands::realtimeEventsOfAPresent()
{
    QFETCH(bool, tcp);
    QFETCH(uint, mask);
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, how);
    QFETCH(QList<int>, events);
    TerminalBackend b("emulator", {ZkA}, {});
    QVERIFY(b.started());
    b.zk(ZkA, [](ZkTerminalState& s) { s.writeUser({4, QStringLiteral("1001"), "ALI", "", 0, true, 0}); });
    ZkRawClient listener(ZkA.address, ZkA.port, tcp), bystander(ZkA.address, ZkA.port, tcp);
    QVERIFY(listener.connected() && bystander.connected());
    QCOMPARE(listener.request(zkw::cmd::RegEvent, u32(mask))->command, quint16(zkw::cmd::AckOk));
    QCOMPARE(listener.request(zkw::cmd::StartVerify)->command, quint16(zkw::cmd::AckOk));

    QCOMPARE(presentAt(*b.emulator(), ZkA, user + ' ' + how + " out 2026-12-21T12:05:07"),
             QByteArray("OK\n"));
    QList<int> seen;
    for (int i = 0; i < events.size(); ++i) {
        const auto p = listener.next(3000);
        QVERIFY(p);
        QCOMPARE(p->command, quint16(zkw::cmd::RegEvent));
        QCOMPARE(p->reply, quint16(0));
        seen.append(p->session); // the event code stands in the session field
        // The event carries the terminal's internal number, 4 for the user with id 1001, and not
        // the id itself. A card that belongs to nobody gives 0xffffffff.
        if (p->session == zkw::event::Verify)
            QCOMPARE(p->data.toHex(),
                     (u32(user == "1001" ? 4 : 0xffffffff) + QByteArray::fromHex("010000")).toHex());
        if (p->session == zkw::event::Finger)
            QVERIFY(p->data.isEmpty());
        // The record's 32 bytes are the user id in 9, 15 zeros, the verify type at 24, the state
        // at 25 and six bytes of time from 26. The id "77" is thus followed by seven zeros to fill
        // its field.
        if (p->session == zkw::event::AttLog) {
            QCOMPARE(p->data.size(), 32);
            QCOMPARE(p->data.left(9), user + QByteArray(9 - user.size(), '\0'));
            QCOMPARE(p->data.mid(9, 15), QByteArray(15, '\0'));
            QCOMPARE(quint8(p->data[24]), quint8(how == "finger" ? 1 : 4)); // verify type
            QCOMPARE(quint8(p->data[25]), quint8(1));                       // state: exit
            // One byte for each part of the time, the year counted from 2000: 1a is 26, 0c is 12,
            // 15 is 21.
            QCOMPARE(p->data.mid(26).toHex(), QByteArray("1a0c150c0507"));  // 26-12-21 12:05:07
        }
        // Each event is acknowledged with reply number 0, the number it came with, and without
        // waiting for an answer.
        listener.send({zkw::cmd::AckOk, listener.session(), 0, {}});
    }
    QCOMPARE(seen, events);
    // The acknowledgements were not answered: the next request gets its own reply.
    const auto time = listener.request(zkw::cmd::GetTime);
    QVERIFY(time);
    QCOMPARE(QList<int>({time->command, time->reply}),
             QList<int>({zkw::cmd::AckOk, listener.replyNumber() - 1}));
    // Asked last, when all events have long been sent, so 300 ms of silence is enough to show that
    // the bystander was passed over.
    QVERIFY(!bystander.next(300));
    QCOMPARE(b.zk(ZkA, [](ZkTerminalState& s) { return s.log.size(); }), 1);
}

// These texts are more than row names: the test hands them to TerminalBackend as the kind and
// looks for "tcp" and "direct" in them, so rewording one changes what is run.
void TestZkCommands::singleTemplateRead_data()
{
    QTest::addColumn<QByteArray>("shape");
    for (const char* shape : {"tcp, a write per packet", "tcp, direct data", "udp", "udp, direct data"})
        QTest::newRow(shape) << QByteArray(shape);
}

// Reads one template in both forms an answer can take: a single Data packet, or an announcement,
// the pieces and a closing acknowledgement.
void TestZkCommands::singleTemplateRead()
{
    QFETCH(QByteArray, shape);
    TerminalBackend b(shape, {ZkA}, {});
    QVERIFY(b.started());
    QByteArray finger(2500, '\0');
    for (int i = 0; i < finger.size(); ++i)
        finger[i] = char(i * 13 % 251);
    b.zk(ZkA, [&](ZkTerminalState& s) {
        s.writeUser({7, QStringLiteral("31"), "AYSE", "", 0, true, 0});
        s.writeTemplate(7, 6, finger);
    });
    ZkRawClient c(ZkA.address, ZkA.port, shape.startsWith("tcp"));
    QVERIFY(c.connected());
    // The request is the internal number in two bytes, low byte first, then the finger: 07 00 is
    // user 7 and 06 is finger 6. The user's id, 31, plays no part.
    const auto first = c.request(zkw::cmd::UserTempRrq, QByteArray::fromHex("070006"));
    QVERIFY(first);
    // Each packet of the answer bears the number of the one request, however many packets there
    // are, so it is kept here for all the checks that follow.
    const quint16 number = c.replyNumber() - 1;
    QCOMPARE(first->reply, number);
    if (shape.contains("direct")) {
        QCOMPARE(first->command, quint16(zkw::cmd::Data));
        QCOMPARE(first->data, finger);
    } else {
        QCOMPARE(first->command, quint16(zkw::cmd::PrepareData));
        QCOMPARE(first->data.toHex(), (u32(2500) + u32(0x10)).toHex());
        QByteArray data;
        std::optional<zkw::Packet> p = c.next();
        // The loop also ends when a packet fails to arrive. That is why p is tested below before
        // the closing acknowledgement is read from it.
        while (p && p->command == zkw::cmd::Data) {
            QCOMPARE(p->reply, number);
            data.append(p->data);
            p = c.next();
        }
        QCOMPARE(data, finger);
        QVERIFY(p);
        QCOMPARE(QList<int>({p->command, p->reply}), QList<int>({zkw::cmd::AckOk, number}));
    }
    // Finger 5 was not stored, so it is refused. Getting this reply also shows that the transfer
    // left no packet behind to be taken for it.
    QCOMPARE(c.request(zkw::cmd::UserTempRrq, QByteArray::fromHex("070005"))->command,
             quint16(zkw::cmd::AckError));
}

// One session disables the terminal and another listens for events, so the effect is seen to cover
// the terminal and not just the session that asked.
void TestZkCommands::disabledTerminalTakesNoPassage()
{
    TerminalBackend b("emulator", {ZkA}, {});
    QVERIFY(b.started());
    ZkRawClient c(ZkA.address, ZkA.port, true), listener(ZkA.address, ZkA.port, true);
    QVERIFY(c.connected() && listener.connected());
    QCOMPARE(listener.request(zkw::cmd::RegEvent, u32(0xffff))->command, quint16(zkw::cmd::AckOk));
    QCOMPARE(c.request(zkw::cmd::DisableDevice)->command, quint16(zkw::cmd::AckOk));
    QCOMPARE(presentAt(*b.emulator(), ZkA, "5 finger"), QByteArray("ERR the terminal is disabled\n"));
    // Giving a time must not get a passage past the block either.
    QCOMPARE(presentAt(*b.emulator(), ZkA, "5 card 2026-12-21T12:00:00"),
             QByteArray("ERR the terminal is disabled\n"));
    QCOMPARE(b.zk(ZkA, [](ZkTerminalState& s) { return s.log.size(); }), 0);
    // A refused passage must be silent as well as unrecorded, so the registered listener gets no
    // event for it.
    QVERIFY(!listener.next(300));

    QCOMPARE(c.request(zkw::cmd::EnableDevice)->command, quint16(zkw::cmd::AckOk));
    QCOMPARE(presentAt(*b.emulator(), ZkA, "5 finger"), QByteArray("OK\n"));
    QCOMPARE(b.zk(ZkA, [](ZkTerminalState& s) { return s.log.size(); }), 1);
    QVERIFY(listener.next(3000));
}

// Reads a whole log over UDP through a receive buffer smaller than the log, so it arrives complete
// only if the sender paces itself.
void TestZkCommands::udpTransferDoesNotFloodASmallBuffer()
{
    TerminalBackend b("emulator", {ZkA}, {});
    QVERIFY(b.started());
    constexpr int Count = 1500; // 60,004 bytes: some sixty datagrams in one chunk
    b.zk(ZkA, [](ZkTerminalState& s) {
        for (int i = 0; i < Count; ++i)
            s.present(QString::number(i + 1), 1, 0, {2026, 12, 21, 12, 0, i % 60});
    });
    // The third argument selects UDP, the last sets a receive buffer of 32 KB. The 60,004 bytes
    // sent in one burst would overflow it, and UDP drops what does not fit without a word.
    ZkRawClient c(ZkA.address, ZkA.port, false, 32 * 1024);
    QVERIFY(c.connected());
    const auto stat = c.request(zkw::cmd::DataWrrq, zkw::requestAttLog());
    QVERIFY(stat);
    QCOMPARE(stat->command, quint16(zkw::cmd::AckOk));
    // The size follows a single leading byte, hence offset 1. It comes to 4 + 1500 * 40 = 60,004:
    // a 4-byte length and 40 bytes for each passage.
    const quint32 total = zkw::readU32(stat->data, 1);
    QCOMPARE(total, quint32(4 + Count * 40));
    // A client a moment late to read: the datagrams wait in its socket buffer meanwhile.
    c.sendRequest(zkw::cmd::DataRdy, u32(0) + u32(total));
    QTest::qSleep(3);
    const auto prepare = c.next();
    QVERIFY(prepare);
    QCOMPARE(prepare->command, quint16(zkw::cmd::PrepareData));
    qsizetype received = 0;
    std::optional<zkw::Packet> p = c.next();
    while (p && p->command == zkw::cmd::Data) {
        received += p->data.size();
        p = c.next();
    }
    // There is no resending here, so one lost datagram would leave the sum short.
    QCOMPARE(received, qsizetype(total));
    QVERIFY(p);
    QCOMPARE(p->command, quint16(zkw::cmd::AckOk));
}

QTEST_GUILESS_MAIN(TestZkCommands)
#include "tst_zkcommands.moc"
