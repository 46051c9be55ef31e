#pragma once

#include <QDate>

namespace yt::db
{
class Transaction;
}
namespace yt::sys
{
class Clock;
}

namespace yt::passage
{

inline const QString kEntryExitDone = QStringLiteral("Giriş - Çıkış Yaptı");
inline const QString kEntryStillInside = QStringLiteral("Giriş Yaptı İçerde");

// The person-day rows of DURUM for the entry-exit list of one day: per card holder (by KARTNO) one row
// per entry of the day, with the first exit at or after it (midnight when none) and the time inside.
// A stay with an exit replaces the card holder's running time; one without adds the time from the entry
// to now. The running time is kept inside 00:00:00..23:59:59, what a time column can hold.
class EntryExitList
{
public:
    EntryExitList(yt::db::Transaction& transaction, const yt::sys::Clock& clock)
        : m_transaction(transaction), m_clock(clock)
    {
    }

    // Empties the whole of DURUM (both of its column sets).
    static void clear(yt::db::Transaction& transaction);

    // Inserts the rows of `day`; returns how many.
    int fill(const QDate& day);

private:
    yt::db::Transaction& m_transaction;
    const yt::sys::Clock& m_clock;
};

} // namespace yt::passage
