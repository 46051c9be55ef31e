// The emulator as the demo runs it: a separate process with a state file, driven through
// its command line and control port, reached by the controls over loopback.
#include "platform/terminal/czkem.h"
#include "platform/terminal/sbxpc.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace
{
const QString ZkA = QStringLiteral("127.0.33.2");
const QString ZkB = QStringLiteral("127.0.33.3");
const QString Sb = QStringLiteral("127.0.33.4");

QString emulatorProgram()
{
    // YT_BINARY_DIR must be set for the test run and name the directory that holds
    // tools/terminal-emulator. The same program serves as emulator and, in client(), as control
    // client.
    return qEnvironmentVariable("YT_BINARY_DIR") +
           QStringLiteral("/tools/terminal-emulator/terminal-emulator");
}

yt::terminal::TerminalOptions options()
{
    yt::terminal::TerminalOptions o;
    o.callTimeoutMs = 2000;
    return o;
}
} // namespace

class TestEmulatorProcess : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs init() and cleanup() around each test and each data row, so every one of them
    // gets a new process and a newly written state file.
    void init();
    void cleanup();
    void presentedPassagesReachTheControls();
    void signalsAreListedOnTheControlPort();
    void faultsSetOnTheControlPort();
    void badControlCommands_data();
    void badControlCommands();
    void stateSurvivesARestart();

private:
    void startEmulator();
    void stopEmulator();
    // Runs the program as a control client; returns its output, exit code in *code.
    QString client(const QStringList& words, int* code = nullptr);

    QTemporaryDir m_dir;
    QString m_state;
    std::unique_ptr<QProcess> m_process;
    int m_controlPort = 0;
};

void TestEmulatorProcess::init()
{
    m_state = m_dir.filePath(QStringLiteral("terminals.json"));
    QFile::remove(m_state);
    // Only ZkA comes from the state file; ZkB and Sb are named on the command line, so both ways
    // of adding a terminal are in use.
    const QJsonObject zk{
        {"kind", "zk"},
        {"address", ZkA},
        {"port", 4370},
        {"users", QJsonArray{QJsonObject{
                      {"serial", 1}, {"id", "5"}, {"name", "GÜL ŞEN"}, {"card", 123456}, {"privilege", 3}}}}};
    QFile file(m_state);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject{{"terminals", QJsonArray{zk}}}).toJson());
    file.close();
    startEmulator();
}

void TestEmulatorProcess::cleanup()
{
    stopEmulator();
}

void TestEmulatorProcess::startEmulator()
{
    m_process = std::make_unique<QProcess>();
    // Error output goes through to the test's own, while standard output stays readable here
    // because the port is announced on it.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->start(emulatorProgram(), {"--state", m_state, "--zk", ZkB + ":4370", "--smackbio",
                                         Sb + ":5005", "--control", "127.0.0.1:0"});
    QVERIFY2(m_process->waitForStarted(5000), qPrintable(m_process->errorString()));
    // The banner doubles as the sign that the emulator is ready. Port 0 leaves the choice to the
    // system, so the number has to be taken from this text after each start.
    QVERIFY(m_process->waitForReadyRead(10000));
    const QString banner = QString::fromUtf8(m_process->readAllStandardOutput());
    const auto match = QRegularExpression(QStringLiteral("control port (\\d+)")).match(banner);
    QVERIFY2(match.hasMatch(), qPrintable(banner));
    m_controlPort = match.captured(1).toInt();
}

void TestEmulatorProcess::stopEmulator()
{
    if (!m_process)
        return;
    m_process->terminate(); // SIGTERM to this process only
    if (!m_process->waitForFinished(5000))
        m_process->kill();
    QCOMPARE(m_process->exitCode(), 0);
    m_process.reset();
}

