#include "passagefixture.h"

#include "passage/passagequeries.h"
#include "passage/passagetexts.h"
#include "passage/passagetotals.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QTest>

using namespace yt::passage;
using yt::db::Query;
using yt::db::Transaction;

// The card holders' passage totals against the passages themselves: whoever writes ISLEM (a second
// workstation, the SQL console, "Satır Sil") and however the difference rows were folded, the totals,
// the money spent and the used credits are what counting the person's rows gives.
namespace
{

const QString kRefused = QStringLiteral("Giriş Reddedildi");

struct Passage {
    int key;
    const char* person; // empty: a row of nobody
    bool granted;
    QVariant price;
};

// Two card holders, one of them also under his key with a trailing blank, a row without a price and a
// row of nobody.
const Passage kPassages[] = {
    {1, "7", true, 10.0}, {2, "7", true, 8.5}, {3, "7", false, QVariant()},
    {4, "7 ", true, 4.0}, {5, "8", true, 6.0}, {6, "", true, 3.0},
};

void storePassages(Transaction& tr)
{
    Query insert(tr, QStringLiteral("insert into ISLEM (SIRAKOD, ILGILIKISIKOD, ACIKLAMA, FIYAT, TARIH) "
                                    "values (:S, :K, :A, :F, '2024-06-01')"));
    for (const Passage& p : kPassages) {
        insert.bindValue(QStringLiteral("S"), p.key);
        insert.bindValue(QStringLiteral("K"),
                         *p.person ? QVariant(QString::fromLatin1(p.person)) : QVariant());
        insert.bindValue(QStringLiteral("A"), p.granted ? kEntryGranted : kRefused);
        insert.bindValue(QStringLiteral("F"), p.price);
        insert.execute();
    }
}

// What counting the person's rows of ISLEM gives.
PersonTotals counted(Transaction& tr, const QString& person)
{
    Query q(tr, QStringLiteral("select count(*), sum(iif(ACIKLAMA = :IZIN, 1, 0)), sum(FIYAT) from ISLEM "
                               "where ILGILIKISIKOD = :KISI"));
    q.bindValue(QStringLiteral("IZIN"), kEntryGranted);
    q.bindValue(QStringLiteral("KISI"), person);
    q.execute();
    q.next();
    return {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDouble()};
}

int differenceRows(Transaction& tr)
{
    Query q(tr, QStringLiteral("select count(*) from ISLEMTOPLAMFARK"));
    q.execute();
    q.next();
    return q.value(0).toInt();
}

void clearTotals(const FixtureDatabase& database)
{
    auto db = database.open();
    Transaction tr(*db);
    for (const char* table : {"ISLEM", "ISLEMTOPLAMFARK", "ISLEMTOPLAM"})
        Query(tr, QStringLiteral("delete from %1").arg(QLatin1String(table))).execute();
    tr.commit();
}

} // namespace

class TestPassageTotals : public QObject
{
    Q_OBJECT

    FixtureDatabase m_database;

    void compareWithPassages(Transaction& tr);

private slots:
    void cleanup() { clearTotals(m_database); }

    void followEveryWriter_data();
    void followEveryWriter();
    void decisionsFoldAsTheyStore();
    void foldMeetsAnotherWorkstationsFold();
};

void TestPassageTotals::compareWithPassages(Transaction& tr)
{
    PassageTotals totals(tr);
    PassageQueries engine(tr), replay(tr, PassageCounting::Replay);
    const QHash<QString, double> spent = totals.spentByPerson();
    for (const QString& person : {QStringLiteral("7"), QStringLiteral("7 "), QStringLiteral("8")}) {
        const PersonTotals expected = counted(tr, person);
        const PersonTotals found = totals.of(person);
        QCOMPARE(found.rows, expected.rows);
        QCOMPARE(found.granted, expected.granted);
        QCOMPARE(found.spent, expected.spent);
        QCOMPARE(spent.value(person.trimmed()), expected.spent);
        CardHolder holder;
        holder.key = person.trimmed().toDouble();
        QCOMPARE(engine.usedCredits(holder), expected.granted);
        QCOMPARE(replay.usedCredits(holder), expected.rows);
    }
}

