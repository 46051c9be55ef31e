/*
 * Moves scheduler events between memory and the table RANDEVU, and lists the names the calendar
 * shows as resources. Loading reads the columns by position and repairs rows whose finish or kind
 * does not fit the rest; writing binds by name and applies a change set as removals, updates and
 * inserts. Fields without a value are stored as null, and load turns those nulls back into the
 * values the scheduler uses for "none". All statements run in the caller's transaction, which has
 * to outlive the storage object because only a reference is kept.
 */
#include "messaging/randevustorage.h"

#include "platform/db/keys.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace yt::messaging
{
namespace
{

using yt::scheduler::EventType;
using yt::scheduler::SchedulerEvent;

// The order is a contract: load reads by these positions, and the insert in write lists its
// placeholders in the same order. A column added in the middle shifts both.
const QString kColumns = QStringLiteral(
    "ID, PARENTID, TYPE, \"START\", FINISH, OPTIONS, CAPTION, RECURRENCEINDEX, RECURRENCEINFO, RESOURCEID, "
    "LOCATION, MESSAGE, REMINDERDATE, REMINDERMINUTES, STATE, LABELCOLOR, ACTUALSTART, ACTUALFINISH, "
    "SYNCIDFIELD");

// The number that means "none" differs by field: parent 0 and recurrence index -1 both become
// null, while a recurrence index of 0 is stored as it is.
QVariant orNull(int value, int none)
{
    return value == none ? QVariant() : QVariant(value);
}

QVariant orNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant orNull(const QDate& date)
{
    return date.isValid() ? QVariant(date) : QVariant();
}

QVariant orNull(const QDateTime& moment)
{
    return moment.isValid() ? QVariant(moment) : QVariant();
}

// Shared by update and insert, so both store a field the same way. ID is left to the caller, and
// the parent comes as an argument because for a new event it may differ from e.parentId.
void bindFields(yt::db::Query& q, const SchedulerEvent& e, int parentId)
{
    q.bindValue(QStringLiteral("PARENTID"), orNull(parentId, 0));
    q.bindValue(QStringLiteral("TYPE"), int(e.type));
    q.bindValue(QStringLiteral("START"), orNull(e.start));
    q.bindValue(QStringLiteral("FINISH"), orNull(e.finish));
    q.bindValue(QStringLiteral("OPTIONS"), e.options);
    q.bindValue(QStringLiteral("CAPTION"), orNull(e.caption));
    q.bindValue(QStringLiteral("RECURRENCEINDEX"), orNull(e.recurrenceIndex, -1));
    // Spelled out because no orNull overload takes a byte array.
    q.bindValue(QStringLiteral("RECURRENCEINFO"),
                e.recurrenceInfo.isEmpty() ? QVariant() : QVariant(e.recurrenceInfo));
    q.bindValue(QStringLiteral("RESOURCEID"), orNull(e.resourceId));
    q.bindValue(QStringLiteral("LOCATION"), orNull(e.location));
    q.bindValue(QStringLiteral("MESSAGE"), orNull(e.message));
    q.bindValue(QStringLiteral("REMINDERDATE"), orNull(e.reminderDate));
    // The minutes are stored only for an event that has a reminder, so that 0 minutes stays
    // distinct from no reminder in the table.
    q.bindValue(QStringLiteral("REMINDERMINUTES"),
                e.hasReminder() ? QVariant(e.reminderMinutes) : QVariant());
    q.bindValue(QStringLiteral("STATE"), e.state);
    q.bindValue(QStringLiteral("LABELCOLOR"), orNull(e.labelColor));
    q.bindValue(QStringLiteral("ACTUALSTART"), orNull(e.actualStart));
    q.bindValue(QStringLiteral("ACTUALFINISH"), orNull(e.actualFinish));
    q.bindValue(QStringLiteral("SYNCIDFIELD"), orNull(e.syncId));
}

// A number that matches none of the three special kinds is read as a simple event.
EventType typeOf(const QVariant& value)
{
    switch (value.toInt()) {
    case int(EventType::Pattern):
        return EventType::Pattern;
    case int(EventType::DeletedOccurrence):
        return EventType::DeletedOccurrence;
    case int(EventType::ChangedOccurrence):
        return EventType::ChangedOccurrence;
    default:
        return EventType::Simple;
    }
}

// The rule may arrive as text or as bytes, depending on the type of the value; text is encoded as
// UTF-8 so that the caller gets bytes in both cases.
QByteArray bytesOf(const QVariant& value)
{
    return value.typeId() == QMetaType::QString ? value.toString().toUtf8() : value.toByteArray();
}

} // namespace

RandevuStorage::RandevuStorage(yt::db::Transaction& transaction) : m_transaction(transaction) {}

QList<SchedulerEvent> RandevuStorage::load()
{
    QList<SchedulerEvent> out;
    yt::db::Query q(m_transaction, QStringLiteral("select %1 from RANDEVU").arg(kColumns));
    q.execute();
    while (q.next()) {
        SchedulerEvent e;
        e.id = q.value(0).toInt();
        e.parentId = q.value(1).toInt();
        e.type = typeOf(q.value(2));
        e.start = yt::scheduler::wallClock(q.value(3).toDateTime());
        e.finish = yt::scheduler::wallClock(q.value(4).toDateTime());
        e.options = q.value(5).toInt();
        e.caption = q.value(6).toString();
        // A plain toInt would turn null into 0, which is a valid index; -1 keeps "no index" apart
        // from it.
        e.recurrenceIndex = q.isNull(7) ? -1 : q.value(7).toInt();
        e.recurrenceInfo = bytesOf(q.value(8));
        e.resourceId = q.value(9).toString();
        e.location = q.value(10).toString();
        e.message = q.value(11).toString();
        e.reminderDate = q.value(12).toDate();
        e.reminderMinutes = q.value(13).toInt();
        e.state = q.value(14).toInt();
        e.labelColor = q.value(15).toString();
        e.actualStart = q.value(16).toDate();
        e.actualFinish = q.value(17).toDate();
        e.syncId = q.value(18).toString();
        // Keeps an event from ending before it starts: a start at 10:00 with a finish at 09:00, or
        // with none, becomes an event of zero length at 10:00. Only the event in memory changes,
        // not the row.
        if (!e.finish.isValid() || e.finish < e.start)
            e.finish = e.start;
        // A row with a rule but no kind (written by hand) is a pattern all the same.
        if (e.type == EventType::Simple && !e.recurrenceInfo.isEmpty())
            e.type = EventType::Pattern;
        out << e;
    }
    return out;
}

// Returns the new keys in the order of changes.inserts, so the caller can match them to its events
// by position.
QList<int> RandevuStorage::write(const yt::scheduler::ChangeSet& changes)
{
    yt::db::SavepointScope scope(m_transaction, QStringLiteral("RANDEVU_YAZ"));
    for (const int id : changes.removals) {
        yt::db::Query q(m_transaction, QStringLiteral("delete from RANDEVU where ID = :ID"));
        q.bindValue(QStringLiteral("ID"), id);
        q.execute();
    }
    for (const SchedulerEvent& e : changes.updates) {
        yt::db::Query q(
            m_transaction,
            QStringLiteral("update RANDEVU set PARENTID = :PARENTID, TYPE = :TYPE, \"START\" = :START, "
                           "FINISH = :FINISH, OPTIONS = :OPTIONS, CAPTION = :CAPTION, "
                           "RECURRENCEINDEX = :RECURRENCEINDEX, RECURRENCEINFO = :RECURRENCEINFO, "
                           "RESOURCEID = :RESOURCEID, LOCATION = :LOCATION, MESSAGE = :MESSAGE, "
                           "REMINDERDATE = :REMINDERDATE, REMINDERMINUTES = :REMINDERMINUTES, "
                           "STATE = :STATE, LABELCOLOR = :LABELCOLOR, ACTUALSTART = :ACTUALSTART, "
                           "ACTUALFINISH = :ACTUALFINISH, SYNCIDFIELD = :SYNCIDFIELD where ID = :ID"));
        bindFields(q, e, e.parentId);
        q.bindValue(QStringLiteral("ID"), e.id);
        q.execute();
    }
    QList<int> ids;
    for (const SchedulerEvent& e : changes.inserts) {
        const int id = int(yt::db::nextKey(m_transaction, QStringLiteral("RANDEVU"), QStringLiteral("ID")));
        // A negative parent points to an earlier insert of the same change set, whose key was not
        // known before: -1 is ids[0], -2 is ids[1]. The parent must therefore stand before its
        // children in the list; an index not yet filled yields 0, which bindFields stores as null.
        // Zero and positive parents pass unchanged.
        const int parent = e.parentId < 0 ? ids.value(-e.parentId - 1) : e.parentId;
        yt::db::Query q(
            m_transaction,
            QStringLiteral("insert into RANDEVU (%1) values (:ID, :PARENTID, :TYPE, :START, :FINISH, "
                           ":OPTIONS, :CAPTION, :RECURRENCEINDEX, :RECURRENCEINFO, :RESOURCEID, "
                           ":LOCATION, :MESSAGE, :REMINDERDATE, :REMINDERMINUTES, :STATE, "
                           ":LABELCOLOR, :ACTUALSTART, :ACTUALFINISH, :SYNCIDFIELD)")
                .arg(kColumns));
        q.bindValue(QStringLiteral("ID"), id);
        bindFields(q, e, parent);
        q.execute();
        ids << id;
    }
    // Stays behind the last statement, so that the savepoint covers removals, updates and inserts
    // together.
    scope.release();
    return ids;
}

QStringList calendarResources(yt::db::Transaction& transaction)
{
    QStringList out;
    yt::db::Query q(transaction,
                    QStringLiteral("select AD from PERSONEL where HESAPNO = :EVET order by SIRA"));
    // HESAPNO is compared with the text "True", not with a boolean.
    q.bindValue(QStringLiteral("EVET"), QStringLiteral("True"));
    q.execute();
    while (q.next()) {
        const QString name = q.value(0).toString();
        // A repeated name keeps its first place in the SIRA order; rows without a name are left
        // out.
        if (!name.isEmpty() && !out.contains(name))
            out << name;
    }
    return out;
}

} // namespace yt::messaging
