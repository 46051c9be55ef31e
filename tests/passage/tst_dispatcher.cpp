// What a timer tick runs: the connection mode, the device type, the role and the reader-kind tests,
// where the terminal list stands afterwards, the busy flag and the error box.
#include "passage/pollingdispatcher.h"

#include <QTest>

using namespace yt::passage;

namespace
{

// An engine that writes its name into a shared journal and walks the list as the real ones do.
class JournalEngine final : public PollingEngine
{
public:
    // Keeps a reference to the journal, so the list must outlive the engine. Sharing one list
    // among the engines is what records the order in which they ran.
    JournalEngine(QString name, QStringList& journal) : m_name(std::move(name)), m_journal(journal) {}
    void pass(TerminalList& list, PassReport& report) override
    {
        // Written before the callback, so an engine whose callback throws is still in the journal;
        // in that case the list is not moved to its last row.
        m_journal << m_name;
        if (during)
            during(report);
        list.last();
    }
    std::function<void(PassReport&)> during;

private:
    QString m_name;
    QStringList& m_journal;
};

TerminalList terminals(const QString& kinds)
{
    // "FFC": fingerprint, fingerprint, card reader.
    TerminalList list;
    // Numbers start at 1, while the list's current position counts from 0. An empty string gives a
    // list without rows.
    int n = 1;
    for (QChar c : kinds) {
        TerminalRow row;
        row.number = n++;
        row.readerKind = c == QLatin1Char('C') ? kCardReader : kFingerprintReader;
        list.rows << row;
    }
    return list;
}

struct Harness {
    // Declared ahead of the engines, which bind to it while they are constructed.
    QStringList journal;
    JournalEngine card{"card", journal}, fingerprint{"fingerprint", journal}, smackBio{"smackbio", journal};
    TerminalList list;
    PollingState state;
    QStringList shown;
    bool boxOpen = false;
    std::unique_ptr<PollingDispatcher> dispatcher;

    // The hooks capture this and the dispatcher gets the engines' addresses, so a Harness has to
    // stay where it was built.
    explicit Harness(const QString& kinds) : list(terminals(kinds))
    {
        // State and box flag are asked for through hooks, so a test can change them between ticks
        // without building a new dispatcher.
        dispatcher = std::make_unique<PollingDispatcher>(
            PollingEngines{&card, &fingerprint, &smackBio}, list,
            PollingDispatcher::Hooks{[this] { return state; }, [this](const QString& m) { shown << m; },
                                     [this] { return boxOpen; }});
    }
};

} // namespace

class TestDispatcher : public QObject
{
    Q_OBJECT
private slots:
    void engines_data();
    void engines();
    void fingerprintEnginesSeeTheLastRowAfterAPass();
    void noTickInsideATick();
    void errorsAreShownAfterThePass();
    void ticksWaitWhileTheBoxIsOpen();
};

void TestDispatcher::engines_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<bool>("server");
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("ran");
    QTest::addColumn<int>("currentAfter");

    const QStringList none;
    // The match is exact: an empty mode and "ofline" both poll in the rows below.
    QTest::newRow("Ofline stops polling") << "Ofline" << 1 << true << "CF" << 0 << none << 0;
    QTest::newRow("Online polls") << "Online" << 4 << true << "CF" << 1 << QStringList{"card"} << 1;
    QTest::newRow("empty TEL1 polls") << "" << 4 << true << "CF" << 0 << QStringList{"card"} << 1;
    QTest::newRow("ofline in small letters polls")
        << "ofline" << 4 << true << "CF" << 0 << QStringList{"card"} << 1;
    // The card engine leaves the list on row 1, another card reader, and the fingerprint test
    // looks at that row.
    QTest::newRow("1: a card reader in the last row stops the fingerprint engine")
        << "Online" << 1 << true << "CC" << 0 << QStringList{"card"} << 1;
    QTest::newRow("1: fingerprint only when first row is no card reader")
        << "Online" << 1 << true << "FFF" << 0 << QStringList{"fingerprint"} << 2;
    // The list starts on a card row, the card engine moves it to row 2, a fingerprint reader, and
    // so both engines run in one tick.
    QTest::newRow("1: card, then fingerprint on the last row")
        << "Online" << 1 << true << "CFF" << 0 << QStringList{"card", "fingerprint"} << 2;
    QTest::newRow("2: SMACKBIO on a fingerprint row")
        << "Online" << 2 << true << "FC" << 0 << QStringList{"smackbio"} << 1;
    // Device type 2 tests the row the list stands on and does not rewind first. Type 4 below goes
    // to the first row before its test, which is why it ends on 0.
    QTest::newRow("2: SMACKBIO not on a card row") << "Online" << 2 << true << "FC" << 1 << none << 1;
    QTest::newRow("0 paused") << "Online" << 0 << true << "CF" << 0 << none << 0;
    QTest::newRow("3 runs nothing") << "Online" << 3 << true << "CF" << 0 << none << 0;
    QTest::newRow("4: card engine moves to the first row and stops")
        << "Online" << 4 << true << "FC" << 1 << none << 0;
    QTest::newRow("client: nothing, list not moved") << "Online" << 1 << false << "CF" << 1 << none << 1;
    QTest::newRow("no terminal rows") << "Online" << 1 << true << "" << 0 << none << 0;
}

