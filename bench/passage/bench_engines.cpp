// The passage engines end to end over played terminals on loopback:
// - a backlog of 10,000 stored records drained from one ZK terminal (fetched, decided, stored and
//   committed), with the database's work per record (commits, pages, records read by table), which the
//   machine's load does not change; under valgrind --tool=callgrind the drain alone is dumped as the
//   part "drain", for the instructions per record ("bench_engines drain" runs only this);
// - the screen thread's share of an idle tick with nine reachable terminals that hold nothing;
// - a terminal that answers every call in 2.5 s beside a healthy one, with the main window's timer: how
//   soon the healthy terminal's passages are stored and how long the screen's thread is held at most.

#include "benchfixture.h"
#include "emulator.h"

#include "passage/cardreaderengine.h"
#include "passage/connectionpass.h"
#include "passage/occupancytally.h"
#include "passage/passagepolling.h"
#include "passage/pollingdispatcher.h"
#include "passage/sdkinstances.h"
#include "passage/zkfingerprintengine.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/sys/clock.h"
#include "platform/terminal/terminaloptions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
// Without the valgrind header both macros expand to nothing: the program still builds and prints
// its times, but dumps no "drain" part.
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>
#include <vector>

using namespace yt::passage;

namespace
{

// Not constant, because main replaces it with a number given on the command line.
int kBacklog = 10000;
constexpr int kIdleTicks = 200;
const QString kBase = QStringLiteral("127.0.90.");

// Terminal n gets n + 1 as the last octet, so terminal 1 ends in 2. The emulator, the BAGLANTI
// rows and the later control commands all use this function and so agree.
QString address(int n)
{
    return kBase + QString::number(n + 1);
}

// Everything one measurement needs: emulated terminals, a private copy of the database, the open
// transaction and the connected terminal list. Members are destroyed in reverse order, so the
// transaction goes before the database and the temporary directory last.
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
        // The emulator has to listen before ConnectionPass below tries to reach the terminals.
        yt::emulator::EmulatorConfig config;
        for (int n = 1; n <= terminals; ++n)
            config.zk.append({address(n), 4370});
        QString error;
        if (!emulator.start(config, &error))
            qFatal("emulator: %s", qPrintable(error));
        // Works on a copy so that the cached file keeps its state for the next run. QFile::copy
        // takes over the source's permissions, so a write-protected original would give a copy
        // that cannot be written; hence the line after it.
        const QString file = work.filePath("work.fdb");
        QFile::copy(BenchFixture::cachedFile(10000), file);
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        db.open({file, QStringLiteral("SYSDBA"), QStringLiteral("bench"), 10});
        // Held by pointer because the transaction can be made only after the database has been
        // opened in this body.
        tr = std::make_unique<yt::db::Transaction>(db);
        // PORTNO takes the kind of reader, bound as :K, and not a network port; that one is in
        // IPPORT.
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
        // Commits the rows but keeps the transaction in use, as the list, the engines and the
        // queries below all work through it.
        tr->commitRetaining();
        list = loadTerminalRows(*tr);
        ConnectionPass(sdk, *tr, true).run(list, 0);
        // The run above can leave another row current, and the fingerprint engine looks at the
        // current one.
        list.first();
    }
    // Commits what is still open and stops the emulator while all members exist.
    ~World()
    {
        tr->commit();
        emulator.stop();
    }
    // The context refers to members of this World, so the World must outlive each engine built on
    // it.
    EngineContext context()
    {
        EngineContext c{*tr,
                        sdk,
                        [] { return PassageSettings{true, true, false}; },
                        work.filePath("Yedek/yedek.txt"),
                        nullptr,
                        nullptr,
                        {}};
        c.occupancy = &occupancy; // as the program's polling keeps them, across slices and passes
        return c;
    }
    DayOccupancy occupancy;
};

