// Terminals that misbehave: unreachable, slow, spoiling replies, refusing a call, taking
// one session at a time, asking for a key; and hostile peers speaking the ZK protocol.
// Every call must come back false within its time limit, drop a broken link, and lose
// no stored passage.
#include "platform/terminal/czkem.h"
#include "platform/terminal/sbxpc.h"
#include "platform/terminal/socketio.h"
#include "platform/terminal/zkwire.h"
#include "sbserversession.h"
#include "terminalbackend.h"
#include "zkserversession.h"

#include <QElapsedTimer>
#include <QTest>

#include <functional>
#include <thread>

using namespace yt::terminal;
namespace zkw = yt::terminal::zk;

namespace
{
// Each peer has a loopback address of its own, so they can listen side by side even where they
// share port 4370. Nothing here starts a listener at Nobody, which is what makes a connect to it
// fail.
const TerminalAddress Zk{QStringLiteral("127.0.32.2"), 4370};
const TerminalAddress Sb{QStringLiteral("127.0.32.4"), 5005};
const TerminalAddress Nobody{QStringLiteral("127.0.32.9"), 4370};
const TerminalAddress Hostile{QStringLiteral("127.0.32.20"), 4370};

// The delays chosen in the tests are measured against these two limits: 60 ms and 500 ms fit in
// the 800 ms call limit, 500 ms overruns the 250 ms retry limit, and 5000 ms overruns both. Change
// a limit here and those rows may stop testing what they claim.
TerminalOptions shortLimits()
{
    TerminalOptions o;
    o.callTimeoutMs = 800;
    o.retryConnectTimeoutMs = 250;
    return o;
}

// Turns a data row into faults. A name that matches none of the three, such as the empty one in
// the corruption rows, leaves those faults off, so the corruption acts alone.
TerminalFaults faultNamed(const QByteArray& fault, int corruption)
{
    TerminalFaults faults;
    faults.unreachable = fault == "unreachable";
    // 5000 ms is beyond the 3000 ms the tests allow as well as the call limit, so a client that
    // simply waited for the late reply would fail the clock check too.
    faults.delayMs = fault == "slow" ? 5000 : 0;
    faults.packetGapMs = fault == "gap" ? 5000 : 0;
    faults.corruption = TerminalFaults::Corruption(corruption);
    return faults;
}

// Fills the ZK and the SB terminal alike with users 1 to count. The seconds wrap at 60 to stay a
// valid time, so from the 61st passage on times repeat (i = 60 gives user 61 at second 0) and the
// user number is what tells passages apart.
void storePassages(TerminalBackend& b, int count)
{
    b.zk(Zk, [&](ZkTerminalState& s) {
        for (int i = 0; i < count; ++i)
            s.present(QString::number(i + 1), 1, 0, {2026, 12, 21, 12, 0, i % 60});
    });
    b.sb(Sb, [&](SbTerminalState& s) {
        for (int i = 0; i < count; ++i)
            s.present(i + 1, 1, {2026, 12, 21, 12, 0, i % 60});
    });
}

// Walks the records fetched by a preceding LoadAttLog until the call returns false; without that
// load there is nothing to count.
int countAttRecords(CZKEM& zk)
{
    QString id;
    // The initialiser belongs to n alone; the other variables are written by NextAttRecordStr
    // before anything could read them.
    int v, io, y, mo, d, h, mi, s, w, n = 0;
    while (zk.NextAttRecordStr(1, id, v, io, y, mo, d, h, mi, s, w))
        ++n;
    return n;
}

// A peer on the ZK port that answers the handshake and then what the script says.
class HostileTerminal
{
public:
    using Script = std::function<QByteArray(const zkw::Packet& request)>;
    // The socket is listening before the thread starts, so a client may connect as soon as the
    // constructor returns, even if serve() has not reached its first accept.
    explicit HostileTerminal(Script script) : m_script(std::move(script))
    {
        QString error;
        m_listener = net::Socket::listenTcp(Hostile.address, quint16(Hostile.port), &error);
        QVERIFY2(m_listener.valid(), qPrintable(error));
        // Started in the body, not in the initialiser list, because serve() reads m_stop, which is
        // declared after m_thread and must be initialised first.
        m_thread = std::thread([this] { serve(); });
    }
    // Joining before the members go away keeps serve() from using a destroyed socket or script. An
    // idle loop sees the flag within about 100 ms, one in the middle of a read after at most its
    // 1000 ms deadlines.
    ~HostileTerminal()
    {
        m_stop = true;
        m_thread.join();
    }

private:
    // Serves one connection at a time: packets are read and answered in turn until a read fails or
    // the flag is set.
    void serve()
    {
        while (!m_stop) {
            // The short deadline is there for the flag: an accept without one would keep the
            // destructor waiting for a client that may not come.
            net::Socket s = m_listener.accept(net::Deadline(100));
            while (s.valid() && !m_stop) {
                char prefix[8];
                if (!s.waitReadable(net::Deadline(100)))
                    continue;
                // A failed read ends this connection, not the thread; the outer loop goes on to
                // accept the next client.
                if (!s.readExact(prefix, 8, net::Deadline(1000)))
                    break;
                // The last four bytes of the prefix hold the payload length. Sizing the buffer by
                // it makes the next read take exactly one packet and leave the start of a
                // following one in the socket.
                QByteArray payload(zkw::readU32(QByteArrayView(prefix, 8), 4), '\0');
                if (!s.readExact(payload.data(), payload.size(), net::Deadline(1000)))
                    break;
                const auto p = zkw::decodePayload(payload);
                // The handshake is answered here and does not reach the script, so each hostile
                // behaviour begins on an established session, number 77. An empty answer from the
                // script puts no bytes on the wire.
                const QByteArray answer = p->command == zkw::cmd::Connect
                                              ? zkw::encodeTcp({zkw::cmd::AckOk, 77, p->reply, {}})
                                              : m_script(*p);
                s.sendAll(answer, net::Deadline(1000));
            }
        }
    }
    Script m_script;
    net::Socket m_listener;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
};

} // namespace

