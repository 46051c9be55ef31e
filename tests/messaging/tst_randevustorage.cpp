#include "calendarfixture.h"

#include "messaging/randevustorage.h"
#include "platform/db/dberror.h"

#include <QTest>

using namespace yt::scheduler;
using yt::messaging::RandevuStorage;

namespace
{
QDateTime at(const char* text)
{
    return CalendarFixture::at(text);
}

// What a view of March 2024 shows: caption, start-finish, resource.
QStringList march(const EventStore& store)
{
    QStringList out;
    for (const Occurrence& o : store.occurrences(at("01.03.2024 00:00"), at("01.04.2024 00:00")))
        out << QStringLiteral("%1 %2-%3 %4")
                   .arg(store.fieldsOf(o).caption, o.start.toString(QStringLiteral("dd.MM HH:mm")),
                        o.finish.toString(QStringLiteral("HH:mm")), store.fieldsOf(o).resourceId)
                   .trimmed();
    return out;
}

SchedulerEvent appointment(const char* caption, const char* start, const char* finish,
                           const QByteArray& rule = {}, const QString& resource = {})
{
    SchedulerEvent e;
    e.caption = QString::fromUtf8(caption);
    e.start = at(start);
    e.finish = at(finish);
    e.recurrenceInfo = rule;
    e.resourceId = resource;
    return e;
}

enum class Scenario { Exceptions, NewRule, SeriesRemoved, OccurrenceOfSimple };
} // namespace

Q_DECLARE_METATYPE(Scenario)