// The database's work as its monitoring tables count it: this attachment's pages and records, the
// pages the whole engine wrote (its own threads included), and the transaction number, which every
// commit moves on.
struct DatabaseWork {
    // Running totals; only the difference between two snapshots says anything about the work
    // between them.
    qint64 fetches = 0, reads = 0, writes = 0, marks = 0, allWrites = 0;
    qint64 indexReads = 0, seqReads = 0, inserts = 0, updates = 0, deletes = 0;
    qint64 transaction = 0;
    std::map<QString, std::pair<qint64, qint64>> tables; // indexed and sequential reads by table

    // Call it once before and once after the work. The transaction number is read through the
    // working transaction, the other figures through a new one, because monitoring tables keep the
    // state of their first read until the transaction ends. The first snapshot's own transaction
    // takes a number too, so the commit count comes out one higher: 10,001 for 10,000 commits,
    // which two decimals per record do not show.
    static DatabaseWork now(yt::db::Database& db, yt::db::Transaction& tr)
    {
        DatabaseWork w;
        {
            yt::db::Query t(tr, "select current_transaction from RDB$DATABASE");
            t.execute();
            t.next();
            w.transaction = t.value(0).toLongLong();
        }
        yt::db::Transaction monitor(db); // a fresh snapshot of the monitoring tables
        yt::db::Query q(
            monitor, "select io.MON$PAGE_FETCHES, io.MON$PAGE_READS, io.MON$PAGE_WRITES, io.MON$PAGE_MARKS, "
                     "r.MON$RECORD_IDX_READS, r.MON$RECORD_SEQ_READS, r.MON$RECORD_INSERTS, "
                     "r.MON$RECORD_UPDATES, r.MON$RECORD_DELETES, "
                     "(select d.MON$PAGE_WRITES from MON$DATABASE m join MON$IO_STATS d "
                     "on d.MON$STAT_ID = m.MON$STAT_ID) "
                     "from MON$ATTACHMENTS a join MON$IO_STATS io on io.MON$STAT_ID = a.MON$STAT_ID "
                     "join MON$RECORD_STATS r on r.MON$STAT_ID = a.MON$STAT_ID "
                     "where a.MON$ATTACHMENT_ID = current_connection");
        q.execute();
        q.next();
        // The targets stand in the order of the selected columns, with the engine-wide writes last
        // because the subselect is the last column. A new column needs its place here and a higher
        // loop limit.
        qint64* f[] = {&w.fetches,  &w.reads,   &w.writes,  &w.marks,   &w.indexReads,
                       &w.seqReads, &w.inserts, &w.updates, &w.deletes, &w.allWrites};
        for (int i = 0; i < 10; ++i)
            *f[i] = q.value(i).toLongLong();
        q.close();
        // The names are trimmed because the monitoring table pads them with blanks; they become
        // the keys by which the two snapshots are compared.
        yt::db::Query t(monitor,
                        "select trim(s.MON$TABLE_NAME), r.MON$RECORD_IDX_READS, r.MON$RECORD_SEQ_READS "
                        "from MON$ATTACHMENTS a join MON$TABLE_STATS s on s.MON$STAT_ID = a.MON$STAT_ID "
                        "join MON$RECORD_STATS r on r.MON$STAT_ID = s.MON$RECORD_STAT_ID "
                        "where a.MON$ATTACHMENT_ID = current_connection");
        t.execute();
        while (t.next())
            w.tables[t.value(0).toString()] = {t.value(1).toLongLong(), t.value(2).toLongLong()};
        t.close();
        monitor.commit();
        return w;
    }
};

