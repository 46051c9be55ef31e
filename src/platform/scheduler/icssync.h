#pragma once

#include "platform/scheduler/eventstore.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace yt::scheduler
{

// An iCalendar file that cannot be taken whole; the message is meant for the user.
class IcsError : public std::runtime_error
{
public:
    explicit IcsError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The calendar exchanged with a desktop mail client as an iCalendar (.ics) file. An event's UID is
// its sync id: a pattern goes with its RRULE, its deleted occurrences as EXDATE and its changed
// occurrences as further VEVENTs of the same UID with a RECURRENCE-ID. Times are local.

// The events that have no sync id yet, each with a new one (to be stored before the export).
QList<SchedulerEvent> withoutSyncId(const EventStore& store);
// The file for every event of the store; every event must have its sync id.
QByteArray toIcs(const EventStore& store);

// What an import changes in the store: an event whose UID is the sync id of a stored event replaces
// that event's fields and exceptions, any other is added. Throws IcsError for a file that is broken
// anywhere (a line libical cannot read, an event without a start, a finish before the start, a rule
// that is refused, a RECURRENCE-ID that is no occurrence of its series); nothing is changed then.
ChangeSet fromIcs(const QByteArray& file, const EventStore& store);

} // namespace yt::scheduler