// QTest runs each private slot as a test and takes its rows from the slot of the same name ending
// in _data. backend() is a plain private method, so it is not run as one.
class TestTerminalFaults : public QObject
{
    Q_OBJECT
private slots:
    void brokenTerminalFailsTheCallAndKeepsItsPassages_data();
    void brokenTerminalFailsTheCallAndKeepsItsPassages();
    void slowButWithinTheLimitStillWorks_data();
    void slowButWithinTheLimitStillWorks();
    void retryOfAnUnreachableTerminalUsesTheShortLimit_data() { TerminalBackend::addBackendRows(); }
    void retryOfAnUnreachableTerminalUsesTheShortLimit();
    void refusedCallLeavesTheLinkUp_data();
    void refusedCallLeavesTheLinkUp();
    void oneSessionAtATime_data() { TerminalBackend::addBackendRows(); }
    void oneSessionAtATime();
    void sessionEndsBeforeItsCloseIsAnswered();
    void communicationKey_data();
    void communicationKey();
    void smackbioBrokenReplyLosesNoPassage_data();
    void smackbioBrokenReplyLosesNoPassage();
    void udpWhenTcpIsRefused();
    void hostileZkPeer_data();
    void hostileZkPeer();

private:
    std::unique_ptr<TerminalBackend> backend();
};

// Works only in a test whose data has a "backend" column. It returns null when the terminals did
// not start, so callers check the pointer before using it; tests without that column build their
// terminals themselves.
std::unique_ptr<TerminalBackend> TestTerminalFaults::backend()
{
    // QFETCH declares a local variable named backend, which hides the method of that name for the
    // rest of the body.
    QFETCH(QByteArray, backend);
    auto b =
        std::make_unique<TerminalBackend>(backend, QList<TerminalAddress>{Zk}, QList<TerminalAddress>{Sb});
    return b->started() ? std::move(b) : nullptr;
}

namespace
{
// Shared by the ZK and the SB test of broken terminals. Each row sets one thing, either a named
// fault or a corruption, so a failing row points at a single cause.
void addBrokenTerminalRows(bool zk)
{
    QTest::addColumn<QByteArray>("backend");
    QTest::addColumn<QByteArray>("fault");
    using C = TerminalFaults::Corruption;
    // The enum travels as an int, which QTest can store without further registration; faultNamed()
    // casts it back.
    QTest::addColumn<int>("corruption");
    for (const QByteArray& backend : TerminalBackend::kinds()) {
        for (const auto& [name, fault, corruption] :
             {std::tuple{"unreachable", "unreachable", C::None},
              std::tuple{"slow beyond the limit", "slow", C::None}, std::tuple{"garbage", "", C::Garbage},
              std::tuple{"closes mid-transfer", "", C::CloseMidTransfer},
              std::tuple{"oversized length", "", C::OversizedLength}})
            QTest::newRow((backend + ": " + name).constData())
                << backend << QByteArray(fault) << int(corruption);
    }
    // A pause between the packets of one reply is a fault of the ZK protocol's emulation.
    if (zk)
        QTest::newRow("emulator: pause between packets beyond the limit")
            << QByteArray("emulator") << QByteArray("gap") << int(C::None);
}
} // namespace