// Fills the terminal's log, times bare commits, then lets one engine pass empty the log between
// two database snapshots. Rows stored and records left are read afterwards and show whether the
// pass was complete.
void drainBacklog(QTextStream& out)
{
    World world(1, kFingerprintReader);
    const QDate day = BenchFixture::nextDay(10000);
    // The clock stands at 12:30 on the day of the records until this function returns, so
    // decisions do not depend on when the benchmark is run.
    const yt::sys::FixedClock clock(QDateTime(day, QTime(12, 30)));
    const yt::sys::ScopedClock useClock(clock);
    world.emulator.park().with(address(1), 4370, [&](yt::terminal::TerminalPark::Terminal* t) {
        for (int i = 0; i < kBacklog; ++i) {
            yt::terminal::ZkAttRecord r;
            // Cycles through the card holders. With the 5,000 named in the output, records 0 and
            // 5,000 both belong to user 1, so the full backlog brings everyone twice.
            r.userId = QString::number(i % BenchFixture::cardHolders + 1);
            // One record per second, starting again after an hour: record 3,725 is at 12:02:05,
            // record 3,600 again at 12:00:00. With 5,000 users, the same user and time would meet
            // again only after 90,000 records.
            r.time = {day.year(), day.month(), day.day(), 12, i / 60 % 60, i % 60};
            t->zk.log.append(r);
        }
    });
    {
        // What one commit of a changed row costs on this disk.
        QElapsedTimer timer;
        // Runs before the first snapshot, so these 50 commits are not charged to the drain.
        // Dividing nanoseconds by 50e6 gives milliseconds per commit.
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
    // The snapshot comes before the counters are zeroed and the timer starts, so its queries enter
    // neither the callgrind part nor the seconds.
    const DatabaseWork before = DatabaseWork::now(world.db, *world.tr);
    CALLGRIND_ZERO_STATS;
    QElapsedTimer timer;
    timer.start();
    passAndWait(engine, world.list, report);
    // Read before the dump, which takes time of its own under callgrind.
    const double seconds = timer.nsecsElapsed() / 1e9;
    CALLGRIND_DUMP_STATS_AT("drain");
    // Taken before the counting query below, whose reads would otherwise appear as work of the
    // drain.
    const DatabaseWork after = DatabaseWork::now(world.db, *world.tr);

    yt::db::Query rows(*world.tr, "select count(*) from ISLEM where TARIH = :D");
    rows.bindValue("D", day);
    rows.execute();
    rows.next();
    const int stored = rows.value(0).toInt();
    // Asks the emulated terminal itself; 0 means that the engine removed everything it had
    // fetched.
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
    // Divides by the size of the backlog, not by the rows stored, so a pass that stops early shows
    // figures that are too low.
    const auto perRecord = [&](qint64 from, qint64 to) {
        return QString::number(double(to - from) / kBacklog, 'f', 2);
    };
    out << "  per record: commits " << perRecord(before.transaction, after.transaction) << ", page fetches "
        << perRecord(before.fetches, after.fetches) << ", marks " << perRecord(before.marks, after.marks)
        << ", reads " << perRecord(before.reads, after.reads) << ", writes "
        << perRecord(before.writes, after.writes) << " (engine-wide "
        << perRecord(before.allWrites, after.allWrites) << ")\n  records per record: indexed reads "
        << perRecord(before.indexReads, after.indexReads) << ", sequential reads "
        << perRecord(before.seqReads, after.seqReads) << ", inserts "
        << perRecord(before.inserts, after.inserts) << ", updates "
        << perRecord(before.updates, after.updates) << ", deletes "
        << perRecord(before.deletes, after.deletes) << "\n";
    out << "  reads per record by table (indexed/sequential):";
    for (const auto& [table, reads] : after.tables) {
        // A table that was first touched during the drain is missing from the earlier snapshot and
        // counts from zero.
        const auto b = before.tables.count(table) ? before.tables.at(table) : std::pair<qint64, qint64>{};
        // System tables and tables without new reads are left out of the line.
        if (table.startsWith(QLatin1String("RDB$")) || (reads.first == b.first && reads.second == b.second))
            continue;
        out << " " << table << " " << perRecord(b.first, reads.first) << "/"
            << perRecord(b.second, reads.second);
    }
    out << "\n";
}

// Times each tick in pieces and adds up only those the calling thread spends working. Nothing is
// put into the terminals' logs, so this is the cost of finding nothing.
void idleTick(QTextStream& out)
{
    World world(9, kCardReader);
    EngineContext context = world.context();
    CardReaderEngine card(context);
    ZkFingerprintEngine fingerprint(context);
    // The number becomes the type in PollingState, which decides the engines at work; the text is
    // only the label in the output.
    for (const auto& [type, name] :
         {std::pair{4, "card engine"}, std::pair{1, "card + fingerprint engines"}}) {
        // The init-capture gives the lambda its own copy, as a structured binding cannot be
        // captured directly before C++20.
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
            // Set again before every tick, so that all ticks begin from the same state. Both
            // assignments stand before the timer starts.
            world.list.rows[0].readerKind = kCardReader;
            // The screen thread's time: the tick and each step of the work it started, not the waits for
            // the terminals' threads.
            QElapsedTimer timer;
            timer.start();
            dispatcher.tick();
            qint64 ns = timer.nsecsElapsed();
            // Resumes until the dispatcher is idle, so no work is carried into the next tick. The
            // timer restarts at each step, which drops the 200 microsecond sleep after Waiting
            // from the sum; any other progress is resumed at once.
            for (;;) {
                timer.restart();
                const Progress p = dispatcher.resume();
                ns += timer.nsecsElapsed();
                if (p == Progress::Idle)
                    break;
                if (p == Progress::Waiting)
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            ms.push_back(ns / 1e6);
        }
        // With 200 ticks the median is element 100 and p95 element 190 of the sorted times.
        std::sort(ms.begin(), ms.end());
        out << "idle tick, nine reachable ZK terminals, " << name << ", screen thread: median "
            << QString::number(ms[ms.size() / 2], 'f', 2) << " ms, p95 "
            << QString::number(ms[ms.size() * 95 / 100], 'f', 2) << " ms, max "
            << QString::number(ms.back(), 'f', 2) << " ms\n";
    }
}

// Terminal 1 is the slow card reader and terminal 2 the healthy fingerprint reader. Polling, a
// probe and a source of cards all run on this thread's event loop, so whatever holds the thread
// shows as a late probe.
void slowBesideHealthy(QTextStream& out)
{
    World world(2, kCardReader);
    const QDate day = BenchFixture::nextDay(10000);
    const yt::sys::FixedClock clock(QDateTime(day, QTime(12, 30)));
    const yt::sys::ScopedClock useClock(clock);
    // Set before the polling object is made. The limit must exceed the 2.5 s delay below, or the
    // slow terminal's calls would time out instead of being answered late. It is a process-wide
    // default and still applies to the drain that main runs afterwards.
    yt::terminal::TerminalOptions options;
    options.callTimeoutMs = 3000;
    yt::terminal::TerminalOptions::setDefaults(options);
    QStringList messages;
    PassagePolling polling(*world.tr, world.work.filePath("Yedek/yedek.txt"),
                           {[] {
                                return PollingState{"Online", 4, true};
                            },
                            [] {
                                return PassageSettings{true, true, false};
                            },
                            {},
                            {},
                            [&](const QString& m) { messages << m; },
                            [] { return false; },
                            {}});
    // Connects while both terminals answer at full speed; the delay is set only after this.
    polling.connectTerminals(true, 4);
    yt::terminal::TerminalFaults slow;
    slow.delayMs = 2500; // within the 3 s time limit of a call
    QString error;
    world.emulator.setFaults({address(1), 4370}, slow, &error);

    // A probe every 5 ms sees how long the screen's thread was held, and when each passage's row is in.
    struct Passage {
        // Started when the card is presented.
        QElapsedTimer since;
        double seconds = -1; // from the card to its committed row
    };
    // Indexed by terminal number, so element 0 stays empty; the array of earlier counts below has
    // a 0 there for the same reason.
    std::vector<Passage> passages[3]; // by terminal
    // Prepared once, as the probe runs it for both terminals at every timeout. TUR1 is compared
    // with the terminal's name as World stored it.
    yt::db::Query rows(*world.tr, "select count(*) from ISLEM where TARIH = :D and TUR1 = :T");
    const auto stored = [&](int terminal) {
        rows.bindValue("D", day);
        rows.bindValue("T", QStringLiteral("Cihaz %1").arg(terminal));
        rows.execute();
        rows.next();
        const int n = rows.value(0).toInt();
        rows.close();
        return n;
    };
    // Rows that the database already holds for this day are subtracted, so only passages of this
    // measurement count.
    const int before[] = {0, stored(1), stored(2)};
    QElapsedTimer gap;
    double longestStall = 0;
    QTimer probe;
    probe.setInterval(5);
    // The gap runs from the end of one probe to the start of the next. It is restarted at the end,
    // so the probe's own queries do not count as a stall. On an idle thread it is about the 5 ms
    // interval, which is therefore the least this figure can show.
    QObject::connect(&probe, &QTimer::timeout, [&] {
        longestStall = std::max(longestStall, gap.nsecsElapsed() / 1e6);
        gap.restart();
        for (int terminal : {1, 2}) {
            // Matches rows to cards by order: with three new rows, passages 0, 1 and 2 count as
            // stored. A time already set is kept, so each passage has the moment at which a probe
            // first saw its row.
            const size_t in = size_t(stored(terminal) - before[terminal]);
            for (size_t k = 0; k < in && k < passages[terminal].size(); ++k)
                if (passages[terminal][k].seconds < 0)
                    passages[terminal][k].seconds = passages[terminal][k].since.nsecsElapsed() / 1e9;
        }
        gap.restart();
    });
    QTimer present;
    present.setInterval(2000);
    QObject::connect(&present, &QTimer::timeout, [&] {
        for (int terminal : {1, 2}) {
            const int k = int(passages[terminal].size());
            // Terminal 1 gets users 2, 4, 6 and terminal 2 gets 3, 5, 7, so nobody appears at
            // both. The minute rises with each card, giving every card at a terminal its own time.
            world.emulator.control(QStringLiteral("present %1 %2 card in %3T12:%4:00")
                                       .arg(address(terminal))
                                       .arg(1 + 2 * k + terminal)
                                       .arg(day.toString(Qt::ISODate))
                                       .arg(k % 60, 2, 10, QLatin1Char('0'))
                                       .toUtf8());
            passages[terminal].emplace_back();
            passages[terminal].back().since.start();
        }
    });
    // Started before the probe, whose first timeout already reads it.
    gap.start();
    probe.start();
    present.start();
    polling.start();
    QEventLoop loop;
    // The first cards come after 2 s, so passages presented near the end have little time left and
    // may be reported as still waiting.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    // Polling stops first; the passages without a time by then are the ones counted as waiting.
    polling.stop();
    probe.stop();
    present.stop();

    const auto figures = [&](int terminal) {
        std::vector<double> s;
        int waiting = 0;
        // The cast gives both branches of the conditional the type void, which push_back returns.
        for (const Passage& p : passages[terminal])
            p.seconds < 0 ? void(++waiting) : s.push_back(p.seconds);
        std::sort(s.begin(), s.end());
        // The checks for an empty list matter when no card of a terminal was stored, since back()
        // needs an element.
        return QStringLiteral("%1 stored, median %2 s, longest %3 s, %4 still waiting")
            .arg(s.size())
            .arg(s.empty() ? 0.0 : s[s.size() / 2], 0, 'f', 2)
            .arg(s.empty() ? 0.0 : s.back(), 0, 'f', 2)
            .arg(waiting);
    };
    out << "a terminal answering every call in 2.5 s beside a healthy one, 30 s, a card at each every 2 s:\n"
        << "  healthy terminal: " << figures(2) << "\n"
        << "  slow terminal: " << figures(1) << "\n"
        << "  longest the screen's thread was held: " << QString::number(longestStall, 'f', 1) << " ms"
        << (messages.isEmpty() ? QString() : ", messages: " + messages.join(QLatin1String("; "))) << "\n";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    // "drain" measures the backlog alone; a number sets its size (a smaller backlog for a quick look).
    const QStringList args = app.arguments().mid(1);
    const bool drainOnly = args.contains(QStringLiteral("drain"));
    // Each argument other than "drain" is read as the backlog size; if there are several, the last
    // one counts.
    for (const QString& a : args)
        if (a != QLatin1String("drain"))
            kBacklog = a.toInt();
    if (drainOnly) {
        drainBacklog(out);
        return 0;
    }
    // Each part builds its own World and prints before the next begins; the flush shows finished
    // figures while the following part is still running.
    idleTick(out);
    out.flush();
    slowBesideHealthy(out);
    out.flush();
    drainBacklog(out);
    return 0;
}
