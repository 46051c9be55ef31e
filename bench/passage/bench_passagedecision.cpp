// One passage decision from terminal record to committed row, on 10,000 and on 1,000,000 stored passages:
// latency percentiles per engine, the ratio between the two sizes, and statements per decision.

#include "benchfixture.h"

#include "passage/enginepolicy.h"
#include "passage/passagedecision.h"
#include "passage/passagegate.h"
#include "passage/passagetexts.h"
#include "platform/db/database.h"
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

// Ignores the gate calls, so a decision runs its full path without hardware and the figures hold
// no signalling time.
class SilentGate final : public PassageGate
{
public:
    void signalGate(int, int) override {}
    void signalReader(int) override {}
    void setDoorMode(int, int) override {}
};

// Times are in milliseconds and statements is a mean per decision. The first group of times
// includes the commit and finish().
struct Figures {
    double p50 = 0, p95 = 0, p99 = 0, max = 0;
    double statements = 0;
    double decideP50 = 0, decideP99 = 0; // the statements alone, without the commit
};

double percentile(std::vector<double> sorted, double p)
{
    const size_t i = std::min(sorted.size() - 1, static_cast<size_t>(p * (sorted.size() - 1) + 0.5));
    return sorted[i];
}

// The name is also the key under which measure() stores the figures and main finds them, so names
// must stay unique.
struct Engine {
    const char* name;
    PassageEngine engine;
    int terminal;
};

const Engine kEngines[] = {
    {"ZK fingerprint", PassageEngine::ZkFingerprint, 2},
    {"SMACKBIO", PassageEngine::SmackBio, 2},
    {"ZK card", PassageEngine::ZkCard, 1},
};

// The first 50 decisions per engine are run but left out of the times, the grants and the
// statement count.
constexpr int kWarmUp = 50;
constexpr int kMeasured = 1000;

std::map<QString, Figures> measure(int passages, QTextStream& out)
{
    QTemporaryDir work;
    const QString file = work.filePath("work.fdb");
    // The decisions write rows, so they go to a copy and the cached file keeps its exact passage
    // count for the next run.
    QFile::copy(BenchFixture::cachedFile(passages), file);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);

    yt::db::Database db;
    db.open({file, QStringLiteral("SYSDBA"), QStringLiteral("bench"), 10});
    yt::db::Transaction tr(db);
    // A day with no stored passages, so nobody has eaten yet. For 10,000 passages it is 2 January
    // 2024 and for 1,000,000 it is 10 April, both weekdays.
    const QDate day = BenchFixture::nextDay(passages);
    // Inside the lunch window of the fixture, and fixed, so the meal doesn't change while the
    // benchmark runs.
    yt::sys::FixedClock clock(QDateTime(day, QTime(12, 30)));
    yt::sys::ScopedClock useClock(clock);
    SilentGate gate;

    PassageSettings settings;
    settings.capacityTest = true;
    settings.softwareGate = true;
    std::map<QString, Figures> result;
    // Carries on across the engines, so nobody is decided twice: the three take 1 to 1050, 1051 to
    // 2100 and 2101 to 3150 of the 5,000 holders. A repeat would meet a passage already made that
    // day.
    int person = 0;
    for (const Engine& e : kEngines) {
        const EnginePolicy policy = EnginePolicy::forTerminal(e.engine, e.terminal);
        const PassageTerminal terminal{e.terminal, QStringLiteral("Yemekhane"), QStringLiteral("G1"),
                                       QStringLiteral("Giriş")};
        // A new object per engine, so each one goes through its own warm-up and its own statement
        // count.
        PassageDecision decision(tr, settings, work.filePath("Yedek/yedek.txt"));
        std::vector<double> ms, decideMs;
        qint64 statementsBefore = 0;
        int grants = 0;
        for (int i = 0; i < kWarmUp + kMeasured; ++i) {
            // Read before the first measured decision, so the difference at the end covers exactly
            // the measured ones.
            if (i == kWarmUp)
                statementsBefore = decision.statementCount();
            person = person % BenchFixture::cardHolders + 1;
            const TerminalRecord record{
                QString::number(person), 0, day.year(), day.month(), day.day(), 12, 0, i % 60};
            QElapsedTimer timer;
            timer.start();
            const PassageOutcome outcome = decision.decide(policy, terminal, record, e.terminal, gate);
            // Taken before the commit from the same running timer, so the full time recorded below
            // always contains this part.
            const double decided = timer.nsecsElapsed() / 1e6;
            // Makes the row permanent while keeping the transaction for the next decision.
            // finish() comes after it, so its work follows a row that is already committed.
            tr.commitRetaining();
            decision.finish(policy, terminal, outcome, gate);
            if (i >= kWarmUp) {
                ms.push_back(timer.nsecsElapsed() / 1e6);
                decideMs.push_back(decided);
                grants += outcome.row.decision == kEntryGranted;
            }
        }
        std::sort(ms.begin(), ms.end());
        std::sort(decideMs.begin(), decideMs.end());
        Figures f;
        f.p50 = percentile(ms, 0.50);
        f.p95 = percentile(ms, 0.95);
        f.p99 = percentile(ms, 0.99);
        f.max = ms.back();
        f.decideP50 = percentile(decideMs, 0.50);
        f.decideP99 = percentile(decideMs, 0.99);
        // Statements are counted over the measured decisions and divided by their number. The
        // commit isn't a part of this count, which the printed line points out.
        f.statements = double(decision.statementCount() - statementsBefore) / kMeasured;
        result[e.name] = f;
        // A negative field width aligns the name to the left, and a positive one aligns the
        // figures to the right.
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
    tr.commit();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out << "Passage decision, record to committed row (" << kMeasured << " decisions per engine, "
        << BenchFixture::cardHolders << " card holders, forced writes on)\n";
    const auto small = measure(10000, out);
    // If the cache has no file of this size yet, building it happens inside this call but before
    // any timer starts.
    const auto large = measure(1000000, out);
    for (const Engine& e : kEngines) {
        // at() finds both entries because the two maps were filled from the same kEngines list.
        const Figures& s = small.at(e.name);
        const Figures& l = large.at(e.name);
        // The large figure is divided by the small one: 6 ms against 4 ms prints x1.50, and a
        // value near 1 means the table's size hardly matters.
        out << QString(
                   "%1  1,000,000 vs 10,000 rows: p50 x%2  p99 x%3 (before the commit: p50 x%4  p99 x%5)\n")
                   .arg(e.name, -15)
                   .arg(l.p50 / s.p50, 0, 'f', 2)
                   .arg(l.p99 / s.p99, 0, 'f', 2)
                   .arg(l.decideP50 / s.decideP50, 0, 'f', 2)
                   .arg(l.decideP99 / s.decideP99, 0, 'f', 2);
    }
    return 0;
}