void TestPassageTotals::followEveryWriter_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<bool>("foldFirst");
    QTest::addColumn<bool>("addsDifferences");
    const QString grant = QStringLiteral("'%1'").arg(kEntryGranted);
    const QList<std::tuple<const char*, QStringList, bool>> cases = {
        {"the stored rows", {}, false},
        {"a price changed", {"update ISLEM set FIYAT = 12.25 where SIRAKOD = 1"}, true},
        {"a price removed", {"update ISLEM set FIYAT = null where SIRAKOD = 2"}, true},
        {"a passage moved to another card holder",
         {"update ISLEM set ILGILIKISIKOD = '8' where SIRAKOD = 2"},
         true},
        {"a passage given to nobody", {"update ISLEM set ILGILIKISIKOD = null where SIRAKOD = 4"}, true},
        {"a row of nobody given to a card holder",
         {"update ISLEM set ILGILIKISIKOD = '8' where SIRAKOD = 6"},
         true},
        {"a refusal turned into a grant",
         {"update ISLEM set ACIKLAMA = " + grant + " where SIRAKOD = 3"},
         true},
        {"the money columns rewritten", {"update ISLEM set YUKLENEN = 1, HARCANAN = 2, KALAN = -1"}, false},
        {"a key written with its trailing blank",
         {"update ISLEM set ILGILIKISIKOD = '7 ' where SIRAKOD = 1"},
         false},
        {"a row deleted", {"delete from ISLEM where SIRAKOD = 1"}, true},
        {"a row stored",
         {"insert into ISLEM (SIRAKOD, ILGILIKISIKOD, ACIKLAMA, FIYAT) values (9, '8', " + grant + ", 7)"},
         true},
        {"every row deleted", {"delete from ISLEM"}, true},
    };
    for (const auto& [name, statements, adds] : cases) {
        QTest::addRow("%s", name) << statements << false << adds;
        QTest::addRow("%s, after a fold", name) << statements << true << adds;
    }
}

// The statements come from a second workstation and are committed there; the first reads the totals,
// folds them, and reads them again.
void TestPassageTotals::followEveryWriter()
{
    QFETCH(QStringList, statements);
    QFETCH(bool, foldFirst);
    QFETCH(bool, addsDifferences);
    auto db = m_database.open();
    Transaction tr(*db);
    storePassages(tr);
    tr.commitRetaining();
    if (foldFirst) {
        PassageTotals totals(tr);
        totals.fold(QStringLiteral("7"));
        totals.fold(QStringLiteral("8"));
        tr.commitRetaining();
    }

    const int before = differenceRows(tr);
    {
        auto other = m_database.open();
        Transaction console(*other);
        for (const QString& statement : statements)
            Query(console, statement).execute();
        console.commit();
    }
    QCOMPARE(differenceRows(tr) > before, addsDifferences);
    compareWithPassages(tr);
    if (QTest::currentTestFailed())
        return;

    PassageTotals totals(tr);
    totals.fold(QStringLiteral("7 "));
    totals.fold(QStringLiteral("8"));
    QCOMPARE(differenceRows(tr), 0);
    compareWithPassages(tr);
    tr.commit();
}

// The passage decisions store their rows through PassageQueries, which folds a person's differences
// once they pile up: the person keeps few of them, and the totals stay right.
void TestPassageTotals::decisionsFoldAsTheyStore()
{
    auto db = m_database.open();
    Transaction tr(*db);
    PassageQueries queries(tr);
    const int stored = 3 * PassageTotals::kFoldAt + 1;
    for (int i = 0; i < stored; ++i) {
        PassageRow row;
        row.personKey = QStringLiteral("7");
        row.date = QDate(2024, 6, 1);
        row.decision = i % 3 == 0 ? kRefused : kEntryGranted;
        row.price = i % 3 == 0 ? 0.0 : 2.5;
        queries.insert(row);
        QVERIFY(differenceRows(tr) < PassageTotals::kFoldAt);
    }
    const PersonTotals totals = PassageTotals(tr).of(QStringLiteral("7"));
    QCOMPARE(totals.rows, stored);
    QCOMPARE(totals.granted, counted(tr, QStringLiteral("7")).granted);
    QCOMPARE(totals.spent, counted(tr, QStringLiteral("7")).spent);
    tr.commit();
}

// Two workstations folding one card holder at once: the second leaves the rows to the first and goes on
// with its own work, and both read the right totals before and after the first one commits.
void TestPassageTotals::foldMeetsAnotherWorkstationsFold()
{
    auto db = m_database.open();
    Transaction tr(*db);
    storePassages(tr);
    tr.commitRetaining();

    auto other = m_database.open();
    Transaction server(*other);
    PassageTotals(server).fold(QStringLiteral("7"));

    PassageTotals totals(tr);
    totals.fold(QStringLiteral("7"));
    Query stored(tr, QStringLiteral("insert into ISLEM (SIRAKOD, ILGILIKISIKOD, ACIKLAMA, FIYAT) "
                                    "values (20, '7', :A, 1)"));
    stored.bindValue(QStringLiteral("A"), kEntryGranted);
    stored.execute();
    compareWithPassages(tr);
    server.commit();
    compareWithPassages(tr);
    totals.fold(QStringLiteral("7"));
    compareWithPassages(tr);
    tr.commit();
}

QTEST_MAIN(TestPassageTotals)
#include "tst_passagetotals.moc"
