// The program's check of a file against the schema it was built with: the schema read from its own
// statements is the catalog a fresh file holds, and a file that lacks what the program needs is named
// with what it lacks and the command that adds it.

#include "schemafixture.h"

#include "platform/db/catalog.h"
#include "platform/db/schemacheck.h"
#include "platform/db/scriptcatalog.h"
#include "support/testdatabase.h"

#include <QTest>

using yt::db::Catalog;
using yt::db::UpgradeStep;

namespace
{

// Returns a sorted copy, so two catalogs that gathered the same names in different orders compare
// equal and neither catalog is changed.
QStringList sortedList(QStringList list)
{
    list.sort();
    return list;
}

// One line per column with its key, type, character length and domain. A difference in any of the
// four gives an unequal line that also carries the column's key, so a failed comparison points at
// the column.
QStringList columnLines(const Catalog& catalog)
{
    QStringList lines;
    for (auto it = catalog.columns.cbegin(); it != catalog.columns.cend(); ++it)
        lines << QStringLiteral("%1 %2 %3 %4")
                     .arg(it.key())
                     .arg(it->fieldType)
                     .arg(it->characterLength)
                     .arg(it->domain);
    return sortedList(lines);
}

// The line holds the trigger's name, table and type but not its body. Two triggers that differ
// only in their statements compare equal here.
QStringList triggerLines(const Catalog& catalog)
{
    QStringList lines;
    for (auto it = catalog.triggers.cbegin(); it != catalog.triggers.cend(); ++it)
        lines << QStringLiteral("%1 %2 %3").arg(it.key(), it->table).arg(it->type);
    return sortedList(lines);
}

// The indexes of CREATE INDEX; those of key constraints are the engine's own.
QStringList indexLines(const Catalog& catalog)
{
    // Segments are joined in their stored order, so an index over the same columns in another
    // order gives a different line.
    QStringList lines;
    for (const Catalog::Index& index : catalog.indexes)
        if (!index.name.startsWith(QStringLiteral("RDB$")))
            lines << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(index.name, index.table, index.segments.join(','))
                         .arg(index.descending)
                         .arg(index.unique);
    return sortedList(lines);
}

// Turns a step's kind into the first word of the expected gaps in gaps_data(), such as "table" in
// "table ISLEMTOPLAM".
QString kindName(UpgradeStep::Kind kind)
{
    switch (kind) {
    case UpgradeStep::Kind::Table:
        return QStringLiteral("table");
    case UpgradeStep::Kind::Column:
        return QStringLiteral("column");
    case UpgradeStep::Kind::Width:
        return QStringLiteral("width");
    case UpgradeStep::Kind::Sequence:
        return QStringLiteral("sequence");
    case UpgradeStep::Kind::Trigger:
        return QStringLiteral("trigger");
    // A kind the rows do not expect still gives a line, "other" with the object's name, so it
    // fails the comparison in gaps() instead of passing unnoticed.
    default:
        return QStringLiteral("other");
    }
}

} // namespace

class TestSchemaCheck : public QObject
{
    Q_OBJECT

private slots:
    // Every table, column type and width, domain, sequence, trigger and index as the engine records
    // them when it runs the script.
    void scriptCatalogIsTheFreshFilesCatalog()
    {
        const QString file = fixture_.create(QStringLiteral("fresh.fdb"));
        auto db = SchemaFixture::open(file);
        const Catalog fresh = Catalog::read(*db);
        const Catalog parsed = yt::db::catalogOfScript(yt::db::splitScript(schemaText()));
        // Lower bounds on the engine's side keep the comparisons below from passing on two empty
        // catalogs. The parsed side needs no bounds of its own, since it must equal this one.
        QVERIFY(fresh.tables.size() > 40 && fresh.columns.size() > 500 && fresh.triggers.size() >= 2);
        QCOMPARE(sortedList(parsed.tables.values()), sortedList(fresh.tables.values()));
        QCOMPARE(columnLines(parsed), columnLines(fresh));
        QCOMPARE(sortedList(parsed.domains.values()), sortedList(fresh.domains.values()));
        QCOMPARE(sortedList(parsed.sequences.values()), sortedList(fresh.sequences.values()));
        QCOMPARE(triggerLines(parsed), triggerLines(fresh));
        QCOMPARE(indexLines(parsed), indexLines(fresh));
    }

