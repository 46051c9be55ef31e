#include "dbfixture.h"

#include "platform/db/query.h"
#include "platform/db/terminationsignal.h"
#include "platform/db/transaction.h"

#include <QTest>

#include <atomic>
#include <csignal>

using namespace yt::db;

// A program of its own: the signal must reach the client library's handler, not the test runner's.
class TestTermination : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void signalLeavesTheConnection();
};

void TestTermination::initTestCase()
{
    // The test runner's crash handler would take SIGTERM as a crash; the library chains to it.
    std::signal(SIGTERM, SIG_DFL);
}

void TestTermination::signalLeavesTheConnection()
{
    // SIGTERM reaches the program's handler; the attachment keeps working until the program closes it.
    DbFixture fixture("create table T (X integer);");
    Database db;
    db.open(fixture.params());
    std::atomic<int> asked{0};
    setTerminationHandler([&asked] { ++asked; });
    std::raise(SIGTERM);
    QTRY_COMPARE_WITH_TIMEOUT(asked.load(), 1, 5000);
    setTerminationHandler({});
    QVERIFY(db.isConnected());
    Transaction tr(db);
    Query insert(tr, "insert into T (X) values (1)");
    insert.execute();
    tr.commit();
}

QTEST_GUILESS_MAIN(TestTermination)
#include "tst_termination.moc"
