/*
 * Fetches the SMS account with the lowest SIRA; the select's columns, the value indexes and the
 * fields of SmsAccount share one order and have to change together.
 */
#include "messaging/smsaccounts.h"

#include "platform/db/query.h"

namespace yt::messaging
{

std::optional<SmsAccount> firstSmsAccount(yt::db::Transaction& transaction)
{
    yt::db::Query q(
        transaction,
        QStringLiteral("select first 1 KULLANICI, SIFRE, CLIENT, ORGIN from SMSCONNECT order by SIRA"));
    q.execute();
    if (!q.next())
        return std::nullopt;
    return SmsAccount{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                      q.value(3).toString()};
}

} // namespace yt::messaging
