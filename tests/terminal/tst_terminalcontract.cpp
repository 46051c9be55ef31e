// What the card-holder windows, the terminal tools and the passage engines rely on from
// CZKEM and SBXPC, run against the emulator over the real protocols, once for each shape
// of reply that terminals send over TCP and UDP, and once against the in-process links.
#include "platform/terminal/czkem.h"
#include "platform/terminal/sbxpc.h"
#include "terminalbackend.h"

#include <QRandomGenerator>
#include <QTest>

using namespace yt::terminal;

namespace
{
const TerminalAddress ZkA{QStringLiteral("127.0.31.2"), 4370};
const TerminalAddress ZkB{QStringLiteral("127.0.31.3"), 4370};
const TerminalAddress Sb{QStringLiteral("127.0.31.4"), 5005};
const TerminalAddress Nobody{QStringLiteral("127.0.31.9"), 4370};

QByteArray everyByteValue(int size)
{
    QByteArray b(size, '\0');
    // 7 shares no factor with 256, so 256 bytes in a row hold each value exactly once: 3, 10, 17
    // and so on. The sizes used below are all larger than 256, so zero bytes and bytes above 127
    // both occur.
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 7 + 3) % 256);
    return b;
}
} // namespace

// Each test runs once per entry of replyShapes() and builds its own backend, so nothing carries
// over from one row to the next. It drives CZKEM or SBXPC as a program would, and uses the
// backend's zk() and sb() to prepare a terminal beforehand or to see what really reached it.
class TestTerminalContract : public QObject
{
    Q_OBJECT
private slots:
    void connectFailReconnect_data() { TerminalBackend::addBackendRows(TerminalBackend::replyShapes()); }
    void connectFailReconnect();
    void passagesLoadFetchClear_data() { TerminalBackend::addBackendRows(TerminalBackend::replyShapes()); }
    void passagesLoadFetchClear();
    void largeLogArrivesWhole_data() { TerminalBackend::addBackendRows(TerminalBackend::replyShapes()); }
    void largeLogArrivesWhole();
    void usersNamesAndCards_data() { TerminalBackend::addBackendRows(TerminalBackend::replyShapes()); }
    void usersNamesAndCards();
    void templatesCopiedByteForByte_data()
    {
        TerminalBackend::addBackendRows(TerminalBackend::replyShapes());
    }
    void templatesCopiedByteForByte();
    void eraseByBackupNumber_data();
    void eraseByBackupNumber();
    void wipeAndCommit_data() { TerminalBackend::addBackendRows(TerminalBackend::replyShapes()); }
    void wipeAndCommit();
    void privilegeRoundTrip_data() { TerminalBackend::addBackendRows(TerminalBackend::replyShapes()); }
    void privilegeRoundTrip();
    void signalsRecorded_data() { TerminalBackend::addBackendRows(TerminalBackend::replyShapes()); }
    void signalsRecorded();
    void smackbioPassagesHandedOutUntilConfirmed_data()
    {
        TerminalBackend::addBackendRows(TerminalBackend::replyShapes());
    }
    void smackbioPassagesHandedOutUntilConfirmed();
    void smackbioEnrollments_data() { TerminalBackend::addBackendRows(TerminalBackend::replyShapes()); }
    void smackbioEnrollments();

private:
    std::unique_ptr<TerminalBackend> backend();
};

// Reads the "backend" column of the current row, so it works only in tests whose _data() slot adds
// that column. Returns null when the backend did not start, and the caller's QVERIFY(b) then ends
// the test; a QVERIFY in here could not, since it returns only from the function it stands in.
std::unique_ptr<TerminalBackend> TestTerminalContract::backend()
{
    QFETCH(QByteArray, backend);
    auto b = std::make_unique<TerminalBackend>(backend, QList<TerminalAddress>{ZkA, ZkB},
                                               QList<TerminalAddress>{Sb});
    if (!b->started())
        return nullptr;
    return b;
}

