#pragma once

#include <QDate>

namespace yt::db
{
class Transaction;
}

namespace yt::initdb
{

// The family members of two demo members (card holders 1 and 2), the firm groups, three firms with their
// invoices and the general expenses paid to them (and one not yet paid). Written after the finance demo.
void writeFamilyAndFirmDemo(db::Transaction& tr, QDate today);

} // namespace yt::initdb
