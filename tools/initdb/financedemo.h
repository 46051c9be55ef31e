#pragma once

#include <QDate>

namespace yt::db
{
class Transaction;
}

namespace yt::initdb
{

// The member-finance part of the demo: the payment kinds (the late-interest kind "25" among them), the
// membership types, and four card holders as members with their monthly dues over the last two years, an
// entry fee, a charge in dollars and their payments (one pays every month, one every other month, one
// stopped a year ago, one paid the entry fee only), and two bank accounts with the dollar charge's
// transfer into the first and an expense paid from it. Written into the demo's transaction after the card
// holders (keys 1 to 4).
void writeFinanceDemo(db::Transaction& tr, QDate today);

} // namespace yt::initdb