void TestTerminalContract::connectFailReconnect()
{
    auto b = backend();
    QVERIFY(b);
    CZKEM zk(TerminalBackend::testOptions());
    int code = 0;
    // A failed connection leaves error code -1 and no session, so the next command is refused as
    // well. The code goes back to 0 once a connection succeeds.
    QVERIFY(!zk.ConnectNetwork(Nobody.address, Nobody.port));
    zk.ReadLastErrorCode(code);
    QCOMPARE(code, -1);
    QVERIFY(!zk.EnableMachine(1, false));

    QVERIFY(zk.ConnectNetwork(ZkA.address, ZkA.port));
    zk.ReadLastErrorCode(code);
    QCOMPARE(code, 0);
    QFETCH(QByteArray, backend);
    if (backend != "simulated") // the session starts as the protocol write-up shows
        QCOMPARE(b->zk(ZkA, [](ZkTerminalState& s) { return s.options.value("SDKBuild"); }), QByteArray("1"));
    QVERIFY(zk.EnableMachine(1, false));
    zk.CloseConnection();
    QVERIFY(!zk.EnableMachine(1, false));
    QVERIFY(zk.ConnectNetwork(ZkA.address, ZkA.port));
    QVERIFY(zk.EnableMachine(1, true));

    // Serial connections are refused with a code of their own, -2, which tells them from a
    // terminal that does not answer. A COM name given as a network address fails as well.
    zk.setCommPort(3);
    QVERIFY(!zk.ConnectComPort(3, 1, 115200));
    zk.ReadLastErrorCode(code);
    QCOMPARE(code, -2);
    QVERIFY(!zk.ConnectNetwork(QStringLiteral("COM3"), 4370));

    // A terminal of the other brand does not answer either control.
    QVERIFY(!zk.ConnectNetwork(Sb.address, Sb.port));
    SBXPC sb(TerminalBackend::testOptions());
    // Two different refusals: nothing is set up at ZkA on port 5005, while on ZkA's own port a
    // terminal listens that does not speak this protocol.
    QVERIFY(!sb.OpenLink(1, ZkA.address, 5005, 0));
    QVERIFY(!sb.OpenLink(1, ZkA.address, ZkA.port, 0));
    QVERIFY(sb.OpenLink(1, Sb.address, Sb.port, 0));
    QVERIFY(sb.isLinked(1));
    QVERIFY(!sb.isLinked(2));
    sb.CloseLink();
    QVERIFY(!sb.isLinked(1));
    QVERIFY(sb.OpenLink(1, Sb.address, Sb.port, 0));
}

void TestTerminalContract::passagesLoadFetchClear()
{
    auto b = backend();
    QVERIFY(b);
    // Written straight into the terminal's log: id, verify, inOut and time. The last record has an
    // id that is not a number and a date that does not exist, to show what the control makes of
    // them.
    b->zk(ZkA, [](ZkTerminalState& s) {
        s.present(QStringLiteral("5"), 1, 0, {2026, 12, 21, 12, 1, 2});
        s.present(QStringLiteral("17"), 4, 1, {2026, 12, 21, 12, 3, 4});
        s.present(QStringLiteral("A9"), 1, 0, {2026, 2, 31, 12, 5, 6});
    });
    CZKEM zk(TerminalBackend::testOptions());
    QVERIFY(zk.ConnectNetwork(ZkA.address, ZkA.port));
    QVERIFY(zk.LoadAttLog(1));
    QVERIFY(b->zk(ZkA, [](ZkTerminalState& s) { return s.enabled; }));
    // The card engine clears first, then fetches from what was loaded.
    QVERIFY(zk.ClearAttLog(1));
    // The terminal's log is empty from here on, so the records fetched below come from the
    // control's own memory.
    QCOMPARE(b->zk(ZkA, [](ZkTerminalState& s) { return s.log.size(); }), 0);

    // One variable as the machine argument and the returned terminal machine.
    int machine = 1, user = -1, enrollMachine = 0, verify = 0, inOut = 0, y = 0, mo = 0, d = 0, h = 0, mi = 0;
    QVERIFY(zk.NextAttRecord(machine, machine, user, enrollMachine, verify, inOut, y, mo, d, h, mi));
    QCOMPARE(machine, 1);
    QCOMPARE(user, 5);
    // This form has no seconds: 12:01:02 comes back as hour 12 and minute 1.
    QCOMPARE(QList<int>({verify, inOut, y, mo, d, h, mi}), QList<int>({1, 0, 2026, 12, 21, 12, 1}));
    QVERIFY(zk.NextAttRecord(machine, machine, user, enrollMachine, verify, inOut, y, mo, d, h, mi));
    QCOMPARE(QList<int>({user, verify, inOut, mi}), QList<int>({17, 4, 1, 3}));
    QVERIFY(zk.NextAttRecord(machine, machine, user, enrollMachine, verify, inOut, y, mo, d, h, mi));
    QCOMPARE(user, 0);                                  // not a number
    QCOMPARE(QList<int>({mo, d}), QList<int>({2, 31})); // reported as the terminal has it
    QVERIFY(!zk.NextAttRecord(machine, machine, user, enrollMachine, verify, inOut, y, mo, d, h, mi));
    // False here means an empty log as well as a failed call, so a caller cannot take it for an
    // error outright.
    QVERIFY(!zk.LoadAttLog(1)); // nothing stored any more

    // Eight characters is the longest id a ZK terminal takes, and it must come back uncut.
    // NextAttRecordStr() returns the id as text and adds the seconds.
    b->zk(ZkA, [](ZkTerminalState& s) {
        s.present(QStringLiteral("12345678"), 1, 0, {2026, 12, 22, 8, 9, 59});
    });
    QVERIFY(zk.LoadAttLog(1));
    QString id;
    int second = 0, workCode = -1;
    QVERIFY(zk.NextAttRecordStr(1, id, verify, inOut, y, mo, d, h, mi, second, workCode));
    QCOMPARE(id, QStringLiteral("12345678"));
    QCOMPARE(QList<int>({y, mo, d, h, mi, second, workCode}), QList<int>({2026, 12, 22, 8, 9, 59, 0}));
    QVERIFY(!zk.NextAttRecordStr(1, id, verify, inOut, y, mo, d, h, mi, second, workCode));
    // Not cleared: loading again hands the same record out again.
    QVERIFY(zk.LoadAttLog(1));
    QVERIFY(zk.NextAttRecordStr(1, id, verify, inOut, y, mo, d, h, mi, second, workCode));

    // A terminal with a machine number of its own reports it with every passage.
    b->zk(ZkA, [](ZkTerminalState& s) { s.options.insert("DeviceID", "4"); });
    // Connects again after the option was changed, then passes machine 1. The 4 set in DeviceID
    // comes back in both machine and enrollMachine.
    QVERIFY(zk.ConnectNetwork(ZkA.address, ZkA.port));
    QVERIFY(zk.LoadAttLog(1));
    machine = 1;
    QVERIFY(zk.NextAttRecord(machine, machine, user, enrollMachine, verify, inOut, y, mo, d, h, mi));
    QCOMPARE(QList<int>({machine, enrollMachine, user}), QList<int>({4, 4, 12345678}));
}