QString TestEmulatorProcess::client(const QStringList& words, int* code)
{
    // Without --state and terminals the program sends the words to the running emulator. The tests
    // below rely on a reply that begins with OK and exit code 0, or ERR and exit code 1.
    QProcess p;
    p.start(emulatorProgram(),
            QStringList{"--control", QStringLiteral("127.0.0.1:%1").arg(m_controlPort)} + words);
    p.waitForFinished(10000);
    if (code)
        *code = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

void TestEmulatorProcess::presentedPassagesReachTheControls()
{
    int code = -1;
    QCOMPARE(client({"present", ZkA, "5", "finger", "out", "2026-12-21T12:00:07"}, &code),
             QStringLiteral("OK\n"));
    QCOMPARE(code, 0);
    client({"present", Sb, "9", "card", "2026-12-21T12:00:08"}, &code);
    QCOMPARE(code, 0);

    CZKEM zk(options());
    QVERIFY(zk.ConnectNetwork(ZkA, 4370));
    QVERIFY(zk.LoadAttLog(1));
    QString user;
    int verify, inOut, y, mo, d, h, mi, s, w;
    QVERIFY(zk.NextAttRecordStr(1, user, verify, inOut, y, mo, d, h, mi, s, w));
    QCOMPARE(user, QStringLiteral("5"));
    // "finger" arrives as verify 1 and "out" as inOut 1, followed by the time 12:00:07.
    QCOMPARE(QList<int>({verify, inOut, h, mi, s}), QList<int>({1, 1, 12, 0, 7}));

    SBXPC sb(options());
    QVERIFY(sb.OpenLink(1, Sb, 5005, 0));
    QVERIFY(sb.LoadLogRecords(1));
    int m, u, e, v;
    QVERIFY(sb.NextLogRecord(1, m, u, e, v, y, mo, d, h, mi, s));
    QCOMPARE(QList<int>({u, v, s}), QList<int>({9, 2, 8}));
    int logId = 0, number = 0;
    // Reading a record does not remove it. Its place has to be confirmed before the control port
    // reports an empty log.
    QVERIFY(sb.LogRecordPlace(logId, number));
    QVERIFY(sb.ConfirmLogRecords(1, logId, number));
    QCOMPARE(client({"log", Sb}), QStringLiteral("OK 0\n"));
}

void TestEmulatorProcess::signalsAreListedOnTheControlPort()
{
    CZKEM zk(options());
    QVERIFY(zk.ConnectNetwork(ZkA, 4370));
    QVERIFY(zk.SignalGate(1, 10));
    QVERIFY(zk.SignalReader(2));
    SBXPC sb(options());
    QVERIFY(sb.OpenLink(1, Sb, 5005, 0));
    QVERIFY(sb.SetDoorMode(1, 3));
    // The first line counts the events and each event follows on its own line, oldest first.
    // value() yields an empty string for a missing line, so a short reply fails the check and does
    // not crash.
    const QStringList zkEvents = client({"events", ZkA}).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(zkEvents.value(0), QStringLiteral("OK 2"));
    QVERIFY(zkEvents.value(1).endsWith(QStringLiteral(" gate 10")));
    QVERIFY(zkEvents.value(2).endsWith(QStringLiteral(" reader 2")));
    QVERIFY(client({"events", Sb}).endsWith(QStringLiteral(" door 3\n")));
    QCOMPARE(client({"users", ZkA}), QStringLiteral("OK 1\n5 3 1 123456 0 GÜL ŞEN\n"));
}

void TestEmulatorProcess::faultsSetOnTheControlPort()
{
    QCOMPARE(client({"fault", ZkA, "unreachable"}), QStringLiteral("OK\n"));
    CZKEM zk(options());
    QVERIFY(!zk.ConnectNetwork(ZkA, 4370));
    QVERIFY(zk.ConnectNetwork(ZkB, 4370)); // the other terminal on the same port is not affected
    QCOMPARE(client({"fault", ZkA, "none"}), QStringLiteral("OK\n"));
    QVERIFY(zk.ConnectNetwork(ZkA, 4370));
    // This fault hits one named command: the clear is refused but the connection stays up.
    QCOMPARE(client({"fault", ZkA, "fail", "clearAttLog"}), QStringLiteral("OK\n"));
    QVERIFY(!zk.ClearAttLog(1));
    QVERIFY(zk.isConnected());
}

void TestEmulatorProcess::badControlCommands_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::newRow("unknown command") << QStringList{"explode", ZkA};
    QTest::newRow("no such terminal") << QStringList{"present", "127.0.33.99", "5", "finger"};
    QTest::newRow("neither finger nor card") << QStringList{"present", ZkA, "5", "iris"};
    QTest::newRow("bad time") << QStringList{"present", ZkA, "5", "card", "2026-13-45T99:00:00"};
    QTest::newRow("SMACKBIO user not a number") << QStringList{"present", Sb, "A5", "card"};
    QTest::newRow("ZK user id over 8 characters") << QStringList{"present", ZkA, "123456789", "card"};
    QTest::newRow("unknown fault") << QStringList{"fault", ZkA, "melt"};
}

