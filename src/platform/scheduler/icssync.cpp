/*
 * Converts between the event store and iCalendar text through libical. On export, a pattern
 * becomes a VEVENT with an RRULE, its deleted occurrences become EXDATEs, and its changed ones
 * become further VEVENTs with the same UID and a RECURRENCE-ID. Import reverses this in two
 * passes, first sorting the VEVENTs into masters and overrides by UID, then matching masters to
 * stored events by syncId. It only returns a ChangeSet, so the caller has to apply it. Events need
 * a syncId before export, which withoutSyncId supplies.
 */
#include "platform/scheduler/icssync.h"

#include <libical/ical.h>

#include <QHash>
#include <QSet>
#include <QUuid>

#include <memory>

namespace yt::scheduler
{
namespace
{

// Written by newEvent and read back by readEvent. The position in kBusyNames is the event's state,
// so state 2 is written as BUSY and BUSY is read as 2; reordering the names would change the
// meaning of existing files.
const char* const kBusyStatus = "X-MICROSOFT-CDO-BUSYSTATUS";
const char* const kBusyNames[] = {"FREE", "TENTATIVE", "BUSY", "OOF"};

// Freeing a component frees everything added to it, so only the root of a tree is held in a
// Component; children stay raw pointers and must not be freed or used after it.
struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

QByteArray utf8(const QString& text)
{
    return text.toUtf8();
}

QString fromUtf8(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// No zone is set, so times are written as floating local time, the same wall clock the store
// holds.
icaltimetype toIcal(const QDateTime& at, bool dateOnly)
{
    icaltimetype t = icaltime_null_time();
    t.year = at.date().year();
    t.month = at.date().month();
    t.day = at.date().day();
    if (dateOnly) {
        t.is_date = 1;
    } else {
        t.hour = at.time().hour();
        t.minute = at.time().minute();
        t.second = at.time().second();
    }
    return t;
}

// Brings each form of iCalendar time to local wall clock. A date becomes midnight and is never
// shifted by a zone; UTC and zoned times are converted, so 09:00Z becomes 12:00 on a machine at
// UTC+3; a floating time is taken as it stands.
QDateTime fromIcal(const icaltimetype& t)
{
    if (icaltime_is_null_time(t))
        return {};
    if (t.is_date)
        return wallClock(QDate(t.year, t.month, t.day));
    if (icaltime_is_utc(t))
        return wallClock(QDateTime::fromSecsSinceEpoch(qint64(icaltime_as_timet(t)), Qt::UTC).toLocalTime());
    if (t.zone)
        return wallClock(
            QDateTime::fromSecsSinceEpoch(qint64(icaltime_as_timet_with_zone(t, t.zone))).toLocalTime());
    return wallClock(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
}

// Gives the start the rule itself produces at an index, ignoring exceptions. The export needs it
// because a changed occurrence may have been moved, while EXDATE and RECURRENCE-ID must name the
// unmoved start.
QDateTime originalStart(const SchedulerEvent& pattern, int index)
{
    const std::optional<RecurrenceRule> rule = RecurrenceRule::parse(pattern.recurrenceInfo);
    if (!rule)
        return {};
    const QList<SeriesStart> starts =
        rule->starts(pattern.start, pattern.start, pattern.start.addYears(1000), index + 1);
    return !starts.isEmpty() && starts.constLast().index == index ? starts.constLast().start : QDateTime();
}

// The place in the series of the start `at`; -1 when no start of the series is there.
int indexOf(const SchedulerEvent& pattern, const QDateTime& at)
{
    const std::optional<RecurrenceRule> rule = RecurrenceRule::parse(pattern.recurrenceInfo);
    if (!rule || !at.isValid())
        return -1;
    // The window is one second wide and begins at `at`, yet the index is still counted from
    // pattern.start, so it matches the recurrenceIndex of stored exceptions.
    const QList<SeriesStart> starts = rule->starts(pattern.start, at, at.addSecs(1));
    return starts.isEmpty() ? -1 : starts.constFirst().index;
}

icalcomponent* newEvent(const SchedulerEvent& e, const QString& uid)
{
    icalcomponent* v = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(v, icalproperty_new_uid(utf8(uid).constData()));
    icalcomponent_add_property(v, icalproperty_new_summary(utf8(e.caption).constData()));
    icalcomponent_add_property(v, icalproperty_new_dtstart(toIcal(e.start, e.isAllDay())));
    icalcomponent_add_property(v, icalproperty_new_dtend(toIcal(e.finish, e.isAllDay())));
    if (!e.location.isEmpty())
        icalcomponent_add_property(v, icalproperty_new_location(utf8(e.location).constData()));
    if (!e.message.isEmpty())
        icalcomponent_add_property(v, icalproperty_new_description(utf8(e.message).constData()));
    if (!e.resourceId.isEmpty())
        icalcomponent_add_property(v, icalproperty_new_resources(utf8(e.resourceId).constData()));
    if (!e.labelColor.isEmpty())
        icalcomponent_add_property(v, icalproperty_new_color(utf8(e.labelColor).constData()));
    if (e.state >= 0 && e.state < 4) {
        icalproperty* busy = icalproperty_new_x(kBusyNames[e.state]);
        icalproperty_set_x_name(busy, kBusyStatus);
        icalcomponent_add_property(v, busy);
    }
    if (e.hasReminder()) {
        icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        icaltriggertype trigger;
        // A null time marks the trigger as relative, and the negative duration puts it before the
        // start: 15 minutes becomes -900 seconds. readEvent relies on the same two signs.
        trigger.time = icaltime_null_time();
        trigger.duration = icaldurationtype_from_int(-e.reminderMinutes * 60);
        icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
        icalcomponent_add_property(alarm, icalproperty_new_description(utf8(e.caption).constData()));
        icalcomponent_add_component(v, alarm);
    }
    return v;
}

// The first message libical left in the tree for a line it could not read.
QString firstError(icalcomponent* c)
{
    // Looks at the component's own properties before its children, depth first. libical keeps the
    // iteration position inside each component, and the recursion moves only the child's, so the
    // loop over children is not disturbed.
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_XLICERROR_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_XLICERROR_PROPERTY))
        return fromUtf8(icalproperty_get_xlicerror(p));
    for (icalcomponent* child = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); child;
         child = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT)) {
        const QString error = firstError(child);
        if (!error.isEmpty())
            return error;
    }
    return {};
}

