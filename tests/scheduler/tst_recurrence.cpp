/*
 * Checks recurrence at two levels. The data-driven tests call RecurrenceRule, choiceOf() and
 * ruleText() directly: a text is parsed, expanded over a range, refused with a reason, or taken
 * apart and written back. The last two tests go through an EventStore, where the rule is expanded
 * together with deleted and moved occurrences, so the order of the store calls matters there.
 */
#include "platform/scheduler/eventstore.h"
#include "platform/scheduler/recurrencerule.h"

#include <QTest>

using namespace yt::scheduler;

namespace
{
// Times given to the rules and the store here all pass through wallClock(), so expected and
// computed values start from the same conversion.
QDateTime at(const char* text)
{
    return yt::scheduler::wallClock(
        QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy HH:mm")));
}

QStringList startsOf(const QList<Occurrence>& occurrences)
{
    QStringList out;
    for (const Occurrence& o : occurrences)
        out << o.start.toString(QStringLiteral("dd.MM HH:mm"));
    return out;
}
} // namespace

// Series of rule texts and the occurrences a store shows for them, with deleted and changed occurrences.
class TestRecurrence : public QObject
{
    Q_OBJECT

private slots:
    void series_data()
    {
        QTest::addColumn<QByteArray>("rule");
        QTest::addColumn<QDateTime>("first");
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<QStringList>("starts");
        QTest::addColumn<QList<int>>("indices");

        QTest::newRow("daily, count")
            << QByteArray("RRULE:FREQ=DAILY;COUNT=3") << at("01.03.2024 09:00") << at("01.03.2024 00:00")
            << at("31.03.2024 00:00") << QStringList{"01.03 09:00", "02.03 09:00", "03.03 09:00"}
            << QList<int>{0, 1, 2};
        // 4 March 2024 is a Monday, so 04.03 and 07.03 are indexes 0 and 1 and lie before the
        // range. An index counts from the start of the series, not of the range, which makes 11.03
        // index 2.
        QTest::newRow("weekly on two days, range in the middle")
            << QByteArray("RRULE:FREQ=WEEKLY;BYDAY=MO,TH") << at("04.03.2024 14:30") << at("10.03.2024 00:00")
            << at("19.03.2024 00:00") << QStringList{"11.03 14:30", "14.03 14:30", "18.03 14:30"}
            << QList<int>{2, 3, 4};
        // The limit is the end of 1 April, so the occurrence at 10:00 that day still belongs to
        // the series; the next would be 15.04.
        QTest::newRow("every second week until a date")
            << QByteArray("RRULE:FREQ=WEEKLY;INTERVAL=2;UNTIL=20240401T235959") << at("04.03.2024 10:00")
            << at("01.01.2024 00:00") << at("01.01.2025 00:00")
            << QStringList{"04.03 10:00", "18.03 10:00", "01.04 10:00"} << QList<int>{0, 1, 2};
        // February and April have no 31st. They use up neither a count nor an index, so COUNT=3
        // reaches the end of May.
        QTest::newRow("monthly on the 31st skips short months")
            << QByteArray("RRULE:FREQ=MONTHLY;COUNT=3") << at("31.01.2024 08:00") << at("01.01.2024 00:00")
            << at("01.01.2025 00:00") << QStringList{"31.01 08:00", "31.03 08:00", "31.05 08:00"}
            << QList<int>{0, 1, 2};
        // The printed text has no year: the two equal entries are 2024 and 2028, the next leap
        // year.
        QTest::newRow("yearly on 29 February")
            << QByteArray("RRULE:FREQ=YEARLY;COUNT=2") << at("29.02.2024 12:00") << at("01.01.2024 00:00")
            << at("01.01.2033 00:00") << QStringList{"29.02 12:00", "29.02 12:00"} << QList<int>{0, 1};
        // The end of the range is exclusive: it equals the first start, and nothing is returned.
        QTest::newRow("range ends before the first")
            << QByteArray("RRULE:FREQ=DAILY") << at("10.03.2024 09:00") << at("01.03.2024 00:00")
            << at("10.03.2024 09:00") << QStringList{} << QList<int>{};
    }
    void series()
    {
        QFETCH(QByteArray, rule);
        QFETCH(QDateTime, first);
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        QFETCH(QStringList, starts);
        QFETCH(QList<int>, indices);
        const std::optional<RecurrenceRule> parsed = RecurrenceRule::parse(rule);
        QVERIFY(parsed);
        QStringList gotStarts;
        QList<int> gotIndices;
        for (const SeriesStart& s : parsed->starts(first, from, to)) {
            gotStarts << s.start.toString(QStringLiteral("dd.MM HH:mm"));
            gotIndices << s.index;
        }
        QCOMPARE(gotStarts, starts);
        QCOMPARE(gotIndices, indices);
    }