void TestTerminalContract::largeLogArrivesWhole()
{
    auto b = backend();
    QVERIFY(b);
    constexpr int Count = 3000; // 120,000 bytes: more than one chunk of the buffered read
    b->zk(ZkA, [](ZkTerminalState& s) {
        // Minutes repeat every 60 records and seconds every 59, so the pair repeats only after
        // 3540, more than Count. Together with the running ids this makes no two records alike.
        for (int i = 0; i < Count; ++i)
            s.present(QString::number(i + 1), 1, i % 2, {2026, 12, 21, 11, i % 60, i % 59});
    });
    CZKEM zk(TerminalBackend::testOptions());
    QVERIFY(zk.ConnectNetwork(ZkA.address, ZkA.port));
    QVERIFY(zk.LoadAttLog(1));
    QString id;
    int verify, inOut, y, mo, d, h, mi, s, w;
    int n = 0;
    // Record n must carry id n and second (n - 1) % 59, for example 0 for record 60. A lost,
    // doubled or shifted record fails inside the loop, and a log that ends early fails the count
    // after it.
    while (zk.NextAttRecordStr(1, id, verify, inOut, y, mo, d, h, mi, s, w)) {
        ++n;
        QCOMPARE(id, QString::number(n));
        QCOMPARE(s, (n - 1) % 59);
    }
    QCOMPARE(n, Count);
}

