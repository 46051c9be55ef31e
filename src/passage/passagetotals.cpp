/*
 * Keeps a person's passage totals cheap to read by adding one folded row to the difference rows
 * written since. Reads compare SURUM before and after, because each fold raises it, and read again
 * when it changed. settle() counts the difference rows and calls fold(), which moves them into the
 * folded row under a savepoint, so a lost race gives up the fold and not the transaction.
 */
#include "passage/passagetotals.h"

#include "passage/passagetexts.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/textcompare.h"
#include "platform/db/transaction.h"

#include <QByteArray>
#include <QList>
#include <QVariant>

#include <optional>

namespace yt::passage
{

namespace
{

// Reads that met a fold of another workstation every time; the person's rows are then counted.
constexpr int kConsistentTries = 20;

} // namespace

// totals and passages return their three columns in the same order because readTotals() takes them
// by position. The union must be "union all": a plain union drops duplicate rows, so two
// differences of 1, 1 and 50 would add 50 instead of 100.
struct PassageTotals::Statements {
    explicit Statements(db::Transaction& tr)
        : version(tr, QStringLiteral("select SURUM from ISLEMTOPLAM where ILGILIKISIKOD = :KISI")),
          totals(tr,
                 QStringLiteral("select sum(ADET), sum(IZINLI), sum(HARCANAN) from ("
                                "select ADET, IZINLI, HARCANAN from ISLEMTOPLAM where ILGILIKISIKOD = :KISI "
                                "union all select ADET, IZINLI, HARCANAN from ISLEMTOPLAMFARK "
                                "where ILGILIKISIKOD = :KISI)")),
          passages(tr, QStringLiteral("select count(*), sum(iif(ACIKLAMA = :IZIN, 1, 0)), "
                                      "sum(coalesce(FIYAT, 0)) from ISLEM where ILGILIKISIKOD = :KISI")),
          differenceCount(tr,
                          QStringLiteral("select count(*) from ISLEMTOPLAMFARK where ILGILIKISIKOD = :KISI")),
          differences(tr, QStringLiteral("select RDB$DB_KEY, ADET, IZINLI, HARCANAN from ISLEMTOPLAMFARK "
                                         "where ILGILIKISIKOD = :KISI")),
          removeDifference(tr, QStringLiteral("delete from ISLEMTOPLAMFARK where RDB$DB_KEY = :K")),
          addToFolded(tr, QStringLiteral("update ISLEMTOPLAM set ADET = ADET + :A, IZINLI = IZINLI + :I, "
                                         "HARCANAN = HARCANAN + :H, SURUM = SURUM + 1 "
                                         "where ILGILIKISIKOD = :KISI")),
          firstFolded(tr, QStringLiteral("insert into ISLEMTOPLAM (ILGILIKISIKOD, ADET, IZINLI, HARCANAN, "
                                         "SURUM) values (:KISI, :A, :I, :H, 1)"))
    {
    }