void TestTerminalFaults::brokenTerminalFailsTheCallAndKeepsItsPassages_data()
{
    addBrokenTerminalRows(true);
}

// Checks the whole course of a broken link: the call fails in time, the link is dropped, later
// calls fail at once, and a new connection finds all 500 passages.
void TestTerminalFaults::brokenTerminalFailsTheCallAndKeepsItsPassages()
{
    QFETCH(QByteArray, fault);
    QFETCH(int, corruption);
    auto b = backend();
    QVERIFY(b);
    storePassages(*b, 500);
    CZKEM zk(shortLimits());
    QVERIFY(zk.ConnectNetwork(Zk.address, Zk.port));

    // Set after the connect on purpose. Set earlier, the fault could stop ConnectNetwork and
    // LoadAttLog would not be tried on a working link.
    b->setFaults(Zk, faultNamed(fault, corruption));

    QElapsedTimer clock;
    clock.start();
    QVERIFY(!zk.LoadAttLog(1));
    QVERIFY2(clock.elapsed() < 3000, "the call outlived its time limit");
    QVERIFY(!zk.isConnected());
    int code = 0;
    zk.ReadLastErrorCode(code);
    QCOMPARE(code, -1);
    clock.restart();
    // The link is known to be lost, so this call may neither wait for a timeout nor reconnect on
    // its own. It must not reach the log either, which the count at the end confirms.
    QVERIFY(!zk.ClearAttLog(1));
    QVERIFY2(clock.elapsed() < 100, "a call on a lost link must fail at once");

    // Default faults switch everything off again. The full 500 afterwards show that neither the
    // broken read nor the refused clear removed a record.
    b->setFaults(Zk, {});
    QVERIFY(zk.ConnectNetwork(Zk.address, Zk.port));
    QVERIFY(zk.LoadAttLog(1));
    QCOMPARE(countAttRecords(zk), 500);
}

void TestTerminalFaults::slowButWithinTheLimitStillWorks_data()
{
    QTest::addColumn<QByteArray>("backend");
    QTest::addColumn<bool>("betweenPackets");
    QTest::newRow("emulator: slow reply") << QByteArray("emulator") << false;
    QTest::newRow("emulator: pause between packets") << QByteArray("emulator") << true;
    QTest::newRow("simulated: slow reply") << QByteArray("simulated") << false;
}

void TestTerminalFaults::slowButWithinTheLimitStillWorks()
{
    QFETCH(bool, betweenPackets);
    auto b = backend();
    QVERIFY(b);
    storePassages(*b, 100); // a table read in a chunk of three packets
    // Both branches of the conditional below name an int field, so it can stand on the left of the
    // assignment and pick which delay is set. Three pauses of 60 ms add up to 180 ms, well under
    // the 800 ms limit.
    TerminalFaults slow;
    (betweenPackets ? slow.packetGapMs : slow.delayMs) = 60;
    b->setFaults(Zk, slow);
    CZKEM zk(shortLimits());
    QVERIFY(zk.ConnectNetwork(Zk.address, Zk.port));
    QVERIFY(zk.LoadAttLog(1));
    QCOMPARE(countAttRecords(zk), 100);
}

void TestTerminalFaults::retryOfAnUnreachableTerminalUsesTheShortLimit()
{
    auto b = backend();
    QVERIFY(b);
    TerminalFaults slow;
    slow.delayMs = 500; // inside the call limit (800 ms), beyond the retry limit (250 ms)
    b->setFaults(Zk, slow);
    CZKEM first(shortLimits());
    // The control case: a fresh instance gets through the same 500 ms delay, so the failure below
    // comes from the shorter limit and not from the terminal.
    QVERIFY(first.ConnectNetwork(Zk.address, Zk.port));

    // The same terminal, reached by an instance whose last connect failed: the retry gives
    // up after the short limit, where the full one would have been enough.
    CZKEM retried(shortLimits());
    // The failure happens at one address and the short limit then applies at another: it follows
    // the instance, not the terminal it failed to reach.
    QVERIFY(!retried.ConnectNetwork(Nobody.address, Nobody.port));
    QVERIFY(!retried.ConnectNetwork(Zk.address, Zk.port));
}

