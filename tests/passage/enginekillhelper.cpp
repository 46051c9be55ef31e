// Runs passes of one engine over a database and played terminals until the terminals hold nothing more;
// the fault test kills it with SIGKILL in the middle of a pass.
//
//   enginekillhelper fingerprint|card|smackbio <database file> <data root>
#include "passage/cardreaderengine.h"
#include "passage/connectionpass.h"
#include "passage/sdkinstances.h"
#include "passage/smackbioengine.h"
#include "passage/zkfingerprintengine.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/sys/clock.h"
#include "platform/sys/pathmapper.h"
#include "support/testdatabase.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>

using namespace yt::passage;

// The exit code tells the outcome: 2 for too few arguments, 1 when a pass reported something, 0
// after the last pass.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    // Pinning the clock keeps results independent of the day the helper runs.
    const yt::sys::FixedClock clock(QDateTime(QDate(2024, 6, 5), QTime(12, 30)));
    const yt::sys::ScopedClock useClock(clock);
    auto db = yt::testsupport::openTestDatabase(args.at(2));
    yt::db::Transaction tr(*db);
    const yt::sys::PathMapper paths(args.at(3), args.at(3) + QStringLiteral("/yedekleme"));
    SdkInstances sdk;
    TerminalList list = loadTerminalRows(tr);
    // The terminals are connected before the engine is built, which then polls through these same
    // SDK instances.
    ConnectionPass(sdk, tr, false).run(list, 0);
    EngineContext context{tr,      sdk, [] { return PassageSettings{}; }, paths.passageLogPath(), nullptr,
                          nullptr, {}};
    std::unique_ptr<PollingEngine> engine;
    // Any word other than "card" or "smackbio", even a misspelt one, selects the fingerprint
    // engine.
    if (args.at(1) == QLatin1String("card"))
        engine = std::make_unique<CardReaderEngine>(context);
    else if (args.at(1) == QLatin1String("smackbio"))
        engine = std::make_unique<SmackBioEngine>(context);
    else
        engine = std::make_unique<ZkFingerprintEngine>(context);
    std::puts("ready");
    // Output to a pipe is buffered in blocks, so without the flush a waiting parent would not see
    // the word until exit.
    std::fflush(stdout);
    for (int pass = 0; pass < 1000; ++pass) {
        PassReport report;
        // A pass can move the list's position, so each one starts again from the first row.
        list.first();
        passAndWait(*engine, list, report);
        if (!report.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(report.text()));
            return 1;
        }
    }
    // Reached only when no pass reported anything; the return above skips this commit.
    tr.commit();
    return 0;
}