QList<icalcomponent*> eventsOf(icalcomponent* root)
{
    QList<icalcomponent*> calendars;
    if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT)
        calendars << root;
    else if (icalcomponent_isa(root) == ICAL_XROOT_COMPONENT)
        for (icalcomponent* c = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT); c;
             c = icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT))
            calendars << c;
    if (calendars.isEmpty())
        throw IcsError(QStringLiteral("Dosya bir iCalendar takvimi (BEGIN:VCALENDAR) değil."));
    QList<icalcomponent*> events;
    for (icalcomponent* calendar : calendars)
        for (icalcomponent* v = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); v;
             v = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
            events << v;
    return events;
}

// The fields of one VEVENT; `where` names it in messages.
SchedulerEvent readEvent(icalcomponent* v, const QString& where)
{
    SchedulerEvent e;
    e.caption = fromUtf8(icalcomponent_get_summary(v)).left(120);
    const icaltimetype dtstart = icalcomponent_get_dtstart(v);
    if (icaltime_is_null_time(dtstart))
        throw IcsError(QStringLiteral("%1: başlangıç zamanı (DTSTART) yok.").arg(where));
    e.start = fromIcal(dtstart);
    // libical also works this out from DURATION when DTEND is absent. With neither, a date-only
    // start lasts one day, so 1 March finishes at 2 March 00:00, and a timed start gets zero
    // length.
    icaltimetype dtend = icalcomponent_get_dtend(v);
    if (icaltime_is_null_time(dtend)) {
        e.finish = dtstart.is_date ? e.start.addDays(1) : e.start;
    } else {
        e.finish = fromIcal(dtend);
    }
    if (!e.start.isValid() || !e.finish.isValid())
        throw IcsError(QStringLiteral("%1: geçersiz tarih.").arg(where));
    if (e.finish < e.start)
        throw IcsError(QStringLiteral("%1: bitiş zamanı başlangıçtan önce.").arg(where));
    if (dtstart.is_date)
        e.options |= AllDay;
    e.location = fromUtf8(icalcomponent_get_location(v)).left(200);
    e.message = fromUtf8(icalcomponent_get_description(v)).left(200);
    if (icalproperty* p = icalcomponent_get_first_property(v, ICAL_RESOURCES_PROPERTY))
        e.resourceId = fromUtf8(icalproperty_get_resources(p));
    if (icalproperty* p = icalcomponent_get_first_property(v, ICAL_COLOR_PROPERTY))
        e.labelColor = fromUtf8(icalproperty_get_color(p)).left(20);
    for (icalproperty* p = icalcomponent_get_first_property(v, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(v, ICAL_X_PROPERTY)) {
        if (qstrcmp(icalproperty_get_x_name(p), kBusyStatus) != 0)
            continue;
        const QByteArray value = QByteArray(icalproperty_get_x(p)).trimmed().toUpper();
        for (int s = 0; s < 4; ++s)
            if (value == kBusyNames[s])
                e.state = s;
    }
    if (icalcomponent* alarm = icalcomponent_get_first_component(v, ICAL_VALARM_COMPONENT))
        if (icalproperty* p = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY)) {
            const icaltriggertype trigger = icalproperty_get_trigger(p);
            // Only a relative trigger at or before the start becomes a reminder; absolute times
            // and later triggers are ignored. Seconds are cut to whole minutes, so -900 gives 15
            // and -90 gives 1.
            if (icaltime_is_null_time(trigger.time)) {
                const int seconds = icaldurationtype_as_int(trigger.duration);
                if (seconds <= 0) {
                    e.options |= Reminder;
                    e.reminderMinutes = -seconds / 60;
                }
            }
        }
    if (icalproperty* p = icalcomponent_get_first_property(v, ICAL_RRULE_PROPERTY)) {
        icalrecurrencetype rule = icalproperty_get_rrule(p);
        // The rule is stored as libical writes it out again, not as it stood in the file. The _r
        // call returns a buffer the caller owns, so it is copied before being freed.
        char* written = icalrecurrencetype_as_string_r(&rule);
        const QByteArray text = QByteArrayLiteral("RRULE:") + QByteArray(written ? written : "");
        if (written)
            icalmemory_free_buffer(written);
        QString why;
        if (!RecurrenceRule::parse(text, &why))
            throw IcsError(QStringLiteral("%1: %2").arg(where, why));
        e.recurrenceInfo = text;
        e.type = EventType::Pattern;
    }
    return e;
}

} // namespace