void TestTerminalFaults::refusedCallLeavesTheLinkUp_data()
{
    QTest::addColumn<QByteArray>("backend");
    QTest::addColumn<QString>("call");
    // These strings are the names under which TerminalFaults refuses a call, and the test compares
    // against them again, so they must stay the same in both places.
    for (const QByteArray& backend : TerminalBackend::kinds())
        for (const char* call : {"readAttLog", "clearAttLog", "writeUser", "unlockDoor"})
            QTest::newRow((backend + ": " + call).constData()) << backend << QString::fromLatin1(call);
}

// Every row makes all four calls and has one of them refused, which shows both the refusal and
// that it does not spill over to its neighbours.
void TestTerminalFaults::refusedCallLeavesTheLinkUp()
{
    QFETCH(QString, call);
    auto b = backend();
    QVERIFY(b);
    storePassages(*b, 4);
    TerminalFaults faults;
    faults.failingCalls.insert(call);
    b->setFaults(Zk, faults);
    CZKEM zk(shortLimits());
    QVERIFY(zk.ConnectNetwork(Zk.address, Zk.port));
    const bool loaded = zk.LoadAttLog(1);
    const bool cleared = zk.ClearAttLog(1);
    const bool written = zk.WriteUserInfo(1, QStringLiteral("8"), QStringLiteral("X"), QString(), 0, true);
    const bool gate = zk.SignalGate(1, 10);
    // In the row "writeUser", for example, the expected list is true, true, false, true.
    QCOMPARE(QList<bool>({loaded, cleared, written, gate}),
             QList<bool>(
                 {call != "readAttLog", call != "clearAttLog", call != "writeUser", call != "unlockDoor"}));
    int code = 0;
    zk.ReadLastErrorCode(code);
    // The code is that of the last call made, SignalGate. An earlier refusal has been overwritten
    // by its success, so just the "unlockDoor" row leaves -4.
    QCOMPARE(code, call == "unlockDoor" ? -4 : 0);
    QVERIFY(zk.isConnected());
    QVERIFY(zk.EnableMachine(1, false));
    QVERIFY(b->zk(Zk, [](ZkTerminalState& s) { return s.enabled; })); // re-enabled after a failed read
    // ClearAttLog also runs after a refused read, so the four passages remain just in the row that
    // refuses the clearing.
    QCOMPARE(b->zk(Zk, [](ZkTerminalState& s) { return s.log.size(); }), call == "clearAttLog" ? 4 : 0);
}

void TestTerminalFaults::oneSessionAtATime()
{
    auto b = backend();
    QVERIFY(b);
    TerminalFaults single;
    single.singleSession = true;
    b->setFaults(Zk, single);
    b->setFaults(Sb, single);
    CZKEM polling(shortLimits()), window(shortLimits());
    QVERIFY(polling.ConnectNetwork(Zk.address, Zk.port));
    // This refusal counts as a failed connect for window, so its second attempt below runs under
    // the 250 ms retry limit; the same goes for second on the SB side.
    QVERIFY(!window.ConnectNetwork(Zk.address, Zk.port));
    QVERIFY(polling.EnableMachine(1, false)); // the first session is not disturbed
    polling.CloseConnection();
    // Follows the close with no pause, so the terminal has to have given up the first session by
    // the time CloseConnection returns.
    QVERIFY(window.ConnectNetwork(Zk.address, Zk.port));

    SBXPC first(shortLimits()), second(shortLimits());
    QVERIFY(first.OpenLink(1, Sb.address, Sb.port, 0));
    QVERIFY(!second.OpenLink(1, Sb.address, Sb.port, 0));
    first.CloseLink();
    QVERIFY(second.OpenLink(1, Sb.address, Sb.port, 0));
}

