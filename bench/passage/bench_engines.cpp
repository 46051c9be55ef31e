// The passage engines end to end over played terminals on loopback: a backlog of 10,000 stored records
// drained from one ZK terminal (fetched, decided, stored and committed), and the timer's
// idle tick with nine reachable terminals that hold nothing.

#include "benchfixture.h"
#include "emulator.h"

#include "passage/cardreaderengine.h"
#include "passage/connectionpass.h"
#include "passage/pollingdispatcher.h"
#include "passage/sdkinstances.h"
#include "passage/zkfingerprintengine.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/sys/clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace yt::passage;

namespace
{

int kBacklog = 10000;
constexpr int kIdleTicks = 200;
const QString kBase = QStringLiteral("127.0.90.");

QString address(int n)
{
    return kBase + QString::number(n + 1);
}

struct World {
    QTemporaryDir work;
    yt::emulator::Emulator emulator;
    yt::db::Database db;
    std::unique_ptr<yt::db::Transaction> tr;
    SdkInstances sdk;
    TerminalList list;

    // Terminal rows 1 to `terminals`: the first with `firstKind`, the others fingerprint readers.
    World(int terminals, const QString& firstKind)
    {
        yt::emulator::EmulatorConfig config;
        for (int n = 1; n <= terminals; ++n)
            config.zk.append({address(n), 4370});
        QString error;
        if (!emulator.start(config, &error))
            qFatal("emulator: %s", qPrintable(error));
        const QString file = work.filePath("work.fdb");
        QFile::copy(BenchFixture::cachedFile(10000), file);
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        db.open({file, QStringLiteral("SYSDBA"), QStringLiteral("bench"), 10});
        tr = std::make_unique<yt::db::Transaction>(db);
        yt::db::Query row(*tr,
                          "insert into BAGLANTI (SIRA, CIHAZADI, PASSWORD, PORTNO, IPADRES, IPPORT, DURUMU, "
                          "GRUP) values (:S, :A, 'ZKSOFTWARE', :K, :IP, '4370', 'Giriş', 'G1')");
        for (int n = 1; n <= terminals; ++n) {
            row.bindValue("S", n);
            row.bindValue("A", QStringLiteral("Cihaz %1").arg(n));
            row.bindValue("K", n == 1 ? firstKind : kFingerprintReader);
            row.bindValue("IP", address(n));
            row.execute();
        }
        tr->commitRetaining();
        list = loadTerminalRows(*tr);
        ConnectionPass(sdk, *tr, true).run(list, 0);
        list.first();
    }
    ~World()
    {
        tr->commit();
        emulator.stop();
    }
    EngineContext context()
    {
        return EngineContext{*tr,
                             sdk,
                             [] { return PassageSettings{true, true, false}; },
                             work.filePath("Yedek/yedek.txt"),
                             nullptr,
                             nullptr,
                             {}};
    }
};

void drainBacklog(QTextStream& out)
{
    World world(1, kFingerprintReader);
    const QDate day = BenchFixture::nextDay(10000);
    const yt::sys::FixedClock clock(QDateTime(day, QTime(12, 30)));
    const yt::sys::ScopedClock useClock(clock);
    world.emulator.park().with(address(1), 4370, [&](yt::terminal::TerminalPark::Terminal* t) {
        for (int i = 0; i < kBacklog; ++i) {
            yt::terminal::ZkAttRecord r;
            r.userId = QString::number(i % BenchFixture::cardHolders + 1);
            r.time = {day.year(), day.month(), day.day(), 12, i / 60 % 60, i % 60};
            t->zk.log.append(r);
        }
    });
    {
        // What one commit of a changed row costs on this disk.
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 50; ++i) {
            yt::db::Query(*world.tr, "update BAGLANTI set SAYI = 1 where SIRA = 1").execute();
            world.tr->commitRetaining();
        }
        out << "  one commit of a changed row: " << QString::number(timer.nsecsElapsed() / 50e6, 'f', 2)
            << " ms\n";
    }
    EngineContext context = world.context();
    ZkFingerprintEngine engine(context);
    PassReport report;
    QElapsedTimer timer;
    timer.start();
    passAndWait(engine, world.list, report);
    const double seconds = timer.nsecsElapsed() / 1e9;

    yt::db::Query rows(*world.tr, "select count(*) from ISLEM where TARIH = :D");
    rows.bindValue("D", day);
    rows.execute();
    rows.next();
    const int stored = rows.value(0).toInt();
    int left = 0;
    world.emulator.park().with(
        address(1), 4370, [&](yt::terminal::TerminalPark::Terminal* t) { left = int(t->zk.log.size()); });
    out << "backlog of " << kBacklog << " records, one ZK fingerprint terminal (5,000 card holders, 10,000 "
        << "earlier passages, forced writes):\n"
        << "  drained in " << QString::number(seconds, 'f', 2) << " s, "
        << QString::number(kBacklog / seconds, 'f', 0) << " records/s, "
        << QString::number(seconds * 1000 / kBacklog, 'f', 2) << " ms per record\n"
        << "  rows stored " << stored << ", left on the terminal " << left
        << (report.isEmpty() ? QString() : ", messages: " + report.text()) << "\n";
}

void idleTick(QTextStream& out)
{
    World world(9, kCardReader);
    EngineContext context = world.context();
    CardReaderEngine card(context);
    ZkFingerprintEngine fingerprint(context);
    for (const auto& [type, name] :
         {std::pair{4, "card engine"}, std::pair{1, "card + fingerprint engines"}}) {
        PollingDispatcher dispatcher({&card, &fingerprint, nullptr}, world.list,
                                     {[type = type] {
                                          return PollingState{"Online", type, true};
                                      },
                                      [](const QString& m) { qWarning("%s", qPrintable(m)); },
                                      {}});
        std::vector<double> ms;
        for (int i = 0; i < kIdleTicks; ++i) {
            // The fingerprint engine tests the current row: the start-up leaves it on the first one.
            world.list.first();
            world.list.rows[0].readerKind = kCardReader;
            QElapsedTimer timer;
            timer.start();
            dispatcher.tick();
            ms.push_back(timer.nsecsElapsed() / 1e6);
        }
        std::sort(ms.begin(), ms.end());
        out << "idle tick, nine reachable ZK terminals, " << name << ": median "
            << QString::number(ms[ms.size() / 2], 'f', 2) << " ms, p95 "
            << QString::number(ms[ms.size() * 95 / 100], 'f', 2) << " ms, max "
            << QString::number(ms.back(), 'f', 2) << " ms\n";
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc > 1)
        kBacklog = QString::fromLocal8Bit(argv[1]).toInt(); // a smaller backlog for a quick look
    idleTick(out);
    out.flush();
    drainBacklog(out);
    return 0;
}
