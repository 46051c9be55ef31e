#pragma once

#include <QList>
#include <QString>

namespace yt::db
{
class Transaction;
}

namespace yt::finance
{

struct Account {
    QString code; // levels joined by points: "1", "10", "100", "100.01", "102.01.0001"
    QString name;
};

// The built-in chart of accounts of "Hesapları Aktar": the uniform chart's 9 account classes, 58 groups
// and 286 main accounts, and a neutral set of 101 sub-accounts (NNN.NN) with 93 accounts below them
// (NNN.NN.NNNN) under 47 of the main accounts; 547 accounts in the text order of their codes, so that
// every account follows its parent.
const QList<Account>& builtInChart();

// "Hesapları Aktar": HESAPTANIM becomes the built-in chart with the keys 1 to 547. The whole exchange is
// one step: a failure part way leaves the chart as it was. Commit-retains the transaction before and
// after; the accounts that payment kinds carry stay with the kinds (they are copies).
void replaceChart(yt::db::Transaction& transaction);

} // namespace yt::finance
