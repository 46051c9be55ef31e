#pragma once

#include "platform/scheduler/recurrencerule.h"
#include "platform/scheduler/schedulerevent.h"

#include <QHash>
#include <QList>
#include <QMap>

#include <optional>

namespace yt::scheduler
{

// The rows one change writes: all of them or none.
struct ChangeSet {
    QList<SchedulerEvent> inserts; // ids are given by the writer
    QList<SchedulerEvent> updates;
    QList<int> removals;
    bool isEmpty() const { return inserts.isEmpty() && updates.isEmpty() && removals.isEmpty(); }
};

// Where the store writes its changes through to (the database table of the program).
class EventWriter
{
public:
    virtual ~EventWriter() = default;
    // Writes the whole set or, throwing, nothing; returns the ids of the inserted rows in order.
    // A parentId below 0 in an insert names the insert -parentId - 1 of the same set.
    virtual QList<int> write(const ChangeSet& changes) = 0;
};

// The events of a calendar in memory, written through to a writer. Every change is one ChangeSet:
// when the writer throws, the store is left as it was.
class EventStore
{
public:
    explicit EventStore(EventWriter* writer = nullptr);

    // Replaces the events without writing anything.
    void load(const QList<SchedulerEvent>& events);

    int count() const { return int(m_events.size()); }
    quint64 revision() const { return m_revision; }
    const SchedulerEvent* event(int id) const;
    QList<SchedulerEvent> events() const; // in the order of their ids
    // Patterns whose stored rule text is not a rule this program reads: shown once, as simple events.
    QList<int> unreadableRules() const;
    // The exceptions of a pattern by the index of the occurrence they replace.
    QMap<int, int> exceptionsOf(int patternId) const;

    // Every occurrence that overlaps [from, to), ordered by start, then by finish (longer first), then id.
    QList<Occurrence> occurrences(const QDateTime& from, const QDateTime& to) const;
    // The occurrence of a pattern at an index (nullopt when none: past the end, or deleted).
    std::optional<Occurrence> occurrenceAt(int patternId, int index) const;
    // The event whose fields an occurrence shows.
    const SchedulerEvent& fieldsOf(const Occurrence& occurrence) const;

    // Whether another occurrence of the same resource overlaps [start, finish).
    bool intersects(const Occurrence& self, const QDateTime& start, const QDateTime& finish,
                    const QString& resource) const;

    // Changes. Each returns when the writer has stored it; on a throw nothing changed.
    // A whole set of changes at once (an import); returns the ids of its inserts.
    QList<int> apply(ChangeSet changes);
    int add(SchedulerEvent event);
    // A stored event with new fields. A pattern whose start or rule changed, or that stops
    // recurring, loses its exceptions.
    void change(const SchedulerEvent& event);
    // A stored event, with the exceptions of a pattern.
    void remove(int id);
    // One occurrence of a pattern with new fields and times (a changed occurrence), or a changed
    // occurrence or simple event changed in place.
    void changeOccurrence(const Occurrence& occurrence, const SchedulerEvent& fields);
    // One occurrence of a pattern taken out of its series; a simple event or changed occurrence removed.
    void removeOccurrence(const Occurrence& occurrence);
    // An occurrence moved or resized; a resource given moves it to that resource.
    void moveOccurrence(const Occurrence& occurrence, const QDateTime& start, const QDateTime& finish,
                        const std::optional<QString>& resource = std::nullopt);

private:
    struct Series {
        std::optional<RecurrenceRule> rule;
        QList<SeriesStart> starts; // expanded up to horizon
        QDateTime horizon;
        bool complete = false;
    };
    QList<int> commit(const ChangeSet& changes);
    void prepareRow(SchedulerEvent& event) const;
    const Series& seriesOf(const SchedulerEvent& pattern, const QDateTime& upTo) const;
    void rebuildIndex();

    EventWriter* m_writer;
    QMap<int, SchedulerEvent> m_events;
    QHash<int, QMap<int, int>> m_exceptions; // pattern -> index -> exception id
    mutable QHash<int, Series> m_series;
    quint64 m_revision = 0;
};

} // namespace yt::scheduler
