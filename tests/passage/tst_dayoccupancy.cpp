#include "passagefixture.h"

#include "passage/occupancytally.h"
#include "passage/passagedecision.h"
#include "passage/passagegate.h"
#include "passage/passagetexts.h"
#include "platform/db/database.h"
#include "platform/db/eventlistener.h"
#include "platform/db/query.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace yt::passage;
using yt::db::Query;

namespace
{

class NoGate final : public PassageGate
{
public:
    void signalGate(int, int) override {}
    void signalReader(int) override {}
    void setDoorMode(int, int) override {}
};

// A device group of two places; the person may eat ten lunches a day, so only the group can refuse.
PassageFixture twoPlaces()
{
    PassageFixture f;
    f.groupCapacity = 2;
    f.dateRange.first().quantity = 10;
    f.settings.capacityTest = true;
    return f;
}

} // namespace

// The device group's count kept across the polling passes of a day, as the server's engines keep it:
// moved by the rows they store, and read again after a rolled-back row, on a new date and when another
// writer stored or deleted a passage.
class TestDayOccupancy : public QObject
{
    Q_OBJECT

    FixtureDatabase m_database;
    QTemporaryDir m_dir;
    PassageFixture m_fixture = twoPlaces();
    DayOccupancy m_counts;
    NoGate m_gate;

    // One polling pass of one record: a decision of its own over the kept counts, then the commit.
    QString pass(yt::db::Transaction& tr, const TerminalRecord& record)
    {
        PassageDecision decision(tr, m_fixture.settings, m_dir.filePath("yedek.txt"), nullptr, nullptr,
                                 &m_counts);
        const PassageOutcome out = decision.decide(EnginePolicy::forTerminal(PassageEngine::ZkFingerprint, 2),
                                                   m_fixture.terminal, record, 2, m_gate);
        tr.commitRetaining();
        decision.rowsCommitted();
        return out.row.decision;
    }
    QString pass(yt::db::Transaction& tr) { return pass(tr, m_fixture.record); }

private slots:
    void init()
    {
        FixtureScope::clearTables(m_database);
        m_counts = DayOccupancy();
        auto db = m_database.open();
        yt::db::Transaction tr(*db);
        m_fixture.store(tr);
        tr.commit();
    }

    void keptAcrossPassesAndMovedByStoredRows();
    void rolledBackRowIsNotCounted();
    void newDateCountsAgain();
    void anotherWritersPassageCountsAtTheNextPass_data();
    void anotherWritersPassageCountsAtTheNextPass();
};

void TestDayOccupancy::keptAcrossPassesAndMovedByStoredRows()
{
    auto db = m_database.open();
    yt::db::Transaction tr(*db);
    QCOMPARE(pass(tr), kEntryGranted);
    QCOMPARE(m_counts.inside("G1", QDate(2024, 6, 5), "Öğle"), 1);
    QCOMPARE(pass(tr), kEntryGranted);
    QCOMPARE(pass(tr), kEntryRefused); // two inside
    // The count is not read again: a row removed behind the engines' back, with no event, is not seen.
    Query(tr, "delete from ISLEM where SIRAKOD = 1").execute();
    tr.commitRetaining();
    QCOMPARE(pass(tr), kEntryRefused);
    // The postings of our own four rows do not drop the count; a posting more than those does.
    m_counts.eventPosted(2);
    QCOMPARE(m_counts.inside("G1", QDate(2024, 6, 5), "Öğle"), 2);
    m_counts.eventPosted(3);
    QCOMPARE(m_counts.inside("G1", QDate(2024, 6, 5), "Öğle"), std::nullopt);
    QCOMPARE(pass(tr), kEntryGranted); // the deleted one's place
}

