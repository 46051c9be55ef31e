/*
 * Checks the helpers that other tests build on: a temporary folder that disappears with its
 * object, and databases created in it with the schema already in place. Data written through one
 * attachment is read back through a later one, and a second database must stay unaffected.
 */
#include "support/tempdataroot.h"
#include "support/testdatabase.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QDir>
#include <QTest>

using namespace yt::db;
using namespace yt::testsupport;

class TestSupport : public QObject
{
    Q_OBJECT
private slots:
    void dataRootGoesWithTheFixture();
    void testDatabasesCarryTheSchema();
};

void TestSupport::dataRootGoesWithTheFixture()
{
    // Kept outside the inner scope because the folder has to be checked after root is destroyed.
    QString path;
    {
        TempDataRoot root;
        path = root.path();
        QVERIFY(QDir(root.makeFolder("Yedek")).exists());
    }
    QVERIFY(!QDir(path).exists());
}

void TestSupport::testDatabasesCarryTheSchema()
{
    TempDataRoot root;
    createTestDatabase(root.filePath("QAVKOOP.GDB"));
    createTestDatabase(root.filePath("QAVKOOP1.GDB"));
    QByteArray picture;
    // All 256 byte values, so a character set conversion of LOGO would be noticed.
    for (int b = 0; b < 256; ++b)
        picture.append(char(b));
    {
        // The scope closes this attachment before the file is opened again. The row must have been
        // stored by then, although no commit is called.
        auto db = openTestDatabase(root.filePath("QAVKOOP.GDB"));
        Transaction tr(*db);
        Query insert(tr, "insert into KOOPERATIF (BLGLKODU, UNVANI, LOGO) values (1, :UNVANI, :LOGO)");
        insert.bindValue("UNVANI", QStringLiteral("İşletme Ünvanı"));
        insert.bindValue("LOGO", picture);
        insert.execute();
    }
    auto db = openTestDatabase(root.filePath("QAVKOOP.GDB"));
    auto other = openTestDatabase(root.filePath("QAVKOOP1.GDB"));
    Transaction tr(*db);
    Query select(tr, "select UNVANI, LOGO from KOOPERATIF");
    select.execute();
    QVERIFY(select.next());
    QCOMPARE(select.value("UNVANI").toString(), QStringLiteral("İşletme Ünvanı"));
    QCOMPARE(select.value("LOGO").toByteArray(), picture);
    Transaction tr1(*other);
    Query empty(tr1, "select count(*) from KOOPERATIF");
    empty.execute();
    QVERIFY(empty.next());
    QCOMPARE(empty.value(0).toInt(), 0);
}

QTEST_GUILESS_MAIN(TestSupport)
#include "tst_testsupport.moc"