// Returns copies with fresh ids and leaves the store as it is, so the caller has to store them as
// updates before toIcs, which writes syncId as the UID. Exceptions are left out because they are
// exported under the UID of their pattern.
QList<SchedulerEvent> withoutSyncId(const EventStore& store)
{
    QList<SchedulerEvent> out;
    for (SchedulerEvent e : store.events())
        if (!e.isException() && e.syncId.isEmpty()) {
            e.syncId = QUuid::createUuid().toString(QUuid::WithoutBraces);
            out << e;
        }
    return out;
}

QByteArray toIcs(const EventStore& store)
{
    Component cal(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(cal.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(cal.get(), icalproperty_new_prodid("-//Yemekhane Takip//Randevu//TR"));
    for (const SchedulerEvent& e : store.events()) {
        if (e.isException())
            continue;
        icalcomponent* v = newEvent(e, e.syncId);
        icalcomponent_add_component(cal.get(), v);
        // A pattern whose rule cannot be parsed is exported as a single event, just as the store
        // shows it.
        if (e.type != EventType::Pattern || !RecurrenceRule::parse(e.recurrenceInfo))
            continue;
        // Drops the six characters of "RRULE:", the prefix readEvent puts in front, since libical
        // expects only the part from FREQ on.
        const QByteArray rule = e.recurrenceInfo.trimmed().mid(6);
        icalcomponent_add_property(v,
                                   icalproperty_new_rrule(icalrecurrencetype_from_string(rule.constData())));
        const QMap<int, int> exceptions = store.exceptionsOf(e.id);
        for (auto it = exceptions.cbegin(); it != exceptions.cend(); ++it) {
            const SchedulerEvent* x = store.event(it.value());
            // An exception whose index the rule no longer reaches has no original start to name
            // and is left out.
            const QDateTime original = originalStart(e, it.key());
            if (!x || !original.isValid())
                continue;
            if (x->type == EventType::DeletedOccurrence) {
                icalcomponent_add_property(v, icalproperty_new_exdate(toIcal(original, e.isAllDay())));
            } else {
                // Shares the pattern's UID, by which fromIcs groups it with its series. It is
                // added beside the pattern's VEVENT, not inside it, and the calendar then owns it.
                icalcomponent* changed = newEvent(*x, e.syncId);
                icalcomponent_add_property(changed,
                                           icalproperty_new_recurrenceid(toIcal(original, e.isAllDay())));
                icalcomponent_add_component(cal.get(), changed);
            }
        }
    }
    char* written = icalcomponent_as_ical_string_r(cal.get());
    QByteArray out(written ? written : "");
    if (written)
        icalmemory_free_buffer(written);
    return out;
}

// Builds the changes for the whole file or throws IcsError, and leaves the store alone either way.
// Stored events whose UID is not in the file get no change.
ChangeSet fromIcs(const QByteArray& file, const EventStore& store)
{
    icalerror_set_errors_are_fatal(0);
    QByteArray text = file;
    if (!text.endsWith('\n'))
        text += "\r\n";
    Component root(icalparser_parse_string(text.constData()));
    icalerror_clear_errno();
    if (!root)
        throw IcsError(QStringLiteral("Dosya bir iCalendar takvimi değil."));
    // libical does not stop at a bad line but leaves an error property in the tree, so a non-null
    // root does not yet mean that everything was read.
    const QString error = firstError(root.get());
    if (!error.isEmpty())
        throw IcsError(QStringLiteral("Takvim dosyasında okunamayan bir satır var: %1").arg(error));

    struct Override {
        QDateTime recurrenceId;
        SchedulerEvent fields;
    };
    // The component pointers belong to `root`, which has to outlive both passes.
    QList<QPair<QString, icalcomponent*>> masters;
    QHash<QString, QList<Override>> overrides;
    QSet<QString> seen;
    int n = 0;
    for (icalcomponent* v : eventsOf(root.get())) {
        ++n;
        QString uid = fromUtf8(icalcomponent_get_uid(v)).trimmed();
        const QString where = QStringLiteral("%1. olay (%2)").arg(n).arg(uid);
        if (uid.size() > 200)
            throw IcsError(QStringLiteral("%1: UID 200 karakterden uzun.").arg(where));
        const icaltimetype rid = icalcomponent_get_recurrenceid(v);
        // A RECURRENCE-ID marks a change to one occurrence. It may stand before its series in the
        // file, so it is set aside by UID until all masters are known.
        if (!icaltime_is_null_time(rid)) {
            if (uid.isEmpty())
                throw IcsError(QStringLiteral("%1: tekrar değişikliğinin UID'si yok.").arg(where));
            SchedulerEvent fields = readEvent(v, where);
            fields.recurrenceInfo.clear();
            overrides[uid].append({fromIcal(rid), fields});
            continue;
        }
        if (uid.isEmpty())
            uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (seen.contains(uid))
            throw IcsError(QStringLiteral("%1: aynı UID ikinci kez geçiyor.").arg(where));
        seen.insert(uid);
        masters.append({uid, v});
    }

    // events() returns a temporary list, so the pointers are taken from store.event instead; they
    // stay valid because the store does not change here.
    QHash<QString, const SchedulerEvent*> stored;
    for (const SchedulerEvent& e : store.events())
        if (!e.isException() && !e.syncId.isEmpty())
            if (const SchedulerEvent* found = store.event(e.id))
                stored.insert(e.syncId, found);

    ChangeSet changes;
    n = 0;
    for (const auto& [uid, v] : masters) {
        ++n;
        const QString where = QStringLiteral("%1 UID'li olay").arg(uid);
        SchedulerEvent e = readEvent(v, where);
        e.syncId = uid;
        int parent = 0;
        if (const SchedulerEvent* existing = stored.value(uid)) {
            e.id = existing->id;
            if (e.resourceId.isEmpty())
                e.resourceId = existing->resourceId;
            changes.updates << e;
            // The exceptions in the file replace the stored ones completely, so old rows are
            // removed and not compared.
            changes.removals << store.exceptionsOf(existing->id).values();
            parent = existing->id;
        } else {
            changes.inserts << e;
            // The insert has no id yet, so its exceptions name it by position. The first insert
            // gives -1; if two deleted occurrences follow it, the next new event is the fourth
            // insert and gives -4, which commit resolves to ids[3].
            parent = -int(changes.inserts.size());
        }
        if (e.type != EventType::Pattern) {
            if (overrides.contains(uid))
                throw IcsError(QStringLiteral("%1 tekrarlanmıyor ama tekrar değişikliği var.").arg(where));
            continue;
        }
        // Allows one exception for each index. A repeated EXDATE is skipped, but an override for
        // an index already taken, even by an EXDATE, rejects the file.
        QSet<int> taken;
        for (icalproperty* p = icalcomponent_get_first_property(v, ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(v, ICAL_EXDATE_PROPERTY)) {
            const QDateTime at = fromIcal(icalproperty_get_exdate(p));
            const int index = indexOf(e, at);
            if (index < 0 || taken.contains(index))
                continue; // a date outside the series removes nothing
            taken.insert(index);
            SchedulerEvent deleted = e;
            deleted.id = 0;
            // Only the series row carries the UID, so a later import finds the series and not one
            // of its exceptions. The rule text copied from `e` is cleared by normalise in
            // EventStore::apply.
            deleted.syncId.clear();
            deleted.type = EventType::DeletedOccurrence;
            deleted.parentId = parent;
            deleted.recurrenceIndex = index;
            deleted.start = at;
            deleted.finish = at.addSecs(e.durationSeconds());
            changes.inserts << deleted;
        }
        // take removes the entry, so whatever is left after the loop belongs to a UID without a
        // master.
        for (const Override& o : overrides.take(uid)) {
            const int index = indexOf(e, o.recurrenceId);
            if (index < 0 || taken.contains(index))
                throw IcsError(QStringLiteral("%1: %2 tarihli değişiklik serinin bir tekrarına uymuyor.")
                                   .arg(where, o.recurrenceId.toString(QStringLiteral("dd.MM.yyyy HH:mm"))));
            taken.insert(index);
            SchedulerEvent changed = o.fields;
            changed.type = EventType::ChangedOccurrence;
            changed.parentId = parent;
            changed.recurrenceIndex = index;
            // An override that names no resource stays with that of its series, which may itself
            // come from the stored event.
            if (changed.resourceId.isEmpty())
                changed.resourceId = e.resourceId;
            changes.inserts << changed;
        }
    }
    // A series that exists only in the store is not enough: the file itself has to contain the
    // master.
    if (!overrides.isEmpty())
        throw IcsError(QStringLiteral("%1 UID'li tekrar değişikliğinin serisi dosyada yok.")
                           .arg(overrides.keys().constFirst()));
    return changes;
}

} // namespace yt::scheduler