void TestDayOccupancy::rolledBackRowIsNotCounted()
{
    auto db = m_database.open();
    yt::db::Transaction tr(*db);
    QCOMPARE(pass(tr), kEntryGranted);
    {
        // The engine's record savepoint: the row is stored, then the record fails and is rolled back.
        PassageDecision decision(tr, m_fixture.settings, m_dir.filePath("yedek.txt"), nullptr, nullptr,
                                 &m_counts);
        tr.setSavepoint("KAYIT");
        decision.decide(EnginePolicy::forTerminal(PassageEngine::ZkFingerprint, 2), m_fixture.terminal,
                        m_fixture.record, 2, m_gate);
        tr.rollbackToSavepoint("KAYIT");
        decision.rowsDropped();
    }
    QCOMPARE(pass(tr), kEntryGranted); // one inside, not two
    QCOMPARE(pass(tr), kEntryRefused);
}

void TestDayOccupancy::newDateCountsAgain()
{
    auto db = m_database.open();
    yt::db::Transaction tr(*db);
    QCOMPARE(pass(tr), kEntryGranted);
    QCOMPARE(pass(tr), kEntryGranted);
    QCOMPARE(pass(tr), kEntryRefused);
    TerminalRecord tomorrow = m_fixture.record;
    tomorrow.day += 1;
    QCOMPARE(pass(tr, tomorrow), kEntryGranted);
    QCOMPARE(m_counts.inside("G1", QDate(2024, 6, 5), "Öğle"), std::nullopt);
    QCOMPARE(pass(tr, tomorrow), kEntryGranted);
    QCOMPARE(pass(tr, tomorrow), kEntryRefused);
    // Back on the first day, the day's rows are counted again from the database.
    QCOMPARE(pass(tr), kEntryRefused);
}

void TestDayOccupancy::anotherWritersPassageCountsAtTheNextPass_data()
{
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a client's manual entry fills the group") << QString(kEntry) << QString(kEntryRefused);
    QTest::newRow("a client's manual exit frees a place") << QString(kExit) << QString(kEntryGranted);
}

void TestDayOccupancy::anotherWritersPassageCountsAtTheNextPass()
{
    QFETCH(QString, direction);
    QFETCH(QString, expected);
    auto db = m_database.open();
    yt::db::Transaction tr(*db);
    yt::db::EventListener events(*db, QStringLiteral("KAYIT_DEGISTI"));
    QObject::connect(&events, &yt::db::EventListener::posted, &events,
                     [this](int count) { m_counts.eventPosted(count); });
    QSignalSpy posted(&events, &yt::db::EventListener::posted);
    QCOMPARE(pass(tr), kEntryGranted);
    if (direction == kExit)
        QCOMPARE(pass(tr), kEntryGranted); // full: two inside
    QTRY_VERIFY(!posted.isEmpty());        // our own rows' postings keep the count
    QCOMPARE(m_counts.inside("G1", QDate(2024, 6, 5), "Öğle"), direction == kExit ? 2 : 1);
    posted.clear();

    // A second workstation stores a counted passage of the group and commits.
    {
        auto client = m_database.open();
        yt::db::Transaction other(*client);
        EarlierPassage row;
        row.date = QDate(2024, 6, 5);
        row.decision = direction == kExit ? QStringLiteral("Çıkış İzni Verildi Teşekkürler") : kEntryGranted;
        row.direction = direction;
        row.time = QTime(12, 10);
        Query insert(other, "insert into ISLEM (SIRAKOD, TARIH, ISLEMTIPI, YAKA, BANKAAD, ACIKLAMA, DURUM, "
                            "ILGILIKISIKOD) values (900, :T, :TIP, 'G1', :OGUN, :A, 'True', '8')");
        insert.bindValue("T", row.date);
        insert.bindValue("TIP", row.direction);
        insert.bindValue("OGUN", row.meal);
        insert.bindValue("A", row.decision);
        insert.execute();
        other.commit();
    }
    QTRY_VERIFY(!m_counts.inside("G1", QDate(2024, 6, 5), "Öğle"));
    QCOMPARE(pass(tr), expected);
}

QTEST_GUILESS_MAIN(TestDayOccupancy)
#include "tst_dayoccupancy.moc"