    void gaps_data()
    {
        QTest::addColumn<QStringList>("changes"); // run on a fresh file
        QTest::addColumn<QStringList>("gaps");
        QTest::newRow("up to date") << QStringList() << QStringList();
        // The statements run one by one in the order given. The expected gaps come in the check's
        // own order, here the tables before the trigger, and the comparison in gaps() depends on
        // that order.
        QTest::newRow("before the passage totals")
            << QStringList{"drop trigger ISLEM_TOPLAM", "drop table ISLEMTOPLAMFARK",
                           "drop table ISLEMTOPLAM"}
            << QStringList{"table ISLEMTOPLAM", "table ISLEMTOPLAMFARK", "trigger ISLEM_TOPLAM"};
        QTest::newRow("before the kept SMACKBIO records")
            << QStringList{"drop table CIHAZBEKLEYEN"} << QStringList{"table CIHAZBEKLEYEN"};
        // A column gap is named by table and column joined with a dot.
        QTest::newRow("a column added later") << QStringList{"alter table CIHAZLOGDURUM drop SONKAYIT"}
                                              << QStringList{"column CIHAZLOGDURUM.SONKAYIT"};
        QTest::newRow("a key sequence")
            << QStringList{"drop sequence RANDEVU_SEQ"} << QStringList{"sequence RANDEVU_SEQ"};
        // The trigger keeps its name and table and only stops firing on anything but inserts. The
        // expected gap shows that finding a trigger by name is not enough for the check.
        QTest::newRow("the insert-only change trigger of old")
            << QStringList{"create or alter trigger ISLEM_KAYIT_DEGISTI for ISLEM active after insert "
                           "position 0 "
                           "as begin post_event 'KAYIT_DEGISTI'; end"}
            << QStringList{"trigger ISLEM_KAYIT_DEGISTI"};
        // What changes no result is not asked for.
        QTest::newRow("an index of the passage path")
            << QStringList{"drop index ISLEM_KISI_TARIH"} << QStringList();
        QTest::newRow("a name column in the default order")
            << QStringList{"alter table SIRKETTANIM alter column ADI type varchar(70)"} << QStringList();
    }

    void gaps()
    {
        QFETCH(QStringList, changes);
        QFETCH(QStringList, gaps);
        // The row's name becomes the file name, so rows that share the fixture's folder do not
        // meet each other's changed files.
        const QString file = fixture_.path(QStringLiteral("%1.fdb").arg(QTest::currentDataTag()));
        yt::testsupport::createTestDatabase(file);
        auto db = yt::testsupport::openTestDatabase(file);
        // Each change gets a transaction of its own, committed before the next begins, because
        // Firebird completes schema changes at commit.
        for (const QString& change : changes) {
            yt::db::Transaction tr(*db);
            yt::db::Query(tr, change).execute();
            tr.commit();
        }
        QStringList found;
        for (const UpgradeStep& step : yt::db::schemaGaps(*db))
            found << kindName(step.kind) + ' ' + step.object;
        QCOMPARE(found, gaps);

        // For a current file the call has only to return; an exception leaving the test function
        // would fail the row.
        if (gaps.isEmpty()) {
            yt::db::requireCurrentSchema(*db);
            return;
        }
        try {
            yt::db::requireCurrentSchema(*db);
            // Without this line a check that throws nothing would let the row pass.
            QFAIL("an older file was let through");
        } catch (const yt::db::OutdatedSchema& outdated) {
            const QString message = outdated.message();
            QVERIFY2(message.contains(QStringLiteral("initdb --upgrade %1").arg(file)), qPrintable(message));
            // The part after the first space is looked for, "CIHAZBEKLEYEN" out of "table
            // CIHAZBEKLEYEN", because the English kind words belong to this test and the message
            // has its own.
            for (const QString& gap : gaps)
                QVERIFY2(message.contains(gap.section(' ', 1)), qPrintable(message));
        }
    }

    // A file far behind gets the first dozen of what it lacks listed, and the count of the others.
    void longListsAreCut()
    {
        QList<UpgradeStep> gaps;
        // Builds the exception directly from 15 invented gaps, TABLO1 to TABLO15, so no database
        // is needed.
        for (int i = 1; i <= 15; ++i)
            gaps.append({UpgradeStep::Kind::Table, QStringLiteral("TABLO%1").arg(i)});
        const QString message = yt::db::OutdatedSchema(QStringLiteral("/veri/QAVKOOP1.GDB"), gaps).message();
        // The message separates its lines with carriage returns, so the whole-line checks below
        // depend on this split.
        const QStringList lines = message.split('\r');
        QCOMPARE(lines.first(), QStringLiteral("Veritabanı dosyası bu programdan eski: /veri/QAVKOOP1.GDB"));
        // TABLO12 is the last one listed, and 15 - 12 = 3 are left for the count line. Both checks
        // match whole lines, the two leading spaces included.
        QVERIFY(lines.contains(QStringLiteral("  TABLO12 tablosu")));
        QVERIFY(!message.contains(QStringLiteral("TABLO13")));
        QVERIFY(lines.contains(QStringLiteral("  ve 3 tane daha")));
        QVERIFY(lines.last().contains(QStringLiteral("\"initdb --upgrade /veri/QAVKOOP1.GDB\"")));
    }

private:
    // Shared by the tests that create files, so each file in it needs a name of its own.
    SchemaFixture fixture_;
};

// Runs under a QCoreApplication, which is enough as no test here opens a window.
QTEST_GUILESS_MAIN(TestSchemaCheck)
#include "tst_schemacheck.moc"