void TestTerminalContract::usersNamesAndCards()
{
    auto b = backend();
    QVERIFY(b);
    CZKEM zk(TerminalBackend::testOptions());
    QVERIFY(zk.ConnectNetwork(ZkA.address, ZkA.port));

    QVERIFY(zk.WriteUserInfo(1, QStringLiteral("101"), QStringLiteral("ŞEYMA ÇİĞDEM"), QString(), 0, true));
    // A preset card goes with the next WriteUserInfo() and is then used up. User 101 is written
    // before it and gets card 0. 3456789012 is above 2147483647, so the card number has to be kept
    // unsigned.
    QVERIFY(zk.PresetCardNumber(QStringLiteral("3456789012")));
    QVERIFY(zk.WriteUserInfo(1, QStringLiteral("102"), QStringLiteral("Zoë 李"), QStringLiteral("3456789012"),
                             0, true));
    // A later write without a preset card keeps the card the user has.
    QVERIFY(zk.WriteUserInfo(1, QStringLiteral("102"), QStringLiteral("ZOE LI"), QStringLiteral("3456789012"),
                             0, true));
    // Nine characters are one too many. The refused write must leave nothing behind, which the
    // count of two users below confirms.
    QVERIFY(
        !zk.WriteUserInfo(1, QStringLiteral("123456789"), QStringLiteral("TOO LONG ID"), QString(), 0, true));
    QVERIFY(!zk.PresetCardNumber(QStringLiteral("12AB")));

    QCOMPARE(b->zk(ZkA, [](ZkTerminalState& s) { return s.findUser(QStringLiteral("102"))->card; }),
             3456789012u);
    // One byte per letter in the Turkish code page: Ş is de, Ç c7, İ dd and Ğ d0, so twelve
    // characters take twelve bytes. fromHex() skips the spaces.
    QCOMPARE(b->zk(ZkA, [](ZkTerminalState& s) { return s.findUser(QStringLiteral("101"))->name; }),
             QByteArray::fromHex("de4559 4d41 20 c7 dd d0 44 45 4d"));
    // The password field holds eight characters.
    QCOMPARE(b->zk(ZkA, [](ZkTerminalState& s) { return s.findUser(QStringLiteral("102"))->password; }),
             QByteArray("34567890"));

    CZKEM reader(TerminalBackend::testOptions());
    QVERIFY(reader.ConnectNetwork(ZkA.address, ZkA.port));
    QString card;
    // ReadCardNumber() gives the card of the user NextUserInfo() returned last; before the first
    // user it fails.
    QVERIFY(!reader.ReadCardNumber(card));
    QVERIFY(reader.LoadUserList(1));
    QVERIFY(reader.LoadTemplates(1));
    QMap<QString, QPair<QString, QString>> seen;
    QString user, name, password;
    int privilege = -1;
    bool enabled = false;
    while (reader.NextUserInfo(1, user, name, password, privilege, enabled)) {
        QVERIFY(reader.ReadCardNumber(card));
        seen.insert(user, {name, card});
        QCOMPARE(privilege, 0);
        QVERIFY(enabled);
    }
    QCOMPARE(seen.value(QStringLiteral("101")),
             qMakePair(QStringLiteral("ŞEYMA ÇİĞDEM"), QStringLiteral("0")));
    QCOMPARE(seen.value(QStringLiteral("102")),
             qMakePair(QStringLiteral("ZOE LI"), QStringLiteral("3456789012")));
    QCOMPARE(seen.size(), 2);

    // A name the code page cannot hold is stored with replacements, not refused.
    QVERIFY(zk.WriteUserInfo(1, QStringLiteral("103"), QStringLiteral("Zoë 李"), QString(), 0, true));
    QCOMPARE(b->zk(ZkA, [](ZkTerminalState& s) { return s.findUser(QStringLiteral("103"))->name; }),
             QByteArray("Zo\xeb ?"));
}

