#pragma once

namespace yt::db
{
class Transaction;
}

namespace yt::cardholders
{

// A card holder's money over its whole life, as the record window and its slip show it: every load
// of PARAYUKLEME against every passage price of ISLEM. (The passage decision judges by the current load
// period instead; that figure is the passage subsystem's.)
struct LifetimeBalance {
    double loaded = 0; // sum of PARAYUKLEME.FIYATI of the card holder
    double spent = 0;  // sum of ISLEM.FIYAT of the passages whose ILGILIKISIKOD is its key
    double remaining() const { return loaded - spent; }
};

LifetimeBalance lifetimeBalance(yt::db::Transaction& transaction, double cardHolderKey);

} // namespace yt::cardholders