    db::Query version;
    db::Query totals;
    db::Query passages;
    db::Query differenceCount;
    db::Query differences;
    db::Query removeDifference;
    db::Query addToFolded;
    db::Query firstFolded;
};

PassageTotals::PassageTotals(db::Transaction& transaction)
    : m(std::make_unique<Statements>(transaction)), m_transaction(transaction)
{
}

PassageTotals::~PassageTotals() = default;

namespace
{

// No value means the person has no folded row yet. It equals itself and differs from version 1, so
// of() also notices a first fold between its two reads.
std::optional<int> versionOf(db::Query& q, const QString& person)
{
    q.bindValue(QStringLiteral("KISI"), person);
    q.execute();
    const std::optional<int> v = q.next() ? std::optional<int>(q.value(0).toInt()) : std::nullopt;
    q.close();
    return v;
}

// The caller binds the parameters first. An aggregate without group by yields one row even for a
// person without passages; its sums are then NULL, which becomes 0 here.
PersonTotals readTotals(db::Query& q)
{
    q.execute();
    q.next();
    const PersonTotals t{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDouble()};
    q.close();
    return t;
}

} // namespace

PersonTotals PassageTotals::of(const QString& person)
{
    // A fold moves rows from one table to the other and changes SURUM in the same commit: totals read
    // between two equal versions saw no fold half done.
    for (int attempt = 0; attempt < kConsistentTries; ++attempt) {
        const std::optional<int> before = versionOf(m->version, person);
        m->totals.bindValue(QStringLiteral("KISI"), person);
        const PersonTotals totals = readTotals(m->totals);
        const std::optional<int> after = versionOf(m->version, person);
        m_count += 3;
        if (before == after)
            return totals;
    }
    // Twenty failed attempts have cost 60 statements. This one reads ISLEM alone, so a fold cannot
    // disturb it, but its cost grows with the person's passages.
    m->passages.bindValue(QStringLiteral("KISI"), person);
    m->passages.bindValue(QStringLiteral("IZIN"), kEntryGranted);
    ++m_count;
    return readTotals(m->passages);
}

QHash<QString, double> PassageTotals::spentByPerson()
{
    // The folded rows are read before the difference rows, so amounts folded in between can be
    // missing from both results. With 100 folded and 30 in differences the sum would be 100; the
    // version noted here, say 4, then reads 5 below and of() supplies 130.
    QHash<QString, int> versions;
    QHash<QString, double> spent;
    db::Query folded(m_transaction, QStringLiteral("select ILGILIKISIKOD, SURUM, HARCANAN from ISLEMTOPLAM"));
    folded.execute();
    while (folded.next()) {
        const QString person = db::withoutTrailingBlanks(folded.value(0).toString());
        versions[person] = folded.value(1).toInt();
        spent[person] += folded.value(2).toDouble();
    }
    db::Query differences(m_transaction, QStringLiteral("select ILGILIKISIKOD, sum(HARCANAN) from "
                                                        "ISLEMTOPLAMFARK group by ILGILIKISIKOD"));
    differences.execute();
    while (differences.next())
        spent[db::withoutTrailingBlanks(differences.value(0).toString())] += differences.value(1).toDouble();
    // Persons folded while the two tables were read are read again on their own.
    db::Query again(m_transaction, QStringLiteral("select ILGILIKISIKOD, SURUM from ISLEMTOPLAM"));
    again.execute();
    QList<QString> changed;
    while (again.next()) {
        const QString person = db::withoutTrailingBlanks(again.value(0).toString());
        const auto seen = versions.constFind(person);
        // A person missing from versions got a first folded row in between, which is a change too.
        if (seen == versions.constEnd() || *seen != again.value(1).toInt())
            changed.append(person);
    }
    m_count += 3;
    for (const QString& person : changed)
        spent[person] = of(person).spent;
    return spent;
}

void PassageTotals::settle(const QString& person)
{
    m->differenceCount.bindValue(QStringLiteral("KISI"), person);
    m->differenceCount.execute();
    ++m_count;
    const int rows = m->differenceCount.next() ? m->differenceCount.value(0).toInt() : 0;
    m->differenceCount.close();
    // With 15 rows nothing happens; the sixteenth starts the fold. After a fold that was given up,
    // a later settle() tries again if the rows are still there.
    if (rows >= kFoldAt)
        fold(person);
}

void PassageTotals::fold(const QString& person)
{
    // Declared outside the try block so that it outlives the handler: when the function is left
    // without release(), deletions and update are undone together and the difference rows still
    // count.
    db::SavepointScope savepoint(m_transaction, QStringLiteral("TOPLAM"));
    try {
        // Exactly the rows read here leave the table: one committed meanwhile stays a difference row.
        db::Query& rows = m->differences;
        rows.bindValue(QStringLiteral("KISI"), person);
        rows.execute();
        ++m_count;
        QList<QByteArray> keys;
        int count = 0, granted = 0;
        double spent = 0.0;
        while (rows.next()) {
            keys.append(rows.value(0).toByteArray());
            count += rows.value(1).toInt();
            granted += rows.value(2).toInt();
            spent += rows.value(3).toDouble();
        }
        rows.close();
        if (keys.isEmpty())
            return; // the savepoint is rolled back with nothing in it
        for (const QByteArray& key : keys) {
            m->removeDifference.bindValue(QStringLiteral("K"), key);
            m->removeDifference.execute();
        }
        const auto write = [&](db::Query& q) {
            q.bindValue(QStringLiteral("KISI"), person);
            q.bindValue(QStringLiteral("A"), count);
            q.bindValue(QStringLiteral("I"), granted);
            q.bindValue(QStringLiteral("H"), spent);
            q.execute();
            ++m_count;
            return q.rowsAffected();
        };
        m_count += keys.size();
        // No updated row means the person has no folded row yet, so the sums become that row with
        // SURUM 1. Otherwise they are added: 16 differences of 1, 1 and 50 turn 100, 90 and 4000
        // into 116, 106 and 4800, and SURUM 5 into 6.
        if (write(m->addToFolded) == 0)
            write(m->firstFolded);
        savepoint.release();
    } catch (const db::DbError& error) {
        // Another workstation folds the same rows, or made the person's first folded row, just now.
        if (!error.isLockConflict() && !error.isDuplicateKey())
            throw;
    }
}

} // namespace yt::passage