void TestTerminalContract::templatesCopiedByteForByte()
{
    auto b = backend();
    QVERIFY(b);
    const QByteArray finger3 = everyByteValue(1100);
    // A template whose raw bytes are themselves base64 text: 389 bytes become 520 characters. It
    // must be copied as those 520 bytes, not decoded on the way.
    const QByteArray finger7 = everyByteValue(389).toBase64();
    // writeUser() takes serial, id, name, password, privilege, enabled and card; templates hang on
    // the serial, not the id. User 6 is disabled and has no card, so both states are copied.
    b->zk(ZkA, [&](ZkTerminalState& s) {
        s.writeUser({1, QStringLiteral("5"), "ALI", "", 0, true, 777});
        s.writeUser({2, QStringLiteral("6"), "VELI", "", 0, false, 0});
        s.writeTemplate(1, 3, finger3);
        s.writeTemplate(1, 7, finger7);
        s.writeTemplate(2, 0, "x");
    });
    // Serial 1 is already taken on the target, so templates stored there under the source's
    // serials would end up with the wrong user.
    b->zk(ZkB, [](ZkTerminalState& s) { s.writeUser({1, QStringLiteral("99"), "OTHER", "", 0, true, 0}); });

    // The copy tool: the source and the target both addressed with the source's number.
    CZKEM source(TerminalBackend::testOptions()), target(TerminalBackend::testOptions());
    QVERIFY(source.ConnectNetwork(ZkA.address, ZkA.port));
    QVERIFY(target.ConnectNetwork(ZkB.address, ZkB.port));
    QVERIFY(source.LoadUserList(7));
    QVERIFY(source.LoadTemplates(7));
    QString user, name, password, card, text;
    int privilege, length;
    bool enabled;
    while (source.NextUserInfo(7, user, name, password, privilege, enabled)) {
        QVERIFY(source.ReadCardNumber(card));
        // The source is written to while its loaded list is still being read, and the loop must go
        // on undisturbed. No card is preset here, so the user keeps the one it has.
        QVERIFY(source.WriteUserInfo(7, user, name, password, 0, enabled));
        // Presetting comes before the write because the write consumes it; without it the copy
        // would lose its card.
        QVERIFY(target.PresetCardNumber(card));
        QVERIFY(target.WriteUserInfo(7, user, name, password, 0, enabled));
        // Fingers without a template return false and are passed over: user 5 has 3 and 7, user 6
        // has 0.
        for (int finger = 0; finger <= 9; ++finger)
            if (source.ReadFingerTemplate(7, user, finger, text, length))
                QVERIFY(target.WriteFingerTemplate(7, user, finger, text));
    }
    // Templates are keyed by serial and finger, so the id is first turned into the serial it has
    // on this terminal. The user must exist, since the result of findUser() is used directly.
    const auto templatesOf = [](ZkTerminalState& s, const QString& id) {
        QMap<int, QByteArray> t;
        const int serial = s.findUser(id)->serial;
        for (auto it = s.templates.cbegin(); it != s.templates.cend(); ++it)
            if (it.key().first == serial)
                t.insert(it.key().second, it.value());
        return t;
    };
    const QMap<int, QByteArray> copied = b->zk(ZkB, [&](ZkTerminalState& s) { return templatesOf(s, "5"); });
    QCOMPARE(copied, (QMap<int, QByteArray>{{3, finger3}, {7, finger7}}));
    QCOMPARE(b->zk(ZkB, [&](ZkTerminalState& s) { return templatesOf(s, "6"); }),
             (QMap<int, QByteArray>{{0, "x"}}));
    QCOMPARE(b->zk(ZkB, [](ZkTerminalState& s) { return s.findUser(QStringLiteral("5"))->card; }), 777u);
    QVERIFY(!b->zk(ZkB, [](ZkTerminalState& s) { return s.findUser(QStringLiteral("6"))->enabled; }));
    QCOMPARE(b->zk(ZkB, [](ZkTerminalState& s) { return s.users.size(); }), 3);

    // Read one at a time, without loading every template first.
    CZKEM single(TerminalBackend::testOptions());
    QVERIFY(single.ConnectNetwork(ZkB.address, ZkB.port));
    QVERIFY(single.ReadFingerTemplate(1, QStringLiteral("5"), 3, text, length));
    QCOMPARE(QByteArray::fromBase64(text.toLatin1()), finger3);
    // The length counts the raw bytes, 1100, not the 1468 characters of base64 text.
    QCOMPARE(length, finger3.size());
    QVERIFY(!single.ReadFingerTemplate(1, QStringLiteral("5"), 4, text, length));
    QVERIFY(!single.ReadFingerTemplate(1, QStringLiteral("404"), 3, text, length));
    QVERIFY(!single.WriteFingerTemplate(1, QStringLiteral("5"), 2, QStringLiteral("not base64 !")));
}

void TestTerminalContract::eraseByBackupNumber_data()
{
    QTest::addColumn<QByteArray>("backend");
    QTest::addColumn<int>("backup");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("userKept");
    QTest::addColumn<int>("templatesLeft");
    QTest::addColumn<QByteArray>("passwordLeft");
    QTest::addColumn<uint>("cardLeft");
    // The expected values start from the user that eraseByBackupNumber() sets up: templates for
    // fingers 3 and 8, password 11, card 55. Backup numbers 3 and 5 name fingers, 10 the password,
    // 12 the whole user and 15 the card. Finger 5 and kind 13 are refused and change nothing.
    for (const QByteArray& backend : TerminalBackend::replyShapes()) {
        const auto row = [&](const char* what) -> QTestData& {
            return QTest::newRow((backend + ": " + what).constData());
        };
        row("finger 3") << backend << 3 << true << true << 1 << QByteArray("11") << 55u;
        row("finger without template") << backend << 5 << false << true << 2 << QByteArray("11") << 55u;
        row("password") << backend << 10 << true << true << 2 << QByteArray() << 55u;
        // The last two values are not looked at, because they are compared only when the user
        // still exists.
        row("whole user") << backend << 12 << true << false << 0 << QByteArray() << 0u;
        row("card") << backend << 15 << true << true << 2 << QByteArray("11") << 0u;
        row("unknown kind") << backend << 13 << false << true << 2 << QByteArray("11") << 55u;
    }
}

