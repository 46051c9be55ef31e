// One live passage decision from terminal record to committed row, late in a busy day (3,000 rows of the
// day stored), on 10,000 and on 1,000,000 stored passages of 2,000 card holders: latency percentiles per
// engine with a new polling pass per record, the ratio between the two sizes, statements per decision,
// and the bare insert + count + commit of a passage row measured in the same run.

#include "benchfixture.h"

#include "passage/enginepolicy.h"
#include "passage/occupancytally.h"
#include "passage/passagedecision.h"
#include "passage/passagegate.h"
#include "passage/passagetexts.h"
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
#include <map>
#include <vector>

using namespace yt::passage;

namespace
{

// Lets the decisions run their full course without a device behind them, so no figure contains
// time spent on a gate.
class SilentGate final : public PassageGate
{
public:
    void signalGate(int, int) override {}
    void signalReader(int) override {}
    void setDoorMode(int, int) override {}
};

// Times are in milliseconds and cover the measured records only; statements is a mean per
// decision.
struct Figures {
    double p50 = 0, p95 = 0, p99 = 0, max = 0;
    double statements = 0;
    double decideP50 = 0, decideP99 = 0; // the statements alone, without the commit
};

// Picks the nearest existing value and does not interpolate. The list must be sorted upwards and
// hold at least one element, as size() - 1 would wrap around on an empty one. For 1,000 values p99
// gives 0.99 * 999 + 0.5 = 989.51, so element 989, and p50 gives element 500.
double percentile(std::vector<double> sorted, double p)
{
    const size_t i = std::min(sorted.size() - 1, static_cast<size_t>(p * (sorted.size() - 1) + 0.5));
    return sorted[i];
}

struct Engine {
    const char* name;
    PassageEngine engine;
    int terminal;
};

// The names also serve as keys of the map that measure returns, so they must differ from one
// another.
const Engine kEngines[] = {
    {"ZK fingerprint", PassageEngine::ZkFingerprint, 2},
    {"SMACKBIO", PassageEngine::SmackBio, 2},
    {"ZK card", PassageEngine::ZkCard, 1},
};

// The first 50 rounds of each series are executed and committed like the rest but left out of the
// figures, so the cost of cold caches and first use does not distort them.
constexpr int kWarmUp = 50;
constexpr int kMeasured = 1000;

constexpr int kDayRows = 3000;

// What storing a passage costs at the least: the insert of a row, a count of the person's rows of the
// day and the commit, p99 over kMeasured rows.
double bareP99(yt::db::Transaction& tr, const QDate& day, int firstKey)
{
    yt::db::Query insert(tr, "insert into ISLEM (SIRAKOD, TARIH, ISLEMTIPI, ILGILIKISIKOD, YAKA, BANKAAD, "
                             "ACIKLAMA, DURUM, FIYAT) values (:K, :T, 'Giriş', :P, 'G2', 'Öğle', "
                             "'Giriş İzni Verildi Teşekkürler', 'True', 5)");
    yt::db::Query count(tr, "select count(*) from ISLEM where ILGILIKISIKOD = :P and TARIH = :T");
    std::vector<double> ms;
    // Goes through the card holders in turn, so the count looks at another person each time.
    for (int i = 0; i < kWarmUp + kMeasured; ++i) {
        const QString person = QString::number(i % YearFixture::cardHolders + 1);
        QElapsedTimer timer;
        timer.start();
        // The keys must not meet any that are in use. The caller starts them at passages + 3,000 +
        // 10,000, which leaves 10,000 keys for the three engines' 3 * 1,050 = 3,150 decisions; at
        // 10,000 passages the first key is 23,000.
        insert.bindValue("K", firstKey + i);
        insert.bindValue("T", day);
        insert.bindValue("P", person);
        insert.execute();
        count.bindValue("P", person);
        count.bindValue("T", day);
        count.execute();
        count.next();
        // The count's cursor is closed before the commit, and both statements are used again in
        // the next round.
        count.close();
        tr.commitRetaining();
        if (i >= kWarmUp)
            ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return percentile(ms, 0.99);
}

// Prepares one database size, runs every engine on it in turn and then the bare insert, all on the
// same connection. The results come back by engine name, the bare p99 through the pointer, so the
// caller can set each engine against the cost of the same database.
std::map<QString, Figures> measure(int passages, QTextStream& out, double* bare)
{
    QTemporaryDir work;
    yt::db::Database db;
    openWorkCopy(YearFixture::cachedFile(passages), work, db);
    const QDate day = YearFixture::nextDay();
    {
        // Late in a busy day: the day's rows so far.
        const QString file = work.filePath("work.fdb");
        // The day's rows are added through the file's path, so this connection is closed for it
        // and opened again afterwards.
        db.close();
        YearFixture::addDay(file, day, kDayRows, passages + 1);
        db.open({file, QStringLiteral("SYSDBA"), QStringLiteral("bench"), 10});
    }
    yt::db::Transaction tr(db);
    // Stands still at 12:30 on the day being filled, for all engines, so the outcome does not hang
    // on the time of the run.
    yt::sys::FixedClock clock(QDateTime(day, QTime(12, 30)));
    yt::sys::ScopedClock useClock(clock);
    SilentGate gate;

    PassageSettings settings;
    settings.capacityTest = true;
    settings.softwareGate = true;
    std::map<QString, Figures> result;
    // Goes on from one engine to the next. With 2,000 card holders the first engine sees 1 to
    // 1,050, the second 1,051 to 2,000 and then 1 to 100, the third 101 to 1,150, so nobody comes
    // twice within one engine's series.
    int person = 0;
    DayOccupancy counts; // the polling's counts, kept across its passes
    for (const Engine& e : kEngines) {
        const EnginePolicy policy = EnginePolicy::forTerminal(e.engine, e.terminal);
        const PassageTerminal terminal{e.terminal, QStringLiteral("Yemekhane"), QStringLiteral("G1"),
                                       QStringLiteral("Giriş")};
        std::vector<double> ms, decideMs;
        qint64 statements = 0;
        int grants = 0;
        for (int i = 0; i < kWarmUp + kMeasured; ++i) {
            person = person % YearFixture::cardHolders + 1;
            // All records fall in the minute 12:00, half an hour before the fixed clock, and
            // differ in their seconds.
            const TerminalRecord record{
                QString::number(person), 0, day.year(), day.month(), day.day(), 12, 0, i % 60};
            QElapsedTimer timer;
            timer.start();
            // A new pass per record, as when the records come one at a time.
            PassageDecision decision(tr, settings, work.filePath("Yedek/yedek.txt"), nullptr, nullptr,
                                     &counts);
            const PassageOutcome outcome = decision.decide(policy, terminal, record, e.terminal, gate);
            // Read before the commit, so decideMs holds the decision and its statements without
            // the wait for the disk.
            const double decided = timer.nsecsElapsed() / 1e6;
            // The order counts: the rows are committed first, then the decision is told so, and
            // only then does finish get the gate. The commit keeps the transaction going for the
            // next record.
            tr.commitRetaining();
            decision.rowsCommitted();
            decision.finish(policy, terminal, outcome, gate);
            if (i >= kWarmUp) {
                ms.push_back(timer.nsecsElapsed() / 1e6);
                decideMs.push_back(decided);
                grants += outcome.row.decision == kEntryGranted;
                // The decision object is new for each record, so its count covers this record
                // alone; the commit is not part of it.
                statements += decision.statementCount();
            }
        }
        // The two lists are sorted separately, so a percentile of one need not come from the same
        // record as that of the other.
        std::sort(ms.begin(), ms.end());
        std::sort(decideMs.begin(), decideMs.end());
        Figures f;
        f.p50 = percentile(ms, 0.50);
        f.p95 = percentile(ms, 0.95);
        f.p99 = percentile(ms, 0.99);
        f.max = ms.back();
        f.decideP50 = percentile(decideMs, 0.50);
        f.decideP99 = percentile(decideMs, 0.99);
        f.statements = double(statements) / kMeasured;
        result[e.name] = f;
        out << QString("%1 passages  %2  p50 %3 ms  p95 %4 ms  p99 %5 ms  max %6 ms  statements/decision %7 "
                       "(+1 commit)  granted %8  before the commit: p50 %9 ms  p99 %10 ms\n")
                   .arg(passages, 8)
                   .arg(e.name, -15)
                   .arg(f.p50, 6, 'f', 2)
                   .arg(f.p95, 6, 'f', 2)
                   .arg(f.p99, 6, 'f', 2)
                   .arg(f.max, 6, 'f', 2)
                   .arg(f.statements, 0, 'f', 1)
                   .arg(grants)
                   .arg(f.decideP50, 0, 'f', 2)
                   .arg(f.decideP99, 0, 'f', 2);
        out.flush();
    }
    *bare = bareP99(tr, day, passages + kDayRows + 10 * kMeasured);
    out << QString("%1 passages  bare insert + count + commit  p99 %2 ms\n")
               .arg(passages, 8)
               .arg(*bare, 6, 'f', 2);
    // Ends the transaction while the database is still open; the working copy goes with its
    // temporary directory.
    tr.commit();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out << "Passage decision, record to committed row (" << kMeasured << " decisions per engine, "
        << YearFixture::cardHolders << " card holders, " << kDayRows
        << " rows of the day stored, a new pass per record, forced writes on)\n";
    // Each size has its own baseline, as the bare insert may also cost more in the larger
    // database.
    double smallBare = 0, largeBare = 0;
    const auto small = measure(10000, out, &smallBare);
    const auto large = measure(1000000, out, &largeBare);
    for (const Engine& e : kEngines) {
        // at() throws on an unknown name, but both maps were filled from this same list.
        const Figures& s = small.at(e.name);
        const Figures& l = large.at(e.name);
        // A factor of 1.00 means that a hundred times as many passages cost nothing extra; 2 ms
        // against 3 ms would print x1.50.
        out << QString(
                   "%1  1,000,000 vs 10,000 rows: p50 x%2  p99 x%3 (before the commit: p50 x%4  p99 x%5)\n")
                   .arg(e.name, -15)
                   .arg(l.p50 / s.p50, 0, 'f', 2)
                   .arg(l.p99 / s.p99, 0, 'f', 2)
                   .arg(l.decideP50 / s.decideP50, 0, 'f', 2)
                   .arg(l.decideP99 / s.decideP99, 0, 'f', 2);
        // Dividing by the bare figure takes out much of the disk's share, so these factors can be
        // compared between machines better than milliseconds.
        out << QString("%1  p99 against the bare insert + count + commit: x%2 at 10,000, x%3 at 1,000,000\n")
                   .arg(e.name, -15)
                   .arg(s.p99 / smallBare, 0, 'f', 2)
                   .arg(l.p99 / largeBare, 0, 'f', 2);
    }
    return 0;
}