void TestDispatcher::engines()
{
    QFETCH(QString, mode);
    QFETCH(int, deviceType);
    QFETCH(bool, server);
    QFETCH(QString, kinds);
    QFETCH(int, current);
    QFETCH(QStringList, ran);
    QFETCH(int, currentAfter);

    Harness h(kinds);
    h.list.current = current;
    h.state = {mode, deviceType, server};
    h.dispatcher->tick();
    QCOMPARE(h.journal, ran);
    QCOMPARE(h.list.current, currentAfter);
}

void TestDispatcher::fingerprintEnginesSeeTheLastRowAfterAPass()
{
    // Fingerprint readers first, a card reader last: the first tick polls, the next ones do not.
    Harness h("FFC");
    h.state = {"Online", 2, true};
    // Only the first tick finds a fingerprint row; the pass ends on the card reader in row 2, and
    // the next two ticks stop there.
    for (int i = 0; i < 3; ++i)
        h.dispatcher->tick();
    QCOMPARE(h.journal, QStringList{"smackbio"});
    QCOMPARE(h.list.current, 2);

    // With device type 1 the card engine first moves the list back to its first row, so the fingerprint
    // engine polls at every tick.
    h.journal.clear();
    h.state.deviceType = 1;
    for (int i = 0; i < 3; ++i)
        h.dispatcher->tick();
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // commas inside the braces.
    QCOMPARE(h.journal, (QStringList{"fingerprint", "fingerprint", "fingerprint"}));
}

void TestDispatcher::noTickInsideATick()
{
    Harness h("C");
    h.state = {"Online", 4, true};
    h.card.during = [&](PassReport&) {
        QVERIFY(h.dispatcher->busy());
        // Must return at once. If it started a pass, the callback would call tick() again without
        // end.
        h.dispatcher->tick(); // a timer event delivered inside the pass
    };
    h.dispatcher->tick();
    QCOMPARE(h.journal, QStringList{"card"});
    QVERIFY(!h.dispatcher->busy());
}

void TestDispatcher::errorsAreShownAfterThePass()
{
    Harness h("CF");
    h.state = {"Online", 1, true};
    h.card.during = [&](PassReport& report) {
        report.add("Cihaz 1: bağlantı koptu");
        QVERIFY(h.shown.isEmpty());
    };
    // Runs in the same tick because the card engine left the list on the fingerprint row.
    h.fingerprint.during = [&](PassReport& report) {
        report.add("Cihaz 1: bağlantı koptu"); // the same text once
        throw std::runtime_error("veritabanı hatası");
    };
    h.dispatcher->tick();
    // One box for the whole tick: the repeated text appears once, the exception's text follows it,
    // and a carriage return separates them. The busy flag has to be released despite the
    // exception.
    QCOMPARE(h.shown, QStringList{"Cihaz 1: bağlantı koptu\rveritabanı hatası"});
    QVERIFY(!h.dispatcher->busy());
}

void TestDispatcher::ticksWaitWhileTheBoxIsOpen()
{
    Harness h("C");
    h.state = {"Online", 4, true};
    h.card.during = [&](PassReport& report) { report.add("hata"); };
    int ticksUnderTheBox = 0;
    // Replaces the harness's dispatcher to get a message hook that calls back into it, as a modal
    // box with its own event loop would.
    h.dispatcher = std::make_unique<PollingDispatcher>(
        PollingEngines{&h.card, &h.fingerprint, &h.smackBio}, h.list,
        PollingDispatcher::Hooks{[&] { return h.state; },
                                 [&](const QString& m) {
                                     // The box's own loop delivers timer ticks.
                                     h.shown << m;
                                     // boxOpen is still false here, so the dispatcher itself has
                                     // to hold these ticks back while it shows the message.
                                     for (int i = 0; i < 3; ++i, ++ticksUnderTheBox)
                                         h.dispatcher->tick();
                                 },
                                 [&] { return h.boxOpen; }});
    h.dispatcher->tick();
    // Checked before the last tick, whose own error message runs the loop again and raises the
    // count.
    QCOMPARE(ticksUnderTheBox, 3);
    QCOMPARE(h.journal, QStringList{"card"});
    // A box opened by someone else (the previous pass's, still open) holds polling too.
    h.boxOpen = true;
    h.dispatcher->tick();
    QCOMPARE(h.journal, QStringList{"card"});
    h.boxOpen = false;
    h.dispatcher->tick();
    QCOMPARE(h.journal, (QStringList{"card", "card"}));
}

// No widgets are involved, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestDispatcher)
#include "tst_dispatcher.moc"