void TestTerminalContract::eraseByBackupNumber()
{
    QFETCH(int, backup);
    QFETCH(bool, accepted);
    QFETCH(bool, userKept);
    QFETCH(int, templatesLeft);
    QFETCH(QByteArray, passwordLeft);
    QFETCH(uint, cardLeft);
    auto b = backend();
    QVERIFY(b);
    b->zk(ZkA, [](ZkTerminalState& s) {
        s.writeUser({4, QStringLiteral("42"), "AYSE", "11", 0, true, 55});
        s.writeTemplate(4, 3, "three");
        s.writeTemplate(4, 8, "eight");
    });
    CZKEM zk(TerminalBackend::testOptions());
    QVERIFY(zk.ConnectNetwork(ZkA.address, ZkA.port));
    QCOMPARE(zk.EraseEnrollmentStr(1, QStringLiteral("42"), backup), accepted);
    QVERIFY(zk.CommitMachineData(1));
    b->zk(ZkA, [&](ZkTerminalState& s) {
        const ZkUser* u = s.findUser(QStringLiteral("42"));
        QCOMPARE(u != nullptr, userKept);
        QCOMPARE(int(s.templates.size()), templatesLeft);
        if (u) {
            QCOMPARE(u->password, passwordLeft);
            QCOMPARE(u->card, cardLeft);
        }
    });
    // The integer form reaches the same user.
    QCOMPARE(zk.EraseEnrollment(1, 42, 1, 12), userKept);
    QVERIFY(!b->zk(ZkA, [](ZkTerminalState& s) { return s.findUser(QStringLiteral("42")) != nullptr; }));
}

void TestTerminalContract::wipeAndCommit()
{
    auto b = backend();
    QVERIFY(b);
    b->zk(ZkA, [](ZkTerminalState& s) {
        s.writeUser({1, QStringLiteral("1"), "A", "", 0, true, 0});
        s.writeTemplate(1, 0, "t");
        s.present(QStringLiteral("1"), 1, 0, {2026, 1, 1, 1, 1, 1});
    });
    CZKEM zk(TerminalBackend::testOptions());
    QVERIFY(zk.ConnectNetwork(ZkA.address, ZkA.port));
    QVERIFY(zk.WipeMachineData(1));
    QVERIFY(zk.CommitMachineData(1));
    b->zk(ZkA, [](ZkTerminalState& s) {
        QVERIFY(s.users.isEmpty());
        QVERIFY(s.templates.isEmpty());
        QVERIFY(s.log.isEmpty());
        QCOMPARE(s.events.last().kind, QStringLiteral("commit"));
    });
    // Unlike LoadAttLog(), loading succeeds on an empty list; the emptiness shows at the first
    // NextUserInfo().
    QVERIFY(zk.LoadUserList(1));
    QString user, name, password;
    int privilege;
    bool enabled;
    QVERIFY(!zk.NextUserInfo(1, user, name, password, privilege, enabled));
}

void TestTerminalContract::privilegeRoundTrip()
{
    auto b = backend();
    QVERIFY(b);
    CZKEM zk(TerminalBackend::testOptions());
    QVERIFY(zk.ConnectNetwork(ZkA.address, ZkA.port));
    // Ids 1 to 4 get privileges 0 to 3 and cards 1000 to 1003, and only id 3 is disabled. The
    // checks at the end count back from the id: id 3 must have card 999 + 3 = 1002.
    for (int level = 0; level <= 3; ++level) {
        QVERIFY(zk.PresetCardNumber(QString::number(1000 + level)));
        QVERIFY(zk.WriteUserInfo(1, QString::number(level + 1), QStringLiteral("U"), QString(), level,
                                 level != 2));
    }
    // The tool that removes administrators: every user written back with privilege 0.
    CZKEM tool(TerminalBackend::testOptions());
    QVERIFY(tool.ConnectNetwork(ZkA.address, ZkA.port));
    QVERIFY(tool.LoadUserList(1));
    QVERIFY(tool.LoadTemplates(1));
    QString user, name, password;
    int privilege;
    bool enabled;
    QList<int> levels;
    while (tool.NextUserInfo(1, user, name, password, privilege, enabled)) {
        levels.append(privilege);
        // Levels must still come out as 0 to 3 although users are rewritten during the loop, since
        // the list was loaded before. The card is not preset, and must survive.
        QVERIFY(tool.WriteUserInfo(1, user, name, password, 0, enabled));
    }
    QCOMPARE(levels, QList<int>({0, 1, 2, 3}));
    b->zk(ZkA, [](ZkTerminalState& s) {
        for (const ZkUser& u : s.users) {
            QCOMPARE(u.privilege, 0);
            QCOMPARE(u.enabled, u.id != QLatin1String("3"));
            QCOMPARE(u.card, 999u + quint32(u.id.toInt()));
        }
    });
}

