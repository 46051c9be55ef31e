#pragma once

#include <QStringList>

namespace yt::db
{
class Transaction;
}

namespace yt::messaging
{

// The bulk SMS window's work table TEMPSMS: one ticked row per card holder with a mobile number.
class TempSmsList
{
public:
    explicit TempSmsList(yt::db::Transaction& transaction) : m_transaction(transaction) {}

    // "Tüm Üyeleri Ekle": empties the table (committed with retaining), then adds every card holder, in
    // table order, whose first name, surname and mobile number are all filled (blanks count as empty), with
    // the running number SIRA from 1 and SMS "True". Returns how many rows were added.
    int fill();
    // "Tüm Üyeleri Sil": empties the table, committed with retaining.
    void clear();
    // The mobile numbers of the rows whose SMS is exactly "True", in SIRA order.
    QStringList tickedNumbers() const;

private:
    yt::db::Transaction& m_transaction;
};

} // namespace yt::messaging
