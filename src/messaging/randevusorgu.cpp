/*
 * Builds the two appointment list statements over the table randevu. Both start from withDates,
 * which supplies the select and the optional date range, and then append their own person
 * condition and ordering, so the order by has to come last.
 */
#include "messaging/randevusorgu.h"

namespace yt::messaging
{
namespace
{

RandevuQuery withDates(const RandevuFilter& filter)
{
    RandevuQuery q{QStringLiteral("SELECT * from randevu where 1=1   "), {}};
    if (filter.from.isValid() && filter.to.isValid()) {
        q.sql += QStringLiteral(" and REMINDERDATE between :TAR3 and :TAR4");
        q.parameters.insert(QStringLiteral("TAR3"), filter.from);
        q.parameters.insert(QStringLiteral("TAR4"), filter.to);
    }
    return q;
}

} // namespace

RandevuQuery randevuByDate(const RandevuFilter& filter)
{
    RandevuQuery q = withDates(filter);
    if (!filter.person.isEmpty()) {
        q.sql += QStringLiteral(" and RESOURCEID = :KISI");
        q.parameters.insert(QStringLiteral("KISI"), filter.person);
    }
    // Without this order the rows come as the database returns them. START is a reserved word in
    // SQL, hence the quotes.
    if (filter.byDateOrder)
        q.sql += QStringLiteral(" order by REMINDERDATE,\"START\"");
    return q;
}

RandevuQuery randevuByPerson(const RandevuFilter& filter)
{
    RandevuQuery q = withDates(filter);
    // Added whether or not a person is filled; "%" and "_" in the value act as wildcards.
    q.sql += QStringLiteral(" and RESOURCEID LIKE :KISI");
    q.parameters.insert(QStringLiteral("KISI"), filter.person);
    q.sql += QStringLiteral(" order by RESOURCEID,REMINDERDATE");
    return q;
}

} // namespace yt::messaging