    void refusedTexts_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        // The length is passed because the data contains zero bytes; without it QByteArray would
        // end at the first one.
        QTest::newRow("no prefix (an older program's data)") << QByteArray("\x01\x00\x00\x00\x07\x00", 6);
        QTest::newRow("unknown frequency") << QByteArray("RRULE:FREQ=SOMETIMES");
        QTest::newRow("unknown part") << QByteArray("RRULE:FREQ=DAILY;EVERY=2");
        QTest::newRow("bad day") << QByteArray("RRULE:FREQ=WEEKLY;BYDAY=XX");
        QTest::newRow("no frequency") << QByteArray("RRULE:COUNT=3");
        QTest::newRow("zero interval") << QByteArray("RRULE:FREQ=DAILY;INTERVAL=0");
        QTest::newRow("line break inside") << QByteArray("RRULE:FREQ=DAILY\r\nSUMMARY:x");
    }
    void refusedTexts()
    {
        QFETCH(QByteArray, text);
        QString why;
        QVERIFY(!RecurrenceRule::parse(text, &why));
        // A refusal has to come with a reason, not just an empty result.
        QVERIFY(!why.isEmpty());
    }

    void choiceRoundTrip_data()
    {
        // The comparison is by exact text, so these rows are written the way ruleText() writes
        // them, with INTERVAL=1 spelled out and the parts in its order.
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("daily") << QByteArray("RRULE:FREQ=DAILY;INTERVAL=3");
        QTest::newRow("weekly on days, count")
            << QByteArray("RRULE:FREQ=WEEKLY;INTERVAL=1;BYDAY=MO,FR;COUNT=8");
        QTest::newRow("monthly until") << QByteArray("RRULE:FREQ=MONTHLY;INTERVAL=1;UNTIL=20241231T235959");
    }
    void choiceRoundTrip()
    {
        QFETCH(QByteArray, text);
        const std::optional<RecurrenceChoice> choice = choiceOf(text);
        QVERIFY(choice);
        QCOMPARE(ruleText(*choice), text);
        QVERIFY(RecurrenceRule::parse(ruleText(*choice)));
    }

    // A weekly pattern with one occurrence deleted and one moved: what the views get.
    void occurrencesWithExceptions()
    {
        EventStore store;
        SchedulerEvent pattern;
        pattern.caption = QStringLiteral("Diyet görüşmesi");
        pattern.start = at("04.03.2024 10:00");
        pattern.finish = at("04.03.2024 10:30");
        pattern.recurrenceInfo = "RRULE:FREQ=WEEKLY;COUNT=4";
        const int id = store.add(pattern);
        // The event was added without a type; having a rule text is what makes it a pattern.
        QCOMPARE(store.event(id)->type, EventType::Pattern);
        const QDateTime from = at("01.03.2024 00:00");
        const QDateTime to = at("01.04.2024 00:00");
        QCOMPARE(startsOf(store.occurrences(from, to)),
                 (QStringList{"04.03 10:00", "11.03 10:00", "18.03 10:00", "25.03 10:00"}));

        // Indexes count from 0: index 1 is 11.03, which disappears, and index 2 is 18.03, which
        // moves to the next day and becomes an hour long.
        store.removeOccurrence(*store.occurrenceAt(id, 1));
        store.moveOccurrence(*store.occurrenceAt(id, 2), at("19.03.2024 15:00"), at("19.03.2024 16:00"));
        QCOMPARE(startsOf(store.occurrences(from, to)),
                 (QStringList{"04.03 10:00", "19.03 15:00", "25.03 10:00"}));
        // The pattern itself plus one record for each of the two exceptions.
        QCOMPARE(store.count(), 3);
        const QList<Occurrence> shown = store.occurrences(from, to);
        // The moved occurrence sorts by its new start but keeps its pattern and its index 2, and
        // it still shows the pattern's caption.
        QCOMPARE(shown.at(1).patternId, id);
        QCOMPARE(shown.at(1).index, 2);
        QCOMPARE(store.fieldsOf(shown.at(1)).caption, QStringLiteral("Diyet görüşmesi"));

        // The changed occurrence deleted too: it stays out of the series.
        store.removeOccurrence(shown.at(1));
        QCOMPARE(startsOf(store.occurrences(from, to)), (QStringList{"04.03 10:00", "25.03 10:00"}));

        // A new rule drops the exceptions.
        SchedulerEvent changed = *store.event(id);
        changed.recurrenceInfo = "RRULE:FREQ=WEEKLY;COUNT=2";
        store.change(changed);
        QCOMPARE(store.count(), 1);
        // 11.03 is back, since the record of its deletion went with the old rule. The pattern's
        // actualFinish follows the new last occurrence.
        QCOMPARE(startsOf(store.occurrences(from, to)), (QStringList{"04.03 10:00", "11.03 10:00"}));
        QCOMPARE(store.event(id)->actualFinish, QDate(2024, 3, 11));
    }

    // A stored rule text that is not a rule is shown once, as stored, and reported.
    void unreadableRuleShowsOnce()
    {
        EventStore store;
        SchedulerEvent old;
        old.id = 7;
        old.type = EventType::Pattern;
        old.start = at("05.03.2024 09:00");
        old.finish = at("05.03.2024 10:00");
        old.recurrenceInfo = QByteArray("\x02\x00\x01\x00\xff", 5);
        // The event goes in through load() with its id and type already set, as a stored record
        // has them. The unreadable rule must neither hide the event nor stop the loading.
        store.load({old});
        QCOMPARE(store.unreadableRules(), QList<int>{7});
        QCOMPARE(startsOf(store.occurrences(at("01.03.2024 00:00"), at("01.04.2024 00:00"))),
                 QStringList{"05.03 09:00"});
    }
};

QTEST_GUILESS_MAIN(TestRecurrence)
#include "tst_recurrence.moc"
