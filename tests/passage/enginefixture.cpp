/*
 * Builds the surroundings in which the passage engines are tested: emulated terminals, a temporary
 * database, a fixed clock and an engine context that ties them together. The constructor gives the
 * emulator and the BAGLANTI table the same addresses, so the rows loaded into the list lead to the
 * emulated terminals. A test then adds holders, connects, presents passages and runs an engine.
 * What the engine did is read back from the terminals' logs and events, from ISLEM and from the
 * log file. Setup or control commands that fail end the program at once, so they can't be mistaken
 * for an engine's result.
 */
#include "enginefixture.h"

#include "passage/cardreaderengine.h"
#include "passage/connectionpass.h"
#include "passage/smackbioengine.h"
#include "passage/zkfingerprintengine.h"
#include "platform/db/query.h"
#include "platform/sys/pathmapper.h"
#include "platform/terminal/simulatedlinks.h"
#include "platform/terminal/terminaloptions.h"
#include "support/testdatabase.h"

#include <QFile>

#include <QStringDecoder>
#include <QTest>
#include <algorithm>

using namespace yt::passage;
using yt::db::Query;

// ZkCard leaves the switch and shares the last return, so each kind yields an engine. With no
// default label, the compiler can warn when a new kind has no case.
std::unique_ptr<PollingEngine> makeEngine(PassageEngine kind, EngineContext& context)
{
    switch (kind) {
    case PassageEngine::ZkFingerprint:
        return std::make_unique<ZkFingerprintEngine>(context);
    case PassageEngine::SmackBio:
        return std::make_unique<SmackBioEngine>(context);
    case PassageEngine::ZkCard:
        break;
    }
    return std::make_unique<CardReaderEngine>(context);
}