void TestTerminalContract::signalsRecorded()
{
    auto b = backend();
    QVERIFY(b);
    CZKEM zk(TerminalBackend::testOptions());
    QVERIFY(zk.ConnectNetwork(ZkA.address, ZkA.port));
    QVERIFY(zk.SetMachineOption(1, 5, 1));
    // Gate value 0 leaves no event: five calls give three. Reader 0 does leave one.
    for (const int value : {0, 10, 10, 10, 0})
        QVERIFY(zk.SignalGate(1, value));
    QVERIFY(zk.SignalGate(1, 0));
    QVERIFY(zk.SignalReader(0));
    QVERIFY(zk.SignalGate(1, 1));
    QVERIFY(zk.SignalReader(2));
    QVERIFY(zk.EnableMachine(1, false));
    const QList<TerminalEvent> expected = {{{}, "option", "5=1"}, {{}, "gate", "10"},  {{}, "gate", "10"},
                                           {{}, "gate", "10"},    {{}, "reader", "0"}, {{}, "gate", "1"},
                                           {{}, "reader", "2"}};
    QCOMPARE(b->zk(ZkA, [](ZkTerminalState& s) { return s.events; }), expected);
    QVERIFY(b->zk(ZkA, [](ZkTerminalState& s) { return s.enabled; })); // the probe leaves it usable

    SBXPC sb(TerminalBackend::testOptions());
    QVERIFY(sb.OpenLink(1, Sb.address, Sb.port, 0));
    QVERIFY(sb.SetDoorMode(1, 2));
    QVERIFY(sb.SetDoorMode(1, 3));
    QVERIFY(!sb.SetDoorMode(2, 3)); // no link for machine 2
    const QList<TerminalEvent> doors = {{{}, "door", "2"}, {{}, "door", "3"}};
    QCOMPARE(b->sb(Sb, [](SbTerminalState& s) { return s.events; }), doors);
}

void TestTerminalContract::smackbioPassagesHandedOutUntilConfirmed()
{
    auto b = backend();
    QVERIFY(b);
    b->sb(Sb, [](SbTerminalState& s) {
        s.machine = 3;
        s.present(21, 1, {2026, 12, 21, 12, 0, 1});
        s.present(22, 2, {2026, 12, 21, 12, 0, 2});
    });
    SBXPC sb(TerminalBackend::testOptions());
    QVERIFY(sb.OpenLink(3, Sb.address, Sb.port, 0));
    QVERIFY(sb.LoadLogRecords(3));
    int machine = 3, user, enrollMachine, verify, y, mo, d, h, mi, s, logId = 0, first = 0, second = 0;
    QVERIFY(sb.NextLogRecord(machine, machine, user, enrollMachine, verify, y, mo, d, h, mi, s));
    QCOMPARE(QList<int>({machine, user, enrollMachine, verify, y, mo, d, h, mi, s}),
             QList<int>({3, 21, 3, 1, 2026, 12, 21, 12, 0, 1}));
    // Tells the place of the record fetched last, so it has to be asked before the next fetch
    // moves on. Places grow in the order of the records, which is what lets a single confirmation
    // cover all records up to it.
    QVERIFY(sb.LogRecordPlace(logId, first));
    QVERIFY(sb.NextLogRecord(machine, machine, user, enrollMachine, verify, y, mo, d, h, mi, s));
    QCOMPARE(QList<int>({user, verify, s}), QList<int>({22, 2, 2}));
    QVERIFY(sb.LogRecordPlace(logId, second));
    QVERIFY(second > first);
    QVERIFY(!sb.NextLogRecord(machine, machine, user, enrollMachine, verify, y, mo, d, h, mi, s));

    // Not confirmed: the same records again, in their places.
    QVERIFY(sb.LoadLogRecords(3));
    int again = 0, againLog = 0;
    QVERIFY(sb.NextLogRecord(3, machine, user, enrollMachine, verify, y, mo, d, h, mi, s));
    QVERIFY(sb.LogRecordPlace(againLog, again));
    QCOMPARE(QList<int>({user, againLog, again}), QList<int>({21, logId, first}));

    // Confirmed up to the first: only the second comes again; another log's confirmation changes nothing.
    QVERIFY(sb.ConfirmLogRecords(3, logId, first));
    // Returns true although nothing is confirmed: the log number is not that of the loaded log.
    QVERIFY(sb.ConfirmLogRecords(3, logId + 1, second));
    // A passage that arrives in between queues up behind the unconfirmed one.
    b->sb(Sb, [](SbTerminalState& st) { st.present(23, 1, {2026, 12, 21, 13, 0, 0}); });
    QVERIFY(sb.LoadLogRecords(3));
    QVERIFY(sb.NextLogRecord(3, machine, user, enrollMachine, verify, y, mo, d, h, mi, s));
    QCOMPARE(user, 22);
    QVERIFY(sb.NextLogRecord(3, machine, user, enrollMachine, verify, y, mo, d, h, mi, s));
    QCOMPARE(user, 23);
    int third = 0;
    QVERIFY(sb.LogRecordPlace(logId, third));
    // Confirming the third place covers user 22's record too, which was never confirmed by itself.
    // With nothing left, LoadLogRecords() returns false.
    QVERIFY(sb.ConfirmLogRecords(3, logId, third));
    QVERIFY(!sb.LoadLogRecords(3));
}

