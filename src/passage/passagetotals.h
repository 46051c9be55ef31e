#pragma once

#include <QHash>
#include <QString>

#include <memory>

namespace yt::db
{
class Transaction;
}

// A card holder's totals over all their passages, read from ISLEMTOPLAM and ISLEMTOPLAMFARK, which the
// database keeps equal to ISLEM for every writer (see db/schema.sql). Reading them costs the same however
// many passages the person has: the person's one folded row and the few difference rows since the last
// fold. The reads run on the caller's transaction, so they take its own uncommitted rows too.
namespace yt::passage
{

struct PersonTotals {
    int rows = 0;       // the person's ISLEM rows
    int granted = 0;    // those with the entry grant
    double spent = 0.0; // the sum of their prices (a row without a price adds 0)
};

class PassageTotals
{
public:
    // Difference rows of one person that make the next decision fold them.
    static constexpr int kFoldAt = 16;

    explicit PassageTotals(db::Transaction& transaction);
    ~PassageTotals();

    // The totals of the person with this ILGILIKISIKOD (compared as ISLEM compares it).
    PersonTotals of(const QString& person);

    // Money spent by every card holder, by ILGILIKISIKOD without trailing blanks.
    QHash<QString, double> spentByPerson();

    // Folds the person's difference rows into the person's ISLEMTOPLAM row once there are kFoldAt of them.
    // A fold that meets another workstation's fold of the same person is left to that one: it is rolled
    // back to its savepoint and the transaction goes on.
    void settle(const QString& person);
    // Folds the person's difference rows whatever their number.
    void fold(const QString& person);

    // Statements run so far.
    qint64 count() const { return m_count; }

private:
    struct Statements;
    std::unique_ptr<Statements> m;
    db::Transaction& m_transaction;
    qint64 m_count = 0;
};

} // namespace yt::passage
