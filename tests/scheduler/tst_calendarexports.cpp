/*
 * Fills an event store with a small calendar, writes it as Excel, text, HTML, XML and iCalendar,
 * and reads the results back with independent readers such as xlrd, QXmlStreamReader and libical.
 * The export tests compare caption and subject pairs with the exported events. The iCalendar test
 * also imports its file into a second store, twice, to show that events are matched by their ids.
 * The remaining tests check that a missing folder and malformed calendar files are refused with an
 * exception. The expected counts and dates rest on the events that fill() adds, so a change there
 * reaches most tests.
 */
#include "report/reportfixture.h"

#include "platform/scheduler/eventexport.h"
#include "platform/scheduler/eventstore.h"
#include "platform/scheduler/icssync.h"

#include <libical/ical.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace yt::scheduler;

// Lets Qt Test carry the enum in a data column and fetch it again. The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(ExportKind)

namespace
{
// The text must match dd.MM.yyyy HH:mm exactly; Qt turns anything else into an invalid time
// without an error.
QDateTime at(const char* text)
{
    return yt::scheduler::wallClock(
        QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy HH:mm")));
}

// Holds a tag, an ampersand, quotes and Turkish letters, so a format that forgets to escape or
// encode one of them fails the comparison.
const QString kMarkup = QStringLiteral("Diyet <b>görüşmesi</b> & \"kontrol\"");

// Two appointments and a weekly series with one occurrence deleted and one moved.
void fill(EventStore& store)
{
    SchedulerEvent first;
    first.caption = kMarkup;
    first.start = at("04.03.2024 09:00");
    first.finish = at("04.03.2024 09:45");
    first.location = QStringLiteral("0532 111 22 33");
    first.message = QStringLiteral("İlk görüşme <script>");
    first.resourceId = QStringLiteral("Selin");
    first.labelColor = QStringLiteral("#ff8080");
    first.state = 2;
    first.options = Reminder;
    first.reminderMinutes = 30;
    store.add(first);
    SchedulerEvent day;
    day.caption = QStringLiteral("Şirket gezisi");
    // Runs from midnight to midnight across two days, so the export and import meet an all-day
    // event longer than one day.
    day.start = at("06.03.2024 00:00");
    day.finish = at("08.03.2024 00:00");
    day.options = AllDay;
    store.add(day);
    SchedulerEvent weekly;
    weekly.caption = QStringLiteral("Haftalık kontrol");
    weekly.start = at("05.03.2024 14:00");
    weekly.finish = at("05.03.2024 14:30");
    weekly.resourceId = QStringLiteral("Burak");
    weekly.recurrenceInfo = "RRULE:FREQ=WEEKLY;COUNT=4";
    const int id = store.add(weekly);
    // Occurrences count from 0: the series falls on 5, 12, 19 and 26 March, so index 1 is the
    // 12th.
    store.removeOccurrence(*store.occurrenceAt(id, 1));
    // Index 2 is the 19th. Deleting the 12th did not shift the numbering, and the moved occurrence
    // now takes place on the 20th from 10:00 to 11:00.
    store.moveOccurrence(*store.occurrenceAt(id, 2), at("20.03.2024 10:00"), at("20.03.2024 11:00"));
}

// Lists what a user would see between 1 March and 1 May, a span that covers everything fill()
// adds. Two stores with equal lists show the same calendar, whatever their internal records look
// like.
QStringList shown(const EventStore& store)
{
    QStringList out;
    for (const Occurrence& o : store.occurrences(at("01.03.2024 00:00"), at("01.05.2024 00:00")))
        out << QStringLiteral("%1 %2-%3 %4")
                   .arg(store.fieldsOf(o).caption, o.start.toString(QStringLiteral("dd.MM HH:mm")),
                        o.finish.toString(QStringLiteral("dd.MM HH:mm")), store.fieldsOf(o).resourceId);
    return out;
}

// Every VEVENT of a file as libical reads it: UID, SUMMARY and its RRULE, EXDATE and RECURRENCE-ID lines.
QStringList icalEvents(const QByteArray& file)
{
    QStringList out;
    // The parsed tree belongs to the caller and is freed at the end; the texts are copied into
    // QStrings before that.
    icalcomponent* root = icalparser_parse_string(file.constData());
    for (icalcomponent* v = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); v;
         v = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT)) {
        QString line = QString::fromUtf8(icalcomponent_get_summary(v));
        if (icalcomponent_get_first_property(v, ICAL_RRULE_PROPERTY))
            line += QStringLiteral(" RRULE");
        // An event may carry several EXDATE lines, so they are walked one by one. The walk keeps
        // its position inside the component.
        for (icalproperty* p = icalcomponent_get_first_property(v, ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(v, ICAL_EXDATE_PROPERTY))
            line += QStringLiteral(" EXDATE ") +
                    QString::fromLatin1(icaltime_as_ical_string(icalproperty_get_exdate(p)));
        const icaltimetype rid = icalcomponent_get_recurrenceid(v);
        // A null time means that the event has no RECURRENCE-ID and is not a changed occurrence.
        if (!icaltime_is_null_time(rid))
            line += QStringLiteral(" RECURRENCE-ID ") + QString::fromLatin1(icaltime_as_ical_string(rid));
        out << line;
    }
    icalcomponent_free(root);
    return out;
}
} // namespace

