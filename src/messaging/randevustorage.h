#pragma once

#include "platform/scheduler/eventstore.h"

#include <QStringList>

namespace yt::db
{
class Transaction;
}

namespace yt::messaging
{

// The appointments of the table RANDEVU, one row per stored event, written through in the shared
// transaction: each change in a savepoint of its own, so it is stored whole or not at all. New rows
// take their ID from the table's key routine.
class RandevuStorage : public yt::scheduler::EventWriter
{
public:
    explicit RandevuStorage(yt::db::Transaction& transaction);

    // Every row of the table.
    QList<yt::scheduler::SchedulerEvent> load();
    QList<int> write(const yt::scheduler::ChangeSet& changes) override;

private:
    yt::db::Transaction& m_transaction;
};

// The calendar's resources: the AD of every program user whose HESAPNO is "True", in the order of SIRA.
QStringList calendarResources(yt::db::Transaction& transaction);

} // namespace yt::messaging
