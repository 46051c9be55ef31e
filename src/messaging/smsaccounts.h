#pragma once

#include "messaging/smsbodies.h"

#include <optional>

namespace yt::db
{
class Transaction;
}

namespace yt::messaging
{

// The account SMS are sent with: the first SMSCONNECT row (lowest SIRA); none when the table is empty.
std::optional<SmsAccount> firstSmsAccount(yt::db::Transaction& transaction);

} // namespace yt::messaging