void TestTerminalContract::smackbioEnrollments()
{
    auto b = backend();
    QVERIFY(b);
    SBXPC sb(TerminalBackend::testOptions());
    QVERIFY(sb.OpenLink(1, Sb.address, Sb.port, 0));
    int work = -1;
    // 4123456789 does not fit a signed 32-bit int, hence the 64-bit literal. work starts at -1 so
    // that the 0 below proves the call set it.
    QVERIFY(sb.WriteCardEnrollment(1, 5, 11, 0, work, 4123456789LL));
    QCOMPARE(work, 0);
    const QByteArray templ = everyByteValue(700);
    // Stored under backup number 0, next to the card under 11: these are the two entries counted
    // below for user 5.
    QVERIFY(sb.WriteEnrollment(1, 5, 1, 0, 0, templ, 0));
    QVERIFY(sb.WriteUserName(1, 5, QStringLiteral("ÖZGÜR ŞAHİN")));
    QVERIFY(!sb.WriteUserName(2, 5, QStringLiteral("NO LINK")));

    QVERIFY(sb.LoadUserIds(1));
    QList<SbEnrollmentId> ids;
    int user, enrollMachine, backup, privilege, enabled;
    while (sb.NextUserId(1, user, enrollMachine, backup, privilege, enabled))
        ids.append({user, enrollMachine, backup, privilege, enabled});
    QCOMPARE(ids.size(), 2);
    // Both enrollments were written with privilege 0, so the 3 read below comes from here.
    for (const SbEnrollmentId& id : ids)
        QVERIFY(sb.SetUserPrivilege(1, id.user, id.enrollMachine, id.backupNumber, 3));

    QByteArray data;
    int password = -1;
    QVERIFY(sb.ReadEnrollment(1, 5, 1, 0, privilege, data, password));
    QCOMPARE(data, templ);
    QCOMPARE(privilege, 3);
    QVERIFY(sb.ReadEnrollment(1, 5, 1, 11, privilege, data, password));
    // The card comes back as decimal text in data, not as a number.
    QCOMPARE(data, QByteArray("4123456789"));
    QVERIFY(!sb.ReadEnrollment(1, 5, 1, 4, privilege, data, password));
    QCOMPARE(b->sb(Sb, [](SbTerminalState& s) { return s.names.value(5); }), QStringLiteral("ÖZGÜR ŞAHİN"));

    QVERIFY(sb.WriteCardEnrollment(1, 5, 11, 0, work, 0)); // card 0 removes the card
    QVERIFY(!sb.ReadEnrollment(1, 5, 1, 11, privilege, data, password));
    // Backup number 12 removes all that is left of the user; a second try finds nothing and fails.
    QVERIFY(sb.RemoveEnrollment(1, 5, 1, 12));
    QCOMPARE(b->sb(Sb, [](SbTerminalState& s) { return s.enrollments.size(); }), 0);
    QVERIFY(!sb.RemoveEnrollment(1, 5, 1, 12));
    QVERIFY(sb.WriteEnrollment(1, 6, 1, 2, 0, "t", 0));
    QVERIFY(sb.WipeAllData(1));
    QCOMPARE(b->sb(Sb, [](SbTerminalState& s) { return s.enrollments.size(); }), 0);
}

QTEST_GUILESS_MAIN(TestTerminalContract)
#include "tst_terminalcontract.moc"
