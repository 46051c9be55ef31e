// Prints what the appointment calendar's month view costs over a large appointment book: 10,000 stored
// events of which 500 recurring, read from RANDEVU, the month view opened (laid out and painted) and
// repainted, and the next month shown. Not run by CTest.

#include "messaging/randevustorage.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/script.h"
#include "platform/db/transaction.h"
#include "platform/scheduler/eventstore.h"
#include "platform/scheduler/schedulerview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace
{

// Ids 1 to kRecurring become series and the remaining 9,500 single appointments.
constexpr int kEvents = 10000;
constexpr int kRecurring = 500;

void fill(yt::db::Transaction& tr)
{
    // The fixed seed repeats the same draws from run to run. Each event takes its values from this
    // one sequence, so adding, removing or moving a draw changes all events after it.
    QRandomGenerator random(18);
    const QStringList resources{QStringLiteral("Selin"), QStringLiteral("Burak"), QStringLiteral("Aylin")};
    // Chosen by id % 5, so each rule gets 100 of the 500 series. The three without COUNT have no
    // end and can reach any month shown after their start, while 200 daily occurrences from 1
    // January 2023 are over on 19 July 2023.
    const char* const rules[] = {"RRULE:FREQ=DAILY", "RRULE:FREQ=WEEKLY;BYDAY=MO,WE,FR", "RRULE:FREQ=WEEKLY;INTERVAL=2",
                                 "RRULE:FREQ=MONTHLY;COUNT=24", "RRULE:FREQ=DAILY;COUNT=200"};
    // START is a quoted identifier, which makes it case-sensitive: it has to stay in capitals.
    yt::db::Query insert(tr, QStringLiteral("insert into RANDEVU (ID, TYPE, \"START\", FINISH, CAPTION, RECURRENCEINFO, "
                                            "RESOURCEID, REMINDERDATE, STATE) values (:ID, :TYPE, :START, :FINISH, "
                                            ":CAPTION, :INFO, :RESOURCE, :DAY, 2)"));
    // Series start at most 539 days later, on 23 June 2024, so a few begin only within or after
    // the first month shown. Single appointments reach 30 December 2025.
    const QDate first(2023, 1, 1);
    for (int id = 1; id <= kEvents; ++id) {
        const bool recurring = id <= kRecurring;
        // Recurring series start in 2023 and the first half of 2024; single appointments cover three years.
        const QDate day = first.addDays(random.bounded(recurring ? 540 : 3 * 365));
        // Starts lie on quarter hours from 08:00 to 16:45.
        const QDateTime start(day, QTime(8 + random.bounded(9), random.bounded(4) * 15));
        insert.bindValue(QStringLiteral("ID"), id);
        insert.bindValue(QStringLiteral("TYPE"), recurring ? 1 : 0);
        insert.bindValue(QStringLiteral("START"), start);
        // Lasts 15, 30, 45 or 60 minutes. The latest possible end is 17:45, so no appointment
        // crosses midnight.
        insert.bindValue(QStringLiteral("FINISH"), start.addSecs(60 * (15 + 15 * random.bounded(4))));
        insert.bindValue(QStringLiteral("CAPTION"), QStringLiteral("Randevu %1").arg(id));
        // Single appointments get an empty variant instead of a rule, matching TYPE 0.
        insert.bindValue(QStringLiteral("INFO"),
                         recurring ? QVariant(QByteArray(rules[id % 5])) : QVariant());
        // The names are the same three that main passes to the view as its resources.
        insert.bindValue(QStringLiteral("RESOURCE"), resources.at(id % 3));
        insert.bindValue(QStringLiteral("DAY"), day);
        insert.execute();
    }
    tr.commit();
}

// Works from nanoseconds, so that steps shorter than a millisecond still show a fraction.
double elapsedMs(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to precede QApplication, which picks the platform plugin when it is built. A value
    // already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QFile schema(QStringLiteral(YT_SCHEMA_FILE));
    if (!dir.isValid() || !schema.open(QIODevice::ReadOnly))
        qFatal("cannot prepare the database");
    yt::db::Database db;
    db.create({dir.filePath(QStringLiteral("randevu.fdb")), QStringLiteral("SYSDBA"), QStringLiteral("bench"), 10});
    yt::db::runScript(db, QString::fromUtf8(schema.readAll()));
    {
        // The block closes the writing transaction before the measured one begins, so the read
        // starts from committed rows.
        yt::db::Transaction tr(db);
        fill(tr);
    }

    yt::db::Transaction tr(db);
    QElapsedTimer timer;
    // The span covers building the storage and the store as well as reading the rows and handing
    // them over.
    timer.start();
    yt::messaging::RandevuStorage storage(tr);
    // The store keeps working with the storage it is given here, so the storage is declared first
    // and destroyed after it.
    yt::scheduler::EventStore store(&storage);
    store.load(storage.load());
    const double load = elapsedMs(timer);

    yt::scheduler::SchedulerView view(store);
    // Size and resources are set before the timer restarts, so the timed layout is made for the
    // final size.
    view.resize(1200, 800);
    view.setResources({QStringLiteral("Selin"), QStringLiteral("Burak"), QStringLiteral("Aylin")});
    timer.restart();
    // Both setters lie inside the span, so whatever work each of them does on the view counts as
    // opening it.
    view.setDate(QDate(2024, 6, 12));
    view.setViewKind(yt::scheduler::ViewKind::Month);
    view.render();
    const double open = elapsedMs(timer);

    // The three loops below each divide their time by this count, while opening and changing the
    // month are single measurements.
    constexpr int repaints = 20;
    timer.restart();
    for (int i = 0; i < repaints; ++i) {
        view.refresh();
        view.render();
    }
    const double repaint = elapsedMs(timer) / repaints;

    // Layout and paint are timed again in loops of their own, so their sum need not match the
    // combined mean exactly.
    timer.restart();
    for (int i = 0; i < repaints; ++i)
        view.refresh();
    const double layout = elapsedMs(timer) / repaints;
    timer.restart();
    for (int i = 0; i < repaints; ++i)
        view.render();
    const double paint = elapsedMs(timer) / repaints;

    // Moves from June to July 2024 with the store already loaded, so no database read is included.
    timer.restart();
    view.setDate(QDate(2024, 7, 12));
    view.render();
    const double nextMonth = elapsedMs(timer);

    // Counts only occurrences that belong to a series, in the scene left by the last setDate,
    // which is July.
    int shown = 0;
    for (const auto& e : view.scene().events)
        shown += e.occurrence.isOfPattern() ? 1 : 0;
    std::printf("calendar: %d stored events, %d recurring\n", store.count(), kRecurring);
    std::printf("  read RANDEVU into the store        %8.1f ms\n", load);
    std::printf("  month view opened (layout + paint) %8.1f ms\n", open);
    std::printf("  month view repainted (layout + paint, mean of %d) %8.1f ms\n", repaints, repaint);
    std::printf("    of which layout %.1f ms, paint %.1f ms\n", layout, paint);
    std::printf("  next month shown                   %8.1f ms\n", nextMonth);
    std::printf("  open including the read            %8.1f ms (%d occurrences of series in the next month)\n",
                load + open, shown);
    return 0;
}