// Appointments written through to RANDEVU and read back by another storage.
class TestRandevuStorage : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("rows");
        QTest::newRow("weekly series, one occurrence deleted and one changed")
            << Scenario::Exceptions
            << QStringList{"Kontrol 05.03 14:00-14:30 Burak", "Tek görüşme 07.03 09:00-09:45 Selin",
                           "Kontrol (ertelendi) 20.03 10:00-11:00 Selin", "Kontrol 26.03 14:00-14:30 Burak"}
            << 4;
        QTest::newRow("a new rule drops the exceptions")
            << Scenario::NewRule
            << QStringList{"Kontrol 05.03 14:00-14:30 Burak", "Tek görüşme 07.03 09:00-09:45 Selin",
                           "Kontrol 07.03 14:00-14:30 Burak", "Kontrol 09.03 14:00-14:30 Burak"}
            << 2;
        QTest::newRow("a series removed with its exceptions")
            << Scenario::SeriesRemoved << QStringList{"Tek görüşme 07.03 09:00-09:45 Selin"} << 1;
        QTest::newRow("a simple event moved")
            << Scenario::OccurrenceOfSimple
            << QStringList{"Kontrol 05.03 14:00-14:30 Burak", "Kontrol 12.03 14:00-14:30 Burak",
                           "Kontrol 19.03 14:00-14:30 Burak", "Kontrol 26.03 14:00-14:30 Burak",
                           "Tek görüşme 28.03 16:00-16:45 Burak"}
            << 2;
    }
    void roundTrip()
    {
        QFETCH(Scenario, scenario);
        QFETCH(QStringList, shown);
        QFETCH(int, rows);
        CalendarFixture f;
        RandevuStorage storage(*f.tr);
        EventStore store(&storage);
        const int single = store.add(
            appointment("Tek görüşme", "07.03.2024 09:00", "07.03.2024 09:45", {}, QStringLiteral("Selin")));
        const int series = store.add(appointment("Kontrol", "05.03.2024 14:00", "05.03.2024 14:30",
                                                 "RRULE:FREQ=WEEKLY;COUNT=4", QStringLiteral("Burak")));
        switch (scenario) {
        case Scenario::Exceptions: {
            store.removeOccurrence(*store.occurrenceAt(series, 1));
            SchedulerEvent changed = store.fieldsOf(*store.occurrenceAt(series, 2));
            changed.caption = QStringLiteral("Kontrol (ertelendi)");
            changed.start = at("20.03.2024 10:00");
            changed.finish = at("20.03.2024 11:00");
            changed.resourceId = QStringLiteral("Selin");
            store.changeOccurrence(*store.occurrenceAt(series, 2), changed);
            break;
        }
        case Scenario::NewRule: {
            store.removeOccurrence(*store.occurrenceAt(series, 1));
            SchedulerEvent pattern = *store.event(series);
            pattern.recurrenceInfo = "RRULE:FREQ=DAILY;INTERVAL=2;COUNT=3";
            store.change(pattern);
            break;
        }
        case Scenario::SeriesRemoved:
            store.removeOccurrence(*store.occurrenceAt(series, 1));
            store.remove(series);
            break;
        case Scenario::OccurrenceOfSimple:
            store.moveOccurrence(
                store.occurrences(at("07.03.2024 00:00"), at("08.03.2024 00:00")).constFirst(),
                at("28.03.2024 16:00"), at("28.03.2024 16:45"), QStringLiteral("Burak"));
            break;
        }
        QCOMPARE(march(store), shown);

        RandevuStorage reader(*f.tr);
        EventStore reloaded;
        reloaded.load(reader.load());
        QCOMPARE(march(reloaded), shown);
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from RANDEVU")).toInt(), rows);
        QCOMPARE(reloaded.event(single) != nullptr, true);
    }

    // The columns of a pattern and of its exceptions as other programs read them.
    void storedColumns()
    {
        CalendarFixture f;
        RandevuStorage storage(*f.tr);
        EventStore store(&storage);
        SchedulerEvent e = appointment("Diyet", "05.03.2024 14:00", "05.03.2024 14:30",
                                       "RRULE:FREQ=WEEKLY;COUNT=4", QStringLiteral("Selin"));
        e.options = Reminder;
        e.reminderMinutes = 1440;
        e.location = QStringLiteral("0532 000 00 00");
        const int id = store.add(e);
        store.removeOccurrence(*store.occurrenceAt(id, 3));
        QCOMPARE(
            f.scalar(QStringLiteral("select TYPE || '|' || coalesce(PARENTID, 0) || '|' || "
                                    "coalesce(RECURRENCEINDEX, -1) || '|' || REMINDERDATE || '|' || "
                                    "REMINDERMINUTES || '|' || ACTUALFINISH || '|' || \"START\" from RANDEVU "
                                    "where ID = %1")
                         .arg(id))
                .toString(),
            QStringLiteral("1|0|-1|2024-03-04|1440|2024-03-26|2024-03-05 14:00:00.0000"));
        QCOMPARE(
            f.scalar(QStringLiteral("select cast(RECURRENCEINFO as varchar(100)) from RANDEVU where ID = %1")
                         .arg(id))
                .toString(),
            QStringLiteral("RRULE:FREQ=WEEKLY;COUNT=4"));
        QCOMPARE(
            f.scalar(QStringLiteral("select TYPE || '|' || PARENTID || '|' || RECURRENCEINDEX from RANDEVU "
                                    "where ID <> %1")
                         .arg(id))
                .toString(),
            QStringLiteral("3|%1|3").arg(id));
        QCOMPARE(
            f.scalar(
                 QStringLiteral("select cast(RESOURCEID as varchar(60)) from RANDEVU where ID = %1").arg(id))
                .toString(),
            QStringLiteral("Selin"));
    }

    // A change whose second row cannot be stored leaves neither row, in the table or in memory.
    void failedChangeStoresNothing()
    {
        CalendarFixture f;
        RandevuStorage storage(*f.tr);
        EventStore store(&storage);
        store.add(appointment("Var olan", "04.03.2024 09:00", "04.03.2024 10:00"));
        ChangeSet changes;
        changes.inserts << appointment("İlk", "05.03.2024 09:00", "05.03.2024 10:00")
                        << appointment("İkinci", "06.03.2024 09:00", "06.03.2024 10:00");
        changes.inserts[1].caption = QString(121, u'x'); // wider than CAPTION
        QVERIFY_THROWS_EXCEPTION(yt::db::DbError, store.apply(changes));
        QCOMPARE(store.count(), 1);
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from RANDEVU")).toInt(), 1);
    }

    // A row an older program wrote, whose recurrence data is not a rule: shown once, kept as it was.
    void olderRecurrenceData()
    {
        CalendarFixture f;
        const QByteArray old("\x01\x00\x00\x00\x07\xff\x10", 7);
        f.exec(QStringLiteral("insert into RANDEVU (ID, TYPE, \"START\", FINISH, CAPTION, RECURRENCEINFO) "
                              "values (9, 1, '2024-03-05 09:00', '2024-03-05 10:00', 'Eski seri', :INFO)"),
               {{QStringLiteral("INFO"), old}});
        RandevuStorage storage(*f.tr);
        EventStore store(&storage);
        store.load(storage.load());
        QCOMPARE(store.unreadableRules(), QList<int>{9});
        QCOMPARE(march(store), QStringList{"Eski seri 05.03 09:00-10:00"});
        SchedulerEvent renamed = *store.event(9);
        renamed.caption = QStringLiteral("Eski seri (yeni ad)");
        store.change(renamed);
        QCOMPARE(f.scalar(QStringLiteral("select RECURRENCEINFO from RANDEVU where ID = 9")).toByteArray(),
                 old);
    }

    void resources_data()
    {
        QTest::addColumn<QString>("hesapNo");
        QTest::addColumn<bool>("resource");
        QTest::newRow("True") << "True" << true;
        QTest::newRow("true") << "true" << false;
        QTest::newRow("False") << "False" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("an account number") << "TR12 0006" << false;
    }
    void resources()
    {
        QFETCH(QString, hesapNo);
        QFETCH(bool, resource);
        CalendarFixture f;
        f.addUser(1, QStringLiteral("Selin"), QStringLiteral("True"));
        f.addUser(2, QStringLiteral("Burak"), hesapNo);
        const QStringList expected =
            resource ? QStringList{QStringLiteral("Selin"), QStringLiteral("Burak")} : QStringList{"Selin"};
        QCOMPARE(yt::messaging::calendarResources(*f.tr), expected);
    }
};

QTEST_GUILESS_MAIN(TestRandevuStorage)
#include "tst_randevustorage.moc"