void TestEmulatorProcess::badControlCommands()
{
    QFETCH(QStringList, words);
    // Starts at the success value, so the 1 below must have come from the client.
    int code = 0;
    QVERIFY(client(words, &code).startsWith(QStringLiteral("ERR ")));
    QCOMPARE(code, 1);
    QCOMPARE(client({"log", ZkA}), QStringLiteral("OK 0\n")); // nothing was stored
}

void TestEmulatorProcess::stateSurvivesARestart()
{
    {
        // The block ends both controls before the emulator is stopped.
        CZKEM zk(options());
        QVERIFY(zk.ConnectNetwork(ZkB, 4370));
        QVERIFY(zk.PresetCardNumber(QStringLiteral("777")));
        QVERIFY(zk.WriteUserInfo(1, QStringLiteral("31"), QStringLiteral("İSMAİL"), QString(), 0, true));
        // The template holds a zero byte and bytes above 127, so it survives only if the state
        // file keeps binary data whole. The length 4 is needed because a C string would end at
        // \x00.
        QVERIFY(zk.WriteFingerTemplate(1, QStringLiteral("31"), 6,
                                       QString::fromLatin1(QByteArray("\x00\x01\xfe\xff", 4).toBase64())));
        SBXPC sb(options());
        QVERIFY(sb.OpenLink(1, Sb, 5005, 0));
        int work;
        // Backup number 11 is the card slot; ReadEnrollment() below returns it as the text 888.
        QVERIFY(sb.WriteCardEnrollment(1, 31, 11, 0, work, 888));
    }
    // init() does not run in between, so the file is not rewritten and the data read below can
    // only come from what the first process saved.
    stopEmulator();
    startEmulator();
    CZKEM zk(options());
    QVERIFY(zk.ConnectNetwork(ZkB, 4370));
    QVERIFY(zk.LoadUserList(1));
    QString user, name, password, card, text;
    int privilege, length;
    bool enabled;
    QVERIFY(zk.NextUserInfo(1, user, name, password, privilege, enabled));
    // Belongs to the user NextUserInfo() has just returned, so the order of the two calls matters.
    QVERIFY(zk.ReadCardNumber(card));
    QCOMPARE(QStringList({user, name, card}), QStringList({"31", QStringLiteral("İSMAİL"), "777"}));
    QVERIFY(zk.ReadFingerTemplate(1, user, 6, text, length));
    QCOMPARE(QByteArray::fromBase64(text.toLatin1()), QByteArray("\x00\x01\xfe\xff", 4));
    SBXPC sb(options());
    QVERIFY(sb.OpenLink(1, Sb, 5005, 0));
    QByteArray data;
    int pw;
    QVERIFY(sb.ReadEnrollment(1, 31, 1, 11, privilege, data, pw));
    QCOMPARE(data, QByteArray("888"));
}

QTEST_GUILESS_MAIN(TestEmulatorProcess)
#include "tst_emulatorprocess.moc"