// m_useClock is built from m_clock, so the header has to keep m_clock declared before it; members
// are initialised in the order of declaration.
EngineWorld::EngineWorld(const QString& addressBase, const QList<Terminal>& terminals, Links links)
    : m_base(addressBase), m_links(links), m_clock(QDateTime(QDate(2024, 6, 5), QTime(12, 30))),
      m_useClock(m_clock)
{
    yt::terminal::TerminalOptions options;
    options.callTimeoutMs = 1500;
    yt::terminal::TerminalOptions::setDefaults(options);
    yt::emulator::EmulatorConfig config;
    config.control = yt::emulator::Endpoint{QStringLiteral("127.0.0.1"), 0};
    for (const Terminal& t : terminals) {
        // Recorded before unplayed terminals are skipped, because address, port and addTerminalRow
        // need the kind for those as well. Without the entry, an unplayed SMACKBIO row would get
        // the ZK port.
        m_kind[t.number] = t.brand.startsWith(QLatin1String("SMACKBIO"));
        // Such a terminal still gets its BAGLANTI row below, which gives a test a terminal that
        // the emulator does not serve.
        if (!t.played)
            continue;
        // In process, the terminals go straight into the emulator's park; over the network they
        // are listed as endpoints that the emulator opens when it starts.
        if (links == Links::InProcess)
            emulator.park().add(isSmackBio(t.number) ? yt::terminal::TerminalPark::Kind::Sb
                                                     : yt::terminal::TerminalPark::Kind::Zk,
                                address(t.number), port(t.number));
        else
            (isSmackBio(t.number) ? config.smackbio : config.zk).append({address(t.number), port(t.number)});
    }
    // Hands out a pointer to the park inside this object's emulator, so the destructor has to take
    // it back.
    if (links == Links::InProcess)
        yt::terminal::installSimulatedPark(&emulator.park());
    QString error;
    if (!emulator.start(config, &error))
        qFatal("emulator: %s", qPrintable(error));
    // Installed as a site installs them: each ZK terminal has its row's number as its machine number.
    for (const Terminal& t : terminals)
        if (t.played && !isSmackBio(t.number))
            emulator.park().with(address(t.number), port(t.number),
                                 [&](yt::terminal::TerminalPark::Terminal* p) {
                                     p->zk.options.insert("DeviceID", QByteArray::number(t.number));
                                 });
    dbPath = root.filePath(QStringLiteral("QAVKOOP.GDB"));
    yt::testsupport::createTestDatabase(dbPath);
    db = yt::testsupport::openTestDatabase(dbPath);
    tr = std::make_unique<yt::db::Transaction>(*db);
    // The meal name 'Öğle' is the one addHolder writes into HAKEDIS; the two must stay the same.
    Query(*tr, "insert into OGUNTANIM (SIRA, OGUNADI, GRUBU, TUTAR, TUTAR1, TUTAR2, TUTAR3) "
               "values (1, 'Öğle', 'ÖĞLE', 10, 8, 6, 4)")
        .execute();
    // addTerminalRow puts every terminal into this group G1.
    Query(*tr, "insert into CIHAZGRUPTANIM (SIRA, ADI, SAYI) values (1, 'G1', 100000)").execute();
    for (const Terminal& t : terminals)
        addTerminalRow(t);
    tr->commitRetaining();
    reloadRows();
    // A terminal whose link failed is tried again at once (the waits have their own test).
    sdk.setRetryWaits(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
    const yt::sys::PathMapper paths(root.path(), root.filePath(QStringLiteral("yedekleme")));
    // The settings are fetched through a lambda at each call, so a test may change `settings`
    // after construction. The context also refers to tr and sdk and must not outlive them.
    context.reset(new EngineContext{
        *tr, sdk, [this] { return settings; }, paths.passageLogPath(), nullptr, nullptr, {}});
}

// Takes things down against the direction of their dependencies: the context uses the transaction,
// and the transaction uses the database. Open work is committed before the transaction goes, and
// the simulated park is uninstalled before its emulator stops.
EngineWorld::~EngineWorld()
{
    context.reset();
    if (tr && tr->isActive())
        tr->commit();
    tr.reset();
    db.reset();
    if (m_links == Links::InProcess)
        yt::terminal::installSimulatedPark(nullptr);
    emulator.stop();
}

QString EngineWorld::address(int number) const
{
    // Row 1 on base "127.0.61" is at 127.0.61.2.
    return QStringLiteral("%1.%2").arg(m_base).arg(number + 1);
}

int EngineWorld::port(int number) const
{
    return isSmackBio(number) ? 5005 : 4370;
}

bool EngineWorld::isSmackBio(int number) const
{
    // A number that was not among the constructor's terminals gives false and so counts as a ZK
    // terminal.
    return m_kind.value(number);
}

// Address and port come from the same functions the emulator was set up with, so row and terminal
// can't drift apart. The port is stored as text.
void EngineWorld::addTerminalRow(const Terminal& t)
{
    Query q(*tr, "insert into BAGLANTI (SIRA, CIHAZADI, PASSWORD, PORTNO, IPADRES, IPPORT, DURUMU, GRUP) "
                 "values (:S, :A, :B, :K, :IP, :P, :D, 'G1')");
    q.bindValue("S", t.number);
    q.bindValue("A", QStringLiteral("Cihaz %1").arg(t.number));
    q.bindValue("B", t.brand);
    q.bindValue("K", t.readerKind);
    q.bindValue("IP", address(t.number));
    q.bindValue("P", QString::number(port(t.number)));
    q.bindValue("D", t.direction);
    q.execute();
}

// The two rows are joined by the key, not by the card number: KART.SIRA and HAKEDIS.KARTID both
// hold `key`, while `card` is only stored in KARTNO.
void EngineWorld::addHolder(int card, int key, const QString& name)
{
    Query person(*tr, "insert into KART (SIRA, KARTNO, ADI, SOYADI, BASTAR, KONTOR, HAFTALIK) "
                      "values (:SIRA, :KARTNO, :ADI, 'Test', '01.01.2024', 'False', 'False')");
    person.bindValue("SIRA", key);
    person.bindValue("KARTNO", card);
    person.bindValue("ADI", name);
    person.execute();
    Query right(*tr,
                "insert into HAKEDIS (KARTID, BASTAR, BITTAR, OGUNADI, BASSAAT, BITSAAT, CIKIS, MIKTAR) "
                "values (:K, '01.06.2024', '30.06.2024', 'Öğle', '11:30:00', '13:30:00', '14:30:00', 99)");
    right.bindValue("K", key);
    right.execute();
    tr->commitRetaining();
}

// Replaces the list as a whole, so a test that changes BAGLANTI calls this to see the change.
void EngineWorld::reloadRows()
{
    list = loadTerminalRows(*tr);
}

void EngineWorld::connectAll(bool softwareGate)
{
    ConnectionPass(sdk, *tr, softwareGate).run(list, 0);
    // Puts the list back on its first row, wherever the pass left it.
    list.first();
}

namespace
{
QByteArray controlLine(const QString& line)
{
    return line.toUtf8();
}
} // namespace

void EngineWorld::present(int number, int user, const QString& at, bool exit)
{
    const QByteArray reply =
        emulator.control(controlLine(QStringLiteral("present %1 %2 card %3 %4")
                                         .arg(address(number))
                                         .arg(user)
                                         .arg(exit ? QStringLiteral("out") : QStringLiteral("in"), at)));
    // A passage that was not accepted would later look like one the engine lost, so the run stops
    // here.
    if (!reply.startsWith("OK"))
        qFatal("present: %s", reply.constData());
}

void EngineWorld::appendZkRecord(int number, const QString& user, int verifyType,
                                 const yt::terminal::TerminalTime& t)
{
    // Writes into the terminal's log directly, without a control command that would check the
    // values.
    emulator.park().with(address(number), port(number), [&](yt::terminal::TerminalPark::Terminal* terminal) {
        yt::terminal::ZkAttRecord r;
        r.userId = user;
        r.verifyType = verifyType;
        r.time = t;
        terminal->zk.log.append(r);
    });
}

// Counts the records in the terminal's own log, whichever brand it is. Compared before and after a
// run, it shows whether records were removed from the terminal.
int EngineWorld::storedOnTerminal(int number)
{
    return emulator.park().with(address(number), port(number), [&](yt::terminal::TerminalPark::Terminal* t) {
        return int(isSmackBio(number) ? t->sb.log.size() : t->zk.log.size());
    });
}

// Each event becomes its kind and its value with a space between, in the order of the terminal's
// list.
QStringList EngineWorld::events(int number)
{
    QStringList out;
    emulator.park().with(address(number), port(number), [&](yt::terminal::TerminalPark::Terminal* t) {
        for (const auto& e : isSmackBio(number) ? t->sb.events : t->zk.events)
            out << e.kind + QLatin1Char(' ') + e.value;
    });
    return out;
}

// The fault name goes to the emulator unchanged; a name it does not accept ends the program.
void EngineWorld::setFault(int number, const QString& fault)
{
    const QByteArray reply =
        emulator.control(controlLine(QStringLiteral("fault %1 %2").arg(address(number), fault)));
    if (!reply.startsWith("OK"))
        qFatal("fault: %s", reply.constData());
}

// The condition is put into the SQL as it stands, for example "SIRAKOD = 4"; an empty one counts
// the whole table. The count runs in `tr` and so includes that transaction's uncommitted rows.
int EngineWorld::passageRows(const QString& where)
{
    Query q(*tr, QStringLiteral("select count(*) from ISLEM") +
                     (where.isEmpty() ? QString() : QStringLiteral(" where ") + where));
    q.execute();
    q.next();
    return q.value(0).toInt();
}

QStringList EngineWorld::logLinesByTerminal() const
{
    QStringList lines = logLines();
    // Compares the first comma-separated field as a number, so terminal 10 comes after terminal 2.
    // The sort has to be stable, or the lines of one terminal could change places.
    std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
        return a.section(QLatin1Char(','), 0, 0).toInt() < b.section(QLatin1Char(','), 0, 0).toInt();
    });
    return lines;
}

QStringList EngineWorld::logLines() const
{
    // A log file that can't be opened, for example because nothing has been logged yet, gives an
    // empty list and no failure.
    QFile file(context->logPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The log is in the Turkish Windows code page; read as UTF-8, its Turkish letters would be
    // lost.
    const QString text = QStringDecoder("windows-1254").decode(file.readAll());
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // Text that ends with a line break leaves an empty last piece: "a\r\nb\r\n" splits into "a",
    // "b" and "". Only that piece is dropped, so empty lines inside the log still show.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}
