/*
 * Checks that recomputeIndexStatistics() renews the selectivity of the indexes on the tables it is
 * given, or on all tables when given none, and returns how many it did.
 */
#include "dbfixture.h"

#include "platform/db/indexstatistics.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QTest>

using namespace yt::db;

namespace
{

// The quoted index name, in lower case with a space, works only if it is quoted again when the
// statistics are recomputed.
const char* const ddl = R"(
create table ISLEM (SIRAKOD integer, KISI varchar(20));
create index ISLEM_KISI on ISLEM (KISI);
create index "islem sirakod" on ISLEM (SIRAKOD);
create table KART (SIRA integer);
create index KART_SIRA on KART (SIRA);
)";

// Returns -1 when no index has that exact name, so a wrong name cannot pass for the 0 of a figure
// not yet computed.
float selectivity(Transaction& tr, const QString& index)
{
    Query q(tr, "select RDB$STATISTICS from RDB$INDICES where RDB$INDEX_NAME = :N");
    q.bindValue("N", index);
    q.execute();
    return q.next() ? q.value(0).toFloat() : -1;
}

} // namespace

// Indexes made on an empty file keep the figure of an empty table until it is recomputed.
class TestIndexStatistics : public QObject
{
    Q_OBJECT
private slots:
    void recomputesTheNamedTablesOnly();
};

void TestIndexStatistics::recomputesTheNamedTablesOnly()
{
    DbFixture fixture(QString::fromLatin1(ddl));
    auto db = fixture.open();
    Transaction tr(*db);
    Query row(tr, "insert into ISLEM (SIRAKOD, KISI) values (:K, :P)");
    Query kart(tr, "insert into KART (SIRA) values (:S)");
    for (int i = 1; i <= 40; ++i) {
        row.bindValue("K", i);
        // Selectivity is one over the number of distinct values: i % 4 gives 4 of them, so 0.25,
        // while the 40 different keys give 1/40.
        row.bindValue("P", QString::number(i % 4));
        row.execute();
        kart.bindValue("S", i);
        kart.execute();
    }
    tr.commit();
    QCOMPARE(selectivity(tr, "ISLEM_KISI"), 0.0f);

    // The table name matches whatever its case. ISLEM has two indexes, and KART's figure must stay
    // at 0.
    QCOMPARE(recomputeIndexStatistics(tr, {"islem"}), 2);
    tr.commit();
    QCOMPARE(selectivity(tr, "ISLEM_KISI"), 0.25f); // four distinct persons
    QCOMPARE(selectivity(tr, "islem sirakod"), 1.0f / 40);
    QCOMPARE(selectivity(tr, "KART_SIRA"), 0.0f);

    QCOMPARE(recomputeIndexStatistics(tr), 3);
    tr.commit();
    QCOMPARE(selectivity(tr, "KART_SIRA"), 1.0f / 40);
}

QTEST_MAIN(TestIndexStatistics)
#include "tst_indexstatistics.moc"