// The files of "Dışarı Aktar" and of the calendar exchange, read back by other readers.
class TestCalendarExports : public QObject
{
    Q_OBJECT

private slots:
    void exportsReadBack_data()
    {
        QTest::addColumn<ExportKind>("kind");
        QTest::newRow("excel") << ExportKind::Excel;
        QTest::newRow("text") << ExportKind::Text;
        QTest::newRow("html") << ExportKind::Html;
        QTest::newRow("xml") << ExportKind::Xml;
    }
    void exportsReadBack()
    {
        QFETCH(ExportKind, kind);
        EventStore store;
        fill(store);
        const QList<SchedulerEvent> events = exportedEvents(store.events());
        // The four are the two appointments, the series and its moved occurrence.
        QCOMPARE(events.size(), 4); // the deleted occurrence is not exported
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("randevu.") + exportExtension(kind));
        exportEventsToFile(events, kind, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();

        // What the file says of each event: its caption and its subject.
        QList<QPair<QString, QString>> read;
        // Each branch reads its format into the same pairs, in file order, so one comparison after
        // the switch serves them all.
        switch (kind) {
        case ExportKind::Excel: {
            QProcess reader;
            // The script skips the heading row and prints type and value of the first two columns.
            // JSON escapes non-ASCII letters by default, so the console's encoding cannot damage
            // them on the way back.
            reader.start(ReportFixture::python(), {QStringLiteral("-c"), QStringLiteral(R"(
import json, sys, xlrd
sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
print(json.dumps([[sheet.cell_type(r, c), sheet.cell_value(r, c)] for r in range(1, sheet.nrows) for c in (0, 1)]))
)"),
                                                   path});
            QVERIFY(reader.waitForFinished(30000));
            QVERIFY2(reader.exitCode() == 0, reader.readAllStandardError().constData());
            const QJsonArray cells = QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
            // The cells arrive as one flat list, two per row: i is the caption and i + 1 the
            // subject.
            for (int i = 0; i + 1 < cells.size(); i += 2) {
                QCOMPARE(cells[i + 1].toArray()[0].toInt(), 1); // a text cell, never a formula
                read << qMakePair(cells[i].toArray()[1].toString(), cells[i + 1].toArray()[1].toString());
            }
            break;
        }
        case ExportKind::Text: {
            const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
            // A caption line is followed by its subject line. Only the part up to the first ": "
            // is cut off, so a subject that contains ": " itself stays whole.
            for (int i = 0; i + 1 < lines.size(); ++i)
                if (lines.at(i).startsWith(QStringLiteral("Event ")))
                    read << qMakePair(lines.at(i), lines.at(i + 1).section(QStringLiteral(": "), 1));
            break;
        }
        case ExportKind::Html: {
            const QString html = QString::fromUtf8(bytes);
            // The caption holds <b> and the message <script>, so finding either in the file would
            // mean that user text went in unescaped.
            QVERIFY(!html.contains(QStringLiteral("<b>")));
            QVERIFY(!html.contains(QStringLiteral("<script>")));
            QVERIFY(html.contains(QStringLiteral("charset=\"utf-8\"")));
            // The subject cell is matched up to the next "<", so a raw tag inside it would break
            // the match and the event would be missing from the result.
            const QRegularExpression row(QStringLiteral("<tr><td>(Event \\d+)</td><td>([^<]*)</td>"));
            for (auto m = row.globalMatch(html); m.hasNext();) {
                const QRegularExpressionMatch match = m.next();
                QString subject = match.captured(2);
                // The ampersand comes last. Replaced first, a literal "&lt;" in a subject, written
                // as "&amp;lt;", would end up as "<".
                subject.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                    .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                    .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                    .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
                read << qMakePair(match.captured(1), subject);
            }
            break;
        }
        case ExportKind::Xml: {
            QXmlStreamReader xml(bytes);
            QString caption;
            while (!xml.atEnd()) {
                xml.readNext();
                // The caption is an attribute of the outer element and is remembered until the
                // Subject inside it is reached.
                if (xml.isStartElement() && xml.name() == QLatin1String("Event"))
                    caption = xml.attributes().value(QStringLiteral("Caption")).toString();
                if (xml.isStartElement() && xml.name() == QLatin1String("Subject"))
                    read << qMakePair(caption, xml.readElementText());
            }
            // The loop also ends at a syntax error, because atEnd() is then true; without this
            // check a broken file would look like a short one.
            QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
            break;
        }
        }
        QList<QPair<QString, QString>> expected;
        for (int i = 0; i < events.size(); ++i)
            expected << qMakePair(QStringLiteral("Event %1").arg(i + 1), events.at(i).caption);
        QCOMPARE(read, expected);
        // The expected list comes from the exported events themselves. This compares with the
        // original constant, so a caption altered before the export is noticed too.
        QCOMPARE(read.at(0).second, kMarkup);
    }

