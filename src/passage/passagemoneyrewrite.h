#pragma once

#include <QDate>

#include <functional>

namespace yt::db
{
class Transaction;
}

namespace yt::passage
{

// Rewrites the money columns of the passages dated from..to with each card holder's totals of today:
// YUKLENEN all money ever loaded (PARAYUKLEME.FIYATI), HARCANAN the prices of all the card holder's
// passages (ISLEM.FIYAT), KALAN their difference; a sum over no rows counts as 0. Nothing is committed.
class PassageMoneyRewrite
{
public:
    using Progress = std::function<void(int percent)>; // rows done * 100 / rows of the range

    explicit PassageMoneyRewrite(yt::db::Transaction& transaction) : m_transaction(transaction) {}

    // Returns the number of passages rewritten.
    int run(const QDate& from, const QDate& to, const Progress& progress = {});

private:
    yt::db::Transaction& m_transaction;
};

} // namespace yt::passage