// A client that opens the next session as soon as its close is answered must find the terminal free: the
// emulator ends the session before it answers, not when its connection is gone later.
void TestTerminalFaults::sessionEndsBeforeItsCloseIsAnswered()
{
    // The sessions work on the park directly, with no sockets: handle() hands back the reply, so
    // the session count can be read between the answer and the end of the connection.
    TerminalPark park;
    park.add(TerminalPark::Kind::Zk, Zk.address, Zk.port);
    park.add(TerminalPark::Kind::Sb, Sb.address, Sb.port);
    const auto sessions = [&park](const TerminalAddress& t) {
        return park.with(t.address, t.port,
                         [](TerminalPark::Terminal* terminal) { return terminal->sessions; });
    };

    yt::emulator::ZkServerSession zk(park, Zk.address, Zk.port, true);
    // value(0) yields a default packet if the reply holds none, so an empty reply fails the
    // comparison instead of reading past the end.
    QCOMPARE(zk.handle({zkw::cmd::Connect, 0, 0, {}}).packets.value(0).command, zkw::cmd::AckOk);
    QCOMPARE(sessions(Zk), 1);
    const yt::emulator::ZkReply exit = zk.handle({zkw::cmd::Exit, 0, 1, {}});
    QVERIFY(exit.close);
    // The zk object still exists here, so the count cannot have dropped through its destructor;
    // handling Exit must have done it.
    QCOMPARE(sessions(Zk), 0);

    yt::emulator::SbServerSession sb(park, Sb.address, Sb.port);
    QVERIFY(sb.handle("HELLO").text.startsWith("OK"));
    QCOMPARE(sessions(Sb), 1);
    const yt::emulator::SbReply bye = sb.handle("BYE");
    QVERIFY(bye.close);
    QVERIFY(bye.text.startsWith("OK"));
    QCOMPARE(sessions(Sb), 0);
}

// Key 0 stands for no key on either side, so "key missing" is a terminal that wants 4711 and a
// client that has none to offer.
void TestTerminalFaults::communicationKey_data()
{
    QTest::addColumn<QByteArray>("backend");
    QTest::addColumn<uint>("terminalKey");
    QTest::addColumn<uint>("ourKey");
    QTest::addColumn<bool>("connects");
    for (const QByteArray& backend : TerminalBackend::kinds()) {
        const auto row = [&](const char* what) -> QTestData& {
            return QTest::newRow((backend + ": " + what).constData());
        };
        row("no key anywhere") << backend << 0u << 0u << true;
        row("matching key") << backend << 4711u << 4711u << true;
        row("wrong key") << backend << 4711u << 4712u << false;
        row("key missing") << backend << 4711u << 0u << false;
    }
}

void TestTerminalFaults::communicationKey()
{
    QFETCH(uint, terminalKey);
    QFETCH(uint, ourKey);
    QFETCH(bool, connects);
    auto b = backend();
    QVERIFY(b);
    // Must come before the connect, because the key is asked for while the session is being
    // opened.
    b->zk(Zk, [&](ZkTerminalState& s) { s.commKey = terminalKey; });
    TerminalOptions o = shortLimits();
    o.zkCommKey = ourKey;
    CZKEM zk(o);
    QCOMPARE(zk.ConnectNetwork(Zk.address, Zk.port), connects);
    // A refused key must not leave a half-open link behind: where the connect fails, the next call
    // has to fail too.
    QCOMPARE(zk.EnableMachine(1, false), connects);
}

void TestTerminalFaults::smackbioBrokenReplyLosesNoPassage_data()
{
    addBrokenTerminalRows(false);
}

// The SB counterpart of the ZK test: the fault again strikes after the link is open, and all 50
// passages must be there after a new one.
void TestTerminalFaults::smackbioBrokenReplyLosesNoPassage()
{
    QFETCH(QByteArray, fault);
    QFETCH(int, corruption);
    auto b = backend();
    QVERIFY(b);
    storePassages(*b, 50);
    SBXPC sb(shortLimits());
    QVERIFY(sb.OpenLink(1, Sb.address, Sb.port, 0));
    b->setFaults(Sb, faultNamed(fault, corruption));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!sb.LoadLogRecords(1));
    QVERIFY2(clock.elapsed() < 3000, "the call outlived its time limit");
    QVERIFY(!sb.isLinked(1));
    b->setFaults(Sb, {});
    QVERIFY(sb.OpenLink(1, Sb.address, Sb.port, 0));
    QVERIFY(sb.LoadLogRecords(1));
    int m, u, e, v, y, mo, d, h, mi, s, n = 0;
    // Users were stored as 1 to 50, so comparing each with the running count catches a lost,
    // doubled or misplaced record: the third one must be user 3.
    while (sb.NextLogRecord(1, m, u, e, v, y, mo, d, h, mi, s))
        QCOMPARE(u, ++n);
    QCOMPARE(n, 50);
}

