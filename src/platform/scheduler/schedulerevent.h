#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace yt::scheduler
{

// Times of the calendar are wall-clock times without a zone, as the table stores them. They are kept
// in QDateTime's UTC form, which compares and adds without asking the system's time zone (a local
// QDateTime looks the zone up for every value it makes, which a view of thousands of events cannot
// afford); no value is ever converted between zones.
inline QDateTime wallClock(const QDate& date, const QTime& time = QTime(0, 0))
{
    return QDateTime(date, time, Qt::UTC);
}
// The same wall-clock time of a value in any form (a database value, the clock's now).
inline QDateTime wallClock(const QDateTime& any)
{
    return any.isValid() ? wallClock(any.date(), any.time()) : QDateTime();
}

// What a stored event is. A pattern carries a recurrence rule and stands for its occurrences; an
// exception row belongs to a pattern (parentId) and replaces one occurrence (recurrenceIndex): a
// deleted one removes it, a changed one shows in its place with its own times and fields.
enum class EventType {
    Simple = 0,
    Pattern = 1,
    DeletedOccurrence = 3,
    ChangedOccurrence = 4,
};

// Bits of SchedulerEvent::options.
enum EventOption {
    AllDay = 0x01,   // the event covers whole days: start at midnight, finish at a later midnight
    Reminder = 0x02, // reminderMinutes before the start
};

// One stored event, as its row holds it.
struct SchedulerEvent {
    int id = 0;
    int parentId = 0;
    EventType type = EventType::Simple;
    QDateTime start;
    QDateTime finish;
    int options = 0;
    QString caption;
    int recurrenceIndex = -1;
    // A pattern's recurrence rule as iCalendar RRULE text ("RRULE:FREQ=WEEKLY;BYDAY=MO"); for other
    // events empty. Text the rule reader does not take is kept as it was stored.
    QByteArray recurrenceInfo;
    QString resourceId; // empty: the event belongs to every resource
    QString location;
    QString message;
    QDate reminderDate;
    int reminderMinutes = 0;
    int state = 0;      // 0 free, 1 tentative, 2 busy, 3 out of office
    QString labelColor; // "#RRGGBB"; empty: the default colour
    QDate actualStart;
    QDate actualFinish;
    QString syncId;

    bool isAllDay() const { return options & AllDay; }
    bool hasReminder() const { return options & Reminder; }
    bool isException() const
    {
        return type == EventType::DeletedOccurrence || type == EventType::ChangedOccurrence;
    }
    qint64 durationSeconds() const { return start.secsTo(finish); }
};

// One event as a view shows it: a simple event, a changed occurrence, or an occurrence of a pattern
// that no exception replaces (its fields are the pattern's, its times its own).
struct Occurrence {
    int eventId = 0;   // the row whose fields it shows
    int patternId = 0; // the pattern it belongs to; 0 for a simple event
    int index = -1;    // its place in the pattern's series, from 0; -1 for a simple event
    QDateTime start;
    QDateTime finish;

    bool isOfPattern() const { return patternId != 0; }
    bool operator==(const Occurrence&) const = default;
};

// The date the reminder of an event is due on (the start less the reminder), or the start's date
// when the event has no reminder: the day the appointment is listed under.
QDate reminderDay(const SchedulerEvent& event);

} // namespace yt::scheduler
