/*
 * Checks that an EventListener on one connection hears database events posted by a trigger when
 * another connection commits. The tests also cover what must not count as a delivery, registering
 * again after a reconnect, and destroying a listener while events are under way. Deliveries arrive
 * asynchronously, so the tests run the event loop with timed waits before they look at the signal
 * spy.
 */
#include "dbfixture.h"

#include "platform/db/eventlistener.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QSignalSpy>
#include <QTest>

using namespace yt::db;

namespace
{

// The trigger body contains semicolons, so SET TERM switches the statement terminator to ^ around
// it. Firebird delivers a posted event only when the posting transaction commits.
const char* const ddl = R"(
create table ISLEM (SIRAKOD integer);
SET TERM ^ ;
create trigger ISLEM_AI for ISLEM after insert as begin post_event 'KAYIT_DEGISTI'; end^
SET TERM ; ^
)";

// All rows go into a single transaction, so one call makes one commit however many rows it stores.
void insertAndCommit(Database& db, int rows)
{
    Transaction tr(db);
    Query insert(tr, "insert into ISLEM (SIRAKOD) values (1)");
    for (int i = 0; i < rows; ++i)
        insert.execute();
    tr.commit();
}

// Adds up the counts carried by the signals, since one signal can stand for several events.
int total(const QSignalSpy& spy)
{
    int sum = 0;
    for (const auto& args : spy)
        sum += args.at(0).toInt();
    return sum;
}

} // namespace

class TestEvents : public QObject
{
    Q_OBJECT
private slots:
    void init() { fixture_ = std::make_unique<DbFixture>(QString::fromLatin1(ddl)); }
    void cleanup() { fixture_.reset(); }
    void reachesTheOtherAttachment_data();
    void reachesTheOtherAttachment();
    void armingIsNotADelivery();
    void registersAgainOnReconnect();
    void listenerGoingAwayIsSafe();

private:
    std::unique_ptr<DbFixture> fixture_;
};

void TestEvents::reachesTheOtherAttachment_data()
{
    QTest::addColumn<QList<int>>("commits"); // rows per committed transaction
    QTest::newRow("one row") << QList<int>{1};
    QTest::newRow("one commit of three rows") << QList<int>{3};
    QTest::newRow("several commits") << QList<int>{1, 2, 1};
}

void TestEvents::reachesTheOtherAttachment()
{
    QFETCH(QList<int>, commits);
    auto listening = fixture_->open();
    auto writing = fixture_->open();
    EventListener listener(*listening, "KAYIT_DEGISTI");
    QSignalSpy spy(&listener, &EventListener::posted);
    QTest::qWait(200); // let the arming delivery pass
    QCOMPARE(spy.count(), 0);
    for (int rows : commits) {
        // Waits for the sum to grow rather than to reach a fixed number, because the count
        // reported for a commit of several rows is not fixed.
        const int before = total(spy);
        insertAndCommit(*writing, rows);
        QTRY_VERIFY_WITH_TIMEOUT(total(spy) > before, 10000);
        // Leaves time to register again after the delivery; an unarmed listener would miss the
        // next commit.
        QTest::qWait(100);
        QVERIFY(listener.isArmed());
    }
    // Events within one transaction are delivered once per commit, with a count of 1 or more.
    QVERIFY(total(spy) >= commits.size());
}

void TestEvents::armingIsNotADelivery()
{
    auto db = fixture_->open();
    insertAndCommit(*db, 2); // posted on this attachment before anyone listens
    EventListener listener(*db, "KAYIT_DEGISTI");
    QSignalSpy spy(&listener, &EventListener::posted);
    QTest::qWait(300);
    QCOMPARE(spy.count(), 0);
    QVERIFY(listener.isArmed());
}

void TestEvents::registersAgainOnReconnect()
{
    auto listening = fixture_->open();
    auto writing = fixture_->open();
    EventListener listener(*listening, "KAYIT_DEGISTI");
    QSignalSpy spy(&listener, &EventListener::posted);
    // Closing the connection ends the registration. Opening the same Database object again must
    // arm the existing listener without any call to it.
    listening->close();
    QVERIFY(!listener.isArmed());
    listening->open(fixture_->params());
    QVERIFY(listener.isArmed());
    QTest::qWait(200);
    insertAndCommit(*writing, 1);
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 10000);
}

void TestEvents::listenerGoingAwayIsSafe()
{
    auto listening = fixture_->open();
    auto writing = fixture_->open();
    // Each round destroys the listener right after a commit, so a delivery can arrive for an
    // object already gone. Nothing is compared: the test passes if the process survives.
    for (int i = 0; i < 5; ++i) {
        auto listener = std::make_unique<EventListener>(*listening, "KAYIT_DEGISTI");
        insertAndCommit(*writing, 1);
        listener.reset(); // deliveries may be on their way
    }
    // Gives late deliveries time to arrive while both connections are still open.
    QTest::qWait(200);
}

QTEST_GUILESS_MAIN(TestEvents)
#include "tst_events.moc"