// Builds the emulator directly, because the test has no data rows for backend() to fetch from.
void TestTerminalFaults::udpWhenTcpIsRefused()
{
    TerminalBackend b("emulator", {Zk}, {Sb});
    QVERIFY(b.started());
    storePassages(b, 2000); // 80,000 bytes: several chunks, each many datagrams
    TerminalFaults udpOnly;
    udpOnly.udpOnly = true;
    b.setFaults(Zk, udpOnly);
    CZKEM zk(shortLimits());
    // The client is not told to use UDP; it has to get there by itself once TCP is refused.
    QVERIFY(zk.ConnectNetwork(Zk.address, Zk.port));
    QVERIFY(zk.LoadAttLog(1));
    QCOMPARE(countAttRecords(zk), 2000);
    QVERIFY(zk.PresetCardNumber(QStringLiteral("99")));
    QVERIFY(zk.WriteUserInfo(1, QStringLiteral("1"), QStringLiteral("UDP"), QString(), 0, true));
    // The template goes in as Base64 text, while the terminal's state holds the decoded 900 bytes,
    // which is what the next check compares.
    QVERIFY(zk.WriteFingerTemplate(1, QStringLiteral("1"), 2,
                                   QString::fromLatin1(QByteArray(900, 'q').toBase64())));
    QCOMPARE(b.zk(Zk, [](ZkTerminalState& s) { return s.templates.value({1, 2}); }), QByteArray(900, 'q'));
}

void TestTerminalFaults::hostileZkPeer_data()
{
    QTest::addColumn<QByteArray>("behaviour");
    QTest::newRow("announces a table of 2 GB") << QByteArray("huge table");
    QTest::newRow("sends more than the chunk it was asked for") << QByteArray("overlong chunk");
    QTest::newRow("answers with another reply number") << QByteArray("out of order");
    QTest::newRow("answers with a bad checksum") << QByteArray("bad checksum");
    QTest::newRow("says nothing") << QByteArray("silent");
}

// Whatever the peer does, the outcome must be the same: LoadAttLog returns false in time and the
// link is dropped.
void TestTerminalFaults::hostileZkPeer()
{
    QFETCH(QByteArray, behaviour);
    // The script runs on the peer's thread and refers to behaviour, which is declared earlier and
    // so outlives the peer, whose destructor joins that thread.
    HostileTerminal peer([&](const zkw::Packet& p) -> QByteArray {
        // A well-formed packet in session 77. The shift spoils just the reply number: request 3
        // with a shift of 5 is answered as 8.
        const auto reply = [&](quint16 command, const QByteArray& data = {}, int shift = 0) {
            return zkw::encodeTcp({command, 77, quint16(p.reply + shift), data});
        };
        // The behaviours wait for DataWrrq, so any request the client sends before it gets a plain
        // acknowledgement and the table read itself takes the blow.
        if (behaviour == "silent" && p.command == zkw::cmd::DataWrrq)
            return {};
        if (behaviour == "out of order" && p.command == zkw::cmd::DataWrrq)
            return reply(zkw::cmd::AckOk, {}, 5);
        if (behaviour == "bad checksum" && p.command == zkw::cmd::DataWrrq) {
            QByteArray r = reply(zkw::cmd::Data, zkw::tableWithSize(QByteArray(40, 'a')));
            // The packet is built correctly and then changed in its third payload byte, after the
            // 8-byte prefix and the 2-byte command. XOR with a non-zero value is sure to alter it.
            r[10] = char(r[10] ^ 0x55);
            return r;
        }
        if (p.command == zkw::cmd::DataWrrq) {
            // The answer is one byte followed by three numbers, so the table size starts at offset
            // 1. The huge value is 2,147,483,647, which the client must reject and not try to
            // allocate or wait for.
            QByteArray stat(1, '\0');
            const quint32 total = behaviour == "huge table" ? 0x7fffffffu : 80u;
            zkw::appendU32(stat, total);
            zkw::appendU32(stat, total);
            zkw::appendU32(stat, 0);
            return reply(zkw::cmd::AckOk, stat);
        }
        if (p.command == zkw::cmd::DataRdy) // asked for 80 bytes, sends 8,000
            return reply(zkw::cmd::PrepareData, QByteArray(8, '\0')) +
                   reply(zkw::cmd::Data, QByteArray(8000, 'x')) + reply(zkw::cmd::AckOk);
        return reply(zkw::cmd::AckOk);
    });
    CZKEM zk(shortLimits());
    QVERIFY(zk.ConnectNetwork(Hostile.address, Hostile.port));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!zk.LoadAttLog(1));
    QVERIFY2(clock.elapsed() < 3000, "the call outlived its time limit");
    QVERIFY(!zk.isConnected());
}

// Supplies a main() with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestTerminalFaults)
#include "tst_terminalfaults.moc"
