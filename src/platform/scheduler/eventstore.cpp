/*
 * Keeps a calendar's events in memory and works out which occurrences fall in a time range. Every
 * edit is gathered into a ChangeSet and ends in commit, which calls the writer before it touches
 * memory. Range queries expand patterns through seriesOf and skip the indexes listed in
 * m_exceptions. The expansions cached in m_series are dropped for each row a commit touches, and
 * m_exceptions is rebuilt at the same time. m_revision rises with each load and each non-empty
 * commit.
 */
#include "platform/scheduler/eventstore.h"

#include <algorithm>

namespace yt::scheduler
{
namespace
{

// Half-open test: an event from 09:00 to 10:00 is not in a range that begins at 10:00. The second
// clause of the last return admits a zero-length event lying on `from`, which finish > from alone
// would drop.
bool overlaps(const QDateTime& start, const QDateTime& finish, const QDateTime& from, const QDateTime& to)
{
    if (start >= to)
        return false;
    return finish > from || (start == finish && start >= from);
}

// Keeps the kind of a row in line with its rule text: a row with a rule is a pattern.
void normalise(SchedulerEvent& event)
{
    // An exception keeps its type, parentId and recurrenceIndex, which tie it to its pattern; only
    // rule text, such as that copied from the pattern's fields, is removed.
    if (event.isException()) {
        event.recurrenceInfo.clear();
        return;
    }
    event.type = event.recurrenceInfo.isEmpty() ? EventType::Simple : EventType::Pattern;
    if (event.type == EventType::Simple)
        event.recurrenceIndex = -1;
    event.parentId = 0;
}

} // namespace

EventStore::EventStore(EventWriter* writer) : m_writer(writer) {}

void EventStore::load(const QList<SchedulerEvent>& events)
{
    m_events.clear();
    for (const SchedulerEvent& event : events)
        m_events.insert(event.id, event);
    m_series.clear();
    rebuildIndex();
    ++m_revision;
}

// Rows are visited in id order, so when two exceptions name the same pattern and index, the one
// with the higher id wins. An exception with parentId 0 replaces nothing.
void EventStore::rebuildIndex()
{
    m_exceptions.clear();
    for (const SchedulerEvent& event : std::as_const(m_events))
        if (event.isException() && event.parentId != 0)
            m_exceptions[event.parentId].insert(event.recurrenceIndex, event.id);
}

const SchedulerEvent* EventStore::event(int id) const
{
    const auto it = m_events.constFind(id);
    return it == m_events.cend() ? nullptr : &*it;
}

QList<SchedulerEvent> EventStore::events() const
{
    return m_events.values();
}

QList<int> EventStore::unreadableRules() const
{
    QList<int> out;
    for (const SchedulerEvent& event : m_events)
        if (event.type == EventType::Pattern && !seriesOf(event, event.start).rule)
            out << event.id;
    return out;
}

QMap<int, int> EventStore::exceptionsOf(int patternId) const
{
    return m_exceptions.value(patternId);
}

// Parses and expands a pattern on first use and caches the result in the mutable m_series; an
// unreadable rule is cached too, as a Series without a rule. The reference points into that hash,
// so finish with it before calling seriesOf for another pattern, which may insert and move
// entries.
const EventStore::Series& EventStore::seriesOf(const SchedulerEvent& pattern, const QDateTime& upTo) const
{
    auto it = m_series.find(pattern.id);
    if (it == m_series.end()) {
        Series series;
        series.rule = RecurrenceRule::parse(pattern.recurrenceInfo);
        it = m_series.insert(pattern.id, series);
    }
    Series& series = *it;
    if (series.rule && !series.complete && (!series.horizon.isValid() || series.horizon < upTo)) {
        // Expanded a year past what is asked, so that paging through months does not expand again.
        series.horizon = upTo.addDays(366);
        series.starts = series.rule->starts(pattern.start, pattern.start, series.horizon);
        // Complete means that a later horizon adds nothing: the series limit is reached, or the
        // rule has an end and its last start is already in the list. Without it a finished series
        // would be expanded again for ranges past its horizon.
        series.complete = series.starts.size() >= RecurrenceRule::kSeriesLimit ||
                          (!series.rule->isEndless() && !series.starts.isEmpty() &&
                           series.rule->lastStart(pattern.start) == series.starts.constLast().start);
    }
    return series;
}

QList<Occurrence> EventStore::occurrences(const QDateTime& from, const QDateTime& to) const
{
    QList<Occurrence> out;
    for (const SchedulerEvent& event : m_events) {
        switch (event.type) {
        case EventType::DeletedOccurrence:
            break;
        case EventType::ChangedOccurrence:
            if (overlaps(event.start, event.finish, from, to))
                out.append({event.id, event.parentId, event.recurrenceIndex, event.start, event.finish});
            break;
        case EventType::Pattern: {
            const Series& series = seriesOf(event, to);
            if (series.rule) {
                const qint64 duration = event.durationSeconds();
                // An occurrence that began before `from` may still run into it. For a two-hour
                // pattern and from = 10:00 the search begins at 08:00; the 08:00 start ends
                // exactly at 10:00, so overlaps rejects it.
                const QDateTime earliest = from.addSecs(-duration);
                const auto first =
                    std::lower_bound(series.starts.cbegin(), series.starts.cend(), earliest,
                                     [](const SeriesStart& s, const QDateTime& at) { return s.start < at; });
                // Changed and deleted indexes are both skipped in the series. A changed one is
                // added by its own row in the case above, so it shows at its new time even when
                // its original start is outside the range.
                const QMap<int, int> replaced = m_exceptions.value(event.id);
                for (auto s = first; s != series.starts.cend() && s->start < to; ++s) {
                    const QDateTime finish = s->start.addSecs(duration);
                    if (!overlaps(s->start, finish, from, to) || replaced.contains(s->index))
                        continue;
                    out.append({event.id, event.id, s->index, s->start, finish});
                }
                break;
            }
            // A rule this program cannot read: the event shows once, as stored.
            [[fallthrough]];
        }
        case EventType::Simple:
            if (overlaps(event.start, event.finish, from, to))
                out.append({event.id, 0, -1, event.start, event.finish});
            break;
        }
    }
    std::sort(out.begin(), out.end(), [](const Occurrence& a, const Occurrence& b) {
        if (a.start != b.start)
            return a.start < b.start;
        if (a.finish != b.finish)
            return a.finish > b.finish;
        if (a.eventId != b.eventId)
            return a.eventId < b.eventId;
        return a.index < b.index;
    });
    return out;
}

std::optional<Occurrence> EventStore::occurrenceAt(int patternId, int index) const
{
    const SchedulerEvent* pattern = event(patternId);
    if (!pattern || pattern->type != EventType::Pattern || index < 0)
        return std::nullopt;
    const QMap<int, int> replaced = m_exceptions.value(patternId);
    if (replaced.contains(index)) {
        const SchedulerEvent* exception = event(replaced.value(index));
        if (!exception || exception->type == EventType::DeletedOccurrence)
            return std::nullopt;
        return Occurrence{exception->id, patternId, index, exception->start, exception->finish};
    }
    const std::optional<RecurrenceRule> rule = RecurrenceRule::parse(pattern->recurrenceInfo);
    if (!rule)
        return std::nullopt;
    // The limit of index + 1 is meant to end the expansion, with 1000 years as a far bound. Index
    // 3 asks for four starts, 0 to 3, and the last must be number 3; otherwise the series ended
    // earlier.
    const QList<SeriesStart> starts =
        rule->starts(pattern->start, pattern->start, pattern->start.addYears(1000), index + 1);
    if (starts.isEmpty() || starts.constLast().index != index)
        return std::nullopt;
    const QDateTime start = starts.constLast().start;
    return Occurrence{patternId, patternId, index, start, start.addSecs(pattern->durationSeconds())};
}

const SchedulerEvent& EventStore::fieldsOf(const Occurrence& occurrence) const
{
    static const SchedulerEvent none;
    const SchedulerEvent* found = event(occurrence.eventId);
    return found ? *found : none;
}

bool EventStore::intersects(const Occurrence& self, const QDateTime& start, const QDateTime& finish,
                            const QString& resource) const
{
    for (const Occurrence& other : occurrences(start, finish)) {
        if (other.eventId == self.eventId && other.index == self.index)
            continue;
        // occurrences also returns a zero-length event lying on `start`; this strict test drops
        // it, so it is no conflict.
        if (!(other.start < finish && other.finish > start))
            continue;
        const QString otherResource = fieldsOf(other).resourceId;
        if (resource.isEmpty() || otherResource.isEmpty() || otherResource == resource)
            return true;
    }
    return false;
}

// Fills the derived dates, so it must run after start, finish and rule have their final values.
// For a pattern, actualFinish is the day the last occurrence ends, a null date when the rule gives
// no last start, and the event's own finish day when the rule cannot be parsed.
void EventStore::prepareRow(SchedulerEvent& event) const
{
    event.reminderDate = reminderDay(event);
    event.actualStart = event.start.date();
    event.actualFinish = event.finish.date();
    if (event.type == EventType::Pattern) {
        const std::optional<RecurrenceRule> rule = RecurrenceRule::parse(event.recurrenceInfo);
        const std::optional<QDateTime> last = rule ? rule->lastStart(event.start) : std::nullopt;
        event.actualFinish = last ? last->addSecs(event.durationSeconds()).date() : QDate();
        if (!rule)
            event.actualFinish = event.finish.date();
    }
}

QList<int> EventStore::commit(const ChangeSet& changes)
{
    if (changes.isEmpty())
        return {};
    QList<int> ids;
    if (m_writer) {
        // The writer goes first: if it throws, none of the containers below has changed.
        ids = m_writer->write(changes);
    } else {
        int next = m_events.isEmpty() ? 1 : m_events.lastKey() + 1;
        for (qsizetype i = 0; i < changes.inserts.size(); ++i)
            ids << next++;
    }
    for (const int id : changes.removals) {
        m_events.remove(id);
        m_series.remove(id);
    }
    for (const SchedulerEvent& event : changes.updates) {
        m_events.insert(event.id, event);
        m_series.remove(event.id);
    }
    for (qsizetype i = 0; i < changes.inserts.size(); ++i) {
        SchedulerEvent event = changes.inserts.at(i);
        event.id = ids.value(i);
        // A negative parentId points at an insert of the same set: -1 is ids[0], -3 is ids[2]. It
        // can be resolved only here, once the ids are known.
        if (event.parentId < 0)
            event.parentId = ids.value(-event.parentId - 1);
        m_events.insert(event.id, event);
        m_series.remove(event.id);
    }
    rebuildIndex();
    ++m_revision;
    return ids;
}

QList<int> EventStore::apply(ChangeSet changes)
{
    for (SchedulerEvent& event : changes.inserts) {
        const int parent = event.parentId;
        normalise(event);
        if (event.isException())
            event.parentId = parent;
        prepareRow(event);
    }
    for (SchedulerEvent& event : changes.updates) {
        normalise(event);
        prepareRow(event);
    }
    return commit(changes);
}

int EventStore::add(SchedulerEvent event)
{
    normalise(event);
    prepareRow(event);
    ChangeSet changes;
    changes.inserts << event;
    return commit(changes).value(0);
}

void EventStore::change(const SchedulerEvent& changed)
{
    const SchedulerEvent* stored = event(changed.id);
    if (!stored)
        return;
    SchedulerEvent event = changed;
    normalise(event);
    if (stored->isException()) {
        event.type = stored->type;
        event.parentId = stored->parentId;
        event.recurrenceIndex = stored->recurrenceIndex;
        event.recurrenceInfo.clear();
    }
    prepareRow(event);
    ChangeSet changes;
    changes.updates << event;
    // Exceptions are tied to occurrences by index, and after a new start or rule the same index
    // may mean another day. A new caption or duration alone keeps them. This is worked out before
    // commit, because `stored` points into m_events, which commit overwrites.
    const bool seriesChanged = stored->type == EventType::Pattern &&
                               (event.type != EventType::Pattern || event.start != stored->start ||
                                event.recurrenceInfo != stored->recurrenceInfo);
    if (seriesChanged)
        changes.removals << m_exceptions.value(stored->id).values();
    commit(changes);
}

// Removing the row of an exception lets the pattern show its regular occurrence at that index
// again; removeOccurrence stores a DeletedOccurrence to prevent this.
void EventStore::remove(int id)
{
    const SchedulerEvent* stored = event(id);
    if (!stored)
        return;
    ChangeSet changes;
    changes.removals << id;
    if (stored->type == EventType::Pattern)
        changes.removals << m_exceptions.value(id).values();
    commit(changes);
}

void EventStore::changeOccurrence(const Occurrence& occurrence, const SchedulerEvent& fields)
{
    if (!occurrence.isOfPattern()) {
        SchedulerEvent event = fields;
        event.id = occurrence.eventId;
        change(event);
        return;
    }
    SchedulerEvent event = fields;
    event.type = EventType::ChangedOccurrence;
    event.parentId = occurrence.patternId;
    event.recurrenceIndex = occurrence.index;
    event.recurrenceInfo.clear();
    prepareRow(event);
    ChangeSet changes;
    // Equal ids mean the occurrence still comes from the series and needs a new exception row.
    // Otherwise it already has one, which is updated under its own id and syncId.
    if (occurrence.eventId != occurrence.patternId) {
        event.id = occurrence.eventId;
        event.syncId = fieldsOf(occurrence).syncId;
        changes.updates << event;
    } else {
        event.id = 0;
        event.syncId.clear();
        changes.inserts << event;
    }
    commit(changes);
}

void EventStore::removeOccurrence(const Occurrence& occurrence)
{
    if (!occurrence.isOfPattern()) {
        remove(occurrence.eventId);
        return;
    }
    // For a changed occurrence this copies the exception's own row, id included, so the update
    // below turns that row into the deletion mark and its index stays taken.
    SchedulerEvent deleted = fieldsOf(occurrence);
    deleted.type = EventType::DeletedOccurrence;
    deleted.parentId = occurrence.patternId;
    deleted.recurrenceIndex = occurrence.index;
    deleted.recurrenceInfo.clear();
    deleted.start = occurrence.start;
    deleted.finish = occurrence.finish;
    prepareRow(deleted);
    ChangeSet changes;
    if (occurrence.eventId != occurrence.patternId) {
        changes.updates << deleted;
    } else {
        deleted.id = 0;
        deleted.syncId.clear();
        changes.inserts << deleted;
    }
    commit(changes);
}

void EventStore::moveOccurrence(const Occurrence& occurrence, const QDateTime& start, const QDateTime& finish,
                                const std::optional<QString>& resource)
{
    SchedulerEvent fields = fieldsOf(occurrence);
    fields.start = start;
    fields.finish = finish;
    if (resource)
        fields.resourceId = *resource;
    if (occurrence.isOfPattern() && occurrence.eventId == occurrence.patternId)
        fields.syncId.clear();
    changeOccurrence(occurrence, fields);
}

QDate reminderDay(const SchedulerEvent& event)
{
    // Counting back can cross midnight: 30 minutes before 00:10 on 2 March is 23:40 on 1 March.
    // The cast comes before the multiplication so that the product is computed in 64 bits.
    if (event.hasReminder())
        return event.start.addSecs(-qint64(event.reminderMinutes) * 60).date();
    return event.start.date();
}

} // namespace yt::scheduler