    // A failed write leaves no file behind, and says why.
    void exportToMissingFolder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("yok/randevu.xml"));
        // The event list is empty, so the missing folder is the only thing that can fail.
        QVERIFY_THROWS_EXCEPTION(std::exception, exportEventsToFile({}, ExportKind::Xml, path));
        QVERIFY(!QFile::exists(path));
    }

    // The calendar file carries the series with its exceptions, and reading it back shows the same.
    void icsRoundTrip()
    {
        EventStore store;
        fill(store);
        ChangeSet ids;
        ids.updates = withoutSyncId(store);
        // Three and not four: the moved occurrence belongs to its series and gets no id of its
        // own.
        QCOMPARE(ids.updates.size(), 3);
        // The ids are stored before the file is written, so that the events in it can be
        // recognised on a later import.
        store.apply(ids);
        const QByteArray file = toIcs(store);

        // The deleted occurrence appears as an EXDATE on the series. The moved one is named by its
        // original start, 19 March 14:00, and not by the new time on the 20th.
        QCOMPARE(icalEvents(file),
                 (QStringList{kMarkup, QStringLiteral("Şirket gezisi"),
                              QStringLiteral("Haftalık kontrol RRULE EXDATE 20240312T140000"),
                              QStringLiteral("Haftalık kontrol RECURRENCE-ID 20240319T140000")}));

        EventStore other;
        // Reading yields a set of changes worked out against the given store; nothing is in the
        // store until they are applied.
        other.apply(fromIcs(file, other));
        QCOMPARE(shown(other), shown(store));
        // The new store numbers its events from 1 in file order. The pointer is used only before
        // the next apply, which may change what it points to.
        const SchedulerEvent* first = other.event(1);
        QCOMPARE(first->location, QStringLiteral("0532 111 22 33"));
        QCOMPARE(first->state, 2);
        QCOMPARE(first->labelColor, QStringLiteral("#ff8080"));
        QVERIFY(first->hasReminder());
        QCOMPARE(first->reminderMinutes, 30);
        QVERIFY(other.event(2)->isAllDay());

        // The same file again changes the events it names instead of adding them.
        const QStringList before = shown(other);
        const int count = other.count();
        // This time the store already holds the events, so the same ids must lead to updates;
        // otherwise the count would double.
        other.apply(fromIcs(file, other));
        QCOMPARE(other.count(), count);
        QCOMPARE(shown(other), before);
    }

    void brokenIcs_data()
    {
        QTest::addColumn<QByteArray>("file");
        // The head and tail form a valid calendar, so in the rows that use them the refusal comes
        // from the event alone.
        const QByteArray head = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//y//TR\r\n";
        const QByteArray tail = "END:VCALENDAR\r\n";
        QTest::newRow("not a calendar") << QByteArray("Merhaba\r\n");
        QTest::newRow("a line without a name and value")
            << head + "BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20240304T090000\r\nBU SATIR BOZUK\r\nEND:VEVENT\r\n" +
                   tail;
        // The start is valid here, so the unreadable finish must not be dropped silently and the
        // event taken without it.
        QTest::newRow("a finish that is no date")
            << head + "BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20240304T090000\r\nDTEND:XYZ\r\nEND:VEVENT\r\n" +
                   tail;
        QTest::newRow("no start") << head + "BEGIN:VEVENT\r\nUID:a\r\nSUMMARY:x\r\nEND:VEVENT\r\n" + tail;
        QTest::newRow("finish before start")
            << head +
                   "BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20240304T090000\r\nDTEND:20240304T080000\r\nEND:"
                   "VEVENT\r\n" +
                   tail;
        QTest::newRow("refused rule") << head +
                                             "BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20240304T090000\r\nRRULE:FREQ="
                                             "SOMETIMES\r\nEND:VEVENT\r\n" +
                                             tail;
        // The daily rule with a count of 2 covers 4 and 5 March. The changed occurrence names 10
        // March, which the series does not have.
        QTest::newRow("changed occurrence outside its series")
            << head +
                   "BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20240304T090000\r\nRRULE:FREQ=DAILY;COUNT=2\r\nEND:"
                   "VEVENT\r\n"
                   "BEGIN:VEVENT\r\nUID:a\r\nRECURRENCE-ID:20240310T090000\r\nDTSTART:20240310T100000\r\nEND:"
                   "VEVENT\r\n" +
                   tail;
    }
    void brokenIcs()
    {
        QFETCH(QByteArray, file);
        EventStore store;
        // Only IcsError is caught; any other exception leaves the test function and counts as a
        // failure.
        try {
            fromIcs(file, store);
            QFAIL("the file was taken");
        } catch (const IcsError& error) {
            QVERIFY(!error.message().isEmpty());
        }
    }
};

// No widgets are used, so an application without a GUI is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(TestCalendarExports)
#include "tst_calendarexports.moc"
