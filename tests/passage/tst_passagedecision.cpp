/*
 * Feeds passage records from three engine types into PassageDecision and checks what comes back:
 * the stored ISLEM row, the signals sent to the gate, and the order of ticket, command and panel
 * calls. Most rules sit in one table, where each row pairs a site code with a setup function that
 * alters a default fixture and with the Expected result. The decide() slot applies the setup,
 * builds a Scene from the fixture, runs decide() and finish(), and reads the row back through the
 * Scene's transaction. The remaining slots cover logging, rejected records, and failures that must
 * undo the row and the engine's bookkeeping together. They share one database and one log folder,
 * so a slot that compares log content deletes the log first.
 */
#include "passagefixture.h"

#include "passage/enginebookkeeping.h"
#include "passage/passagedecision.h"
#include "passage/passagegate.h"
#include "passage/passageoutputs.h"
#include "passage/passagetexts.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/db/win1254.h"
#include "platform/sys/clock.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <stdexcept>

using namespace yt::passage;
using yt::db::Query;

namespace
{

// The calls of one decision as they reach the terminal and the passage screen, in order.
class Recorder final : public PassageGate, public TicketPrinter, public BalancePanel
{
public:
    // Each signal is one string, so a whole sequence compares as a list: G2:10 is signalGate(2,
    // 10), R2 is signalReader(2) and D2:3 is setDoorMode(2, 3).
    QStringList gate;
    // Ticket, command and panel calls share this list because their relative order differs by
    // engine. It is separate from the gate list, so the order between a gate signal and a ticket
    // is not compared.
    QStringList tail;
    // Copies of the printed tickets, for rows that check amounts and not just the order of calls.
    QList<EngineTicket> tickets;

    void signalGate(int machine, int value) override
    {
        gate << QStringLiteral("G%1:%2").arg(machine).arg(value);
    }
    void signalReader(int value) override { gate << QStringLiteral("R%1").arg(value); }
    void setDoorMode(int machine, int mode) override
    {
        gate << QStringLiteral("D%1:%2").arg(machine).arg(mode);
    }
    void printEngineTicket(const EngineTicket& ticket) override
    {
        tail << QStringLiteral("ticket");
        tickets << ticket;
    }
    void runTicketCommand() override { tail << QStringLiteral("command"); }
    void refresh() override { tail << QStringLiteral("panel"); }
};

using Setup = std::function<void(PassageFixture&)>;

// The plain fields are compared for each table row, while an unset optional skips its comparison.
// Text columns are read with toString(), so NULL and an empty string both match QString(); only
// the price tells NULL from 0.
struct Expected {
    PassageOutcome::Result result = PassageOutcome::Result::Stored;
    QString decision;
    QString reason;
    QString meal;     // OGUNADI
    QString mealName; // BANKAAD
    QVariant price;   // FIYAT; an invalid value is NULL
    QString counted;  // DURUM
    // Unset means YGRUBU is not compared; set to QString() it demands an empty or NULL column.
    std::optional<QString> mealGroup;
    // An empty list demands that no signal was sent, which is different from leaving this unset.
    std::optional<QStringList> gate;
    std::optional<QStringList> tail;
    // Extra checks, called last with the query still on the stored row. A failing QCOMPARE in here
    // leaves only this function, but the test is still marked as failed.
    std::function<void(const Query& row, const Recorder&)> more;
};

const QString kLunch = QStringLiteral("Öğle");
// The complete signal sequence of one fingerprint pulse. The machine number 2 is part of each
// string, so it fits rows for ZF2 only.
const QStringList kPulse{"G2:0", "G2:10", "G2:10", "G2:10", "G2:0"};

// OGUNADI and BANKAAD carry the same meal here and in refused(); only exits can have them differ.
Expected granted(const QString& meal = kLunch, QVariant price = 10.0, const QString& reason = kMealRight)
{
    return {.decision = kEntryGranted,
            .reason = reason,
            .meal = meal,
            .mealName = meal,
            .price = price,
            .counted = kTrue};
}

// A refusal stores a price of 0, not NULL. DURUM defaults to empty, which is what the card and
// SMACKBIO engines leave; fingerprint rows pass kFalse.
Expected refused(const QString& reason, const QString& meal = kLunch, const QString& counted = QString())
{
    return {.decision = kEntryRefused,
            .reason = reason,
            .meal = meal,
            .mealName = meal,
            .price = 0.0,
            .counted = counted};
}

// An exit has no reason text, and its two meal columns are passed separately because engines and
// terminals fill them differently.
Expected exited(const QString& meal, const QString& mealName, const QString& counted)
{
    return {.decision = kExitGranted, .meal = meal, .mealName = mealName, .price = 0.0, .counted = counted};
}

// Takes the expectation by value, so a shared one such as grant can be varied for one row without
// changing the rows after it.
Expected with(Expected e, const std::function<void(Expected&)>& change)
{
    change(e);
    return e;
}

// "ZF2" = ZK fingerprint engine at terminal 2, "SB3" = SMACKBIO at terminal 3, "CR6" = card engine at 6.
EnginePolicy policyOf(const QString& site, int* terminal)
{
    *terminal = site.mid(2).toInt();
    const QString engine = site.left(2);
    // The prefixes ZF and SB are matched and every other prefix selects the card engine. The
    // number counts as well: the policy of card terminal 1 differs from that of 6 in price tier
    // and ticket order.
    return EnginePolicy::forTerminal(engine == "ZF"   ? PassageEngine::ZkFingerprint
                                     : engine == "SB" ? PassageEngine::SmackBio
                                                      : PassageEngine::ZkCard,
                                     *terminal);
}

// Adds one table row per site. The site is part of the row name, so the same case name can be used
// again for other sites with another expectation, as "tickets" is. The streamed values must stay
// in the order of the columns in decide_data().
void addCase(const QString& name, const QStringList& sites, const Setup& setup, const Expected& expected)
{
    for (const QString& site : sites)
        QTest::newRow(qPrintable(name + " @" + site)) << site << setup << expected;
}

// A refusal at these sites; the fingerprint engine's rows keep their provisional DURUM "False".
void addRefusal(const QString& name, const QStringList& sites, const Setup& setup, const QString& reason,
                const QString& meal = kLunch)
{
    // Expands site by site because DURUM depends on the engine: "no money at all, priced meal"
    // expects kFalse at ZF2 but an empty DURUM at CR1.
    for (const QString& site : sites)
        addCase(name, {site}, setup, refused(reason, meal, site.startsWith("ZF") ? kFalse : QString()));
}

// One terminal of each engine, plus a second card terminal because terminals 1 and 6 follow
// different card rules.
const QStringList kAll{"ZF2", "SB2", "CR1", "CR6"};
const QStringList kCardAndSmackBio{"SB2", "CR1", "CR6"};

// A counted grant on 5 June 2024, the date of the fixture's record, so it uses up part of that
// day's quantity. Passing another DURUM makes it a grant that is not counted.
EarlierPassage grantedToday(const QString& counted = kTrue)
{
    EarlierPassage e;
    e.date = QDate(2024, 6, 5);
    e.decision = kEntryGranted;
    e.counted = counted;
    e.price = 10;
    return e;
}

// Belongs to person 99 and not to the card holder, so it changes how many people are inside
// without using up the holder's own quantity. The decision follows the direction, so exits count
// as departures.
EarlierPassage ofOthers(const QString& direction)
{
    EarlierPassage e = grantedToday();
    e.person = QStringLiteral("99");
    e.direction = direction;
    e.decision = direction == kEntry ? kEntryGranted : kExitGranted;
    return e;
}

// A past passage of the holder with another meal than lunch, so it leaves today's lunch quantity
// alone. A price above 0 uses up balance; a price of 0 uses a credit without touching the money.
EarlierPassage spentOn(const QDate& date, double price, const QString& decision = kEntryGranted)
{
    EarlierPassage e;
    e.date = date;
    e.meal = QStringLiteral("Akşam");
    e.decision = decision;
    e.price = price;
    return e;
}

// One decision's surroundings: the fixture and the recorder in place of the terminal and the passage screen.
struct Scene : FixtureScope {
    // The base class is built first, which is why tr can be handed to the decision here. The one
    // recorder serves as both ticket printer and balance panel; the gate is passed with each
    // decide() call instead.
    Scene(const FixtureDatabase& database, const PassageFixture& f, const QString& logPath)
        : FixtureScope(database, f), decision(tr, f.settings, logPath, &recorder, &recorder)
    {
    }

    // Must stay declared above decision: members are built in declaration order and destroyed in
    // reverse, so the recorder outlives the decision that holds its address.
    Recorder recorder;
    PassageDecision decision;
};

} // namespace

// Lets Qt store these types in test data columns and fetch them again. The macro specialises a Qt
// template, so it has to stand outside the anonymous namespace and before the first use in
// addColumn.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Expected)

class TestPassageDecision : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase once before the other slots, and a slot whose name ends in _data
    // supplies the rows for the slot of the same name without that ending.
    void initTestCase();
    void decide_data();
    void decide();
    void recordsOfNobodyAreOnlyLogged_data();
    void recordsOfNobodyAreOnlyLogged();
    void badRecordsAreRejectedAndTheNextOneIsDecided();
    void failedLogWriteStillStoresThePassage();
    void databaseErrorLeavesNoHalfDecidedRow();
    void bookkeepingIsStoredWithTheRow_data();
    void bookkeepingIsStoredWithTheRow();
    void creditHolderReadsOnlyOwnPassagesOfThePeriod();

private:
    // One database serves the whole run, and each Scene works on it in its own transaction. The
    // row counts of 0 and 1 expected below hold only if an earlier Scene's rows are gone.
    std::unique_ptr<FixtureDatabase> m_database;
    QTemporaryDir m_logDir;
    // The same path for each Scene that uses it, so lines pile up from one test to the next until
    // a test removes the file.
    QString logPath() const { return m_logDir.filePath("Yedek/yedek.txt"); }
    QStringList logLines() const;
};

void TestPassageDecision::initTestCase()
{
    m_database = std::make_unique<FixtureDatabase>();
}

// Decodes as Latin-1, which maps each byte to the character of the same number. The code page 1254
// byte for "ş" therefore shows up as \xfe in the expected text. A log that cannot be opened gives
// an empty list.
QStringList TestPassageDecision::logLines() const
{
    QFile file(logPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromLatin1(file.readAll()).split("\r\n");
    // Each line ends in CR LF, so the split leaves an empty piece after the last one; without this
    // step the list would be one entry too long.
    lines.removeLast();
    return lines;
}

// Builds the table from small factories that return setup functions. Each returned lambda captures
// by copy because it runs later, in decide(), after the factory's arguments are gone. The
// unchanged fixture is a record of 5 June 2024 at 12:00:00, inside a lunch right from 11:30 to
// 13:30 at a price of 10.
void TestPassageDecision::decide_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Expected>("expected");
    const Setup asIs = [](PassageFixture&) {};
    auto at = [](int h, int m, int s = 0) {
        return [=](PassageFixture& f) {
            f.record.hour = h;
            f.record.minute = m;
            f.record.second = s;
        };
    };
    auto onDay = [](int day, int month) {
        return [=](PassageFixture& f) {
            f.record.day = day;
            f.record.month = month;
        };
    };
    // Sets the right's daily quantity and how many counted grants the day already has. Both the
    // refusal and the price follow from the second number: none before costs 10, one before 8, and
    // three before 4 or 6 depending on the terminal.
    auto quantity = [](int miktar, int grantedBefore) {
        return [=](PassageFixture& f) {
            f.dateRange[0].quantity = miktar;
            f.addEarlier(grantedBefore, grantedToday());
        };
    };
    // Empties the date-range rights, so a grant can come only from the weekly plan.
    auto weeklyOn = [](const QString& day, const QString& haftalik = kTrue) {
        return [=](PassageFixture& f) {
            f.holder.weekly = haftalik;
            f.dateRange.clear();
            f.weekly = {WeeklyRight{day}};
        };
    };
    // An in/out state of 0 means in and 1 means out. Exit rows pass hour 14, which lies after the
    // lunch window's end at 13:30.
    auto direction = [](const QString& durumu, int inOut = 0, int hour = 12) {
        return [=](PassageFixture& f) {
            f.terminal.direction = durumu;
            f.record.inOutState = inOut;
            f.record.hour = hour;
        };
    };
    // People inside are entries minus exits: 51 entries and 2 exits leave 49, which still admits
    // one more, while 50 is full.
    auto capacity = [](int entries, int exits, bool credits = false) {
        return [=](PassageFixture& f) {
            f.settings.capacityTest = true;
            f.addEarlier(entries, ofOthers(kEntry));
            f.addEarlier(exits, ofOthers(kExit));
            if (credits)
                f.onCredits();
        };
    };
    // The extra change runs after onCredits(), so it can edit or clear the credit and load rows
    // that a holder on credits has.
    auto credits = [](const std::function<void(PassageFixture&)>& more) {
        return [=](PassageFixture& f) {
            f.onCredits();
            more(f);
        };
    };
    const Expected grant = granted();

    // Identity and the copied columns.
    addCase("fixture as is", kAll, asIs, with(grant, [](Expected& e) {
                e.mealGroup = QStringLiteral("ÖĞLE");
                e.more = [](const Query& row, const Recorder&) {
                    QCOMPARE(row.value("ILGILIKISIKOD").toString(), "7");
                    QCOMPARE(row.value("ILGILIKISIAD").toString(), "Ali Veli");
                    QCOMPARE(row.value("PARMAKIZINO").toString(), "123");
                    QCOMPARE(row.value("TEL").toString(), "05321234567");
                    QCOMPARE(row.value("SIRKETI").toString(), "Şirket A");
                    QCOMPARE(row.value("DEPARTMAN").toString(), "Üretim");
                    QCOMPARE(row.value("BOLUMADI").toString(), "Montaj");
                    QCOMPARE(row.value("GRUBU").toString(), "Vardiya 1");
                    QCOMPARE(row.value("TUR2").toString(), "Memur");
                    QCOMPARE(row.value("TUR1").toString(), "Yemekhane");
                    QCOMPARE(row.value("YAKA").toString(), "G1");
                    QCOMPARE(row.value("ISLEMAD").toString(), "Yemekhane Giriş");
                    QCOMPARE(row.value("ISLEMTIPI").toString(), "Giriş");
                    QCOMPARE(row.value("EVRAKTURU").toString(), "Geldi");
                    QCOMPARE(row.value("TARIH").toDate(), QDate(2024, 6, 5));
                    QCOMPARE(row.value("GIDISTARIHI").toDate(), QDate(2024, 6, 5));
                    QCOMPARE(row.value("GELISSAAT").toTime(), QTime(12, 0));
                    // An entry fills GIDISTARIHI and GELISSAAT and leaves the leaving columns
                    // NULL; the exit rows further down check the opposite.
                    QVERIFY(row.value("DONUSTARIHI").isNull());
                    QVERIFY(row.value("CIKISSAAT").isNull());
                };
            }));
    addCase("terminal 4 copies the person type", {"CR4"}, asIs, with(grant, [](Expected& e) {
                e.more = [](const Query& row, const Recorder&) {
                    QCOMPARE(row.value("TUR2").toString(), "Memur");
                };
            }));
    addCase(
        "key above a phone-call row's", {"ZF2"}, [](PassageFixture& f) { f.phoneCallKey = 40; },
        with(grant, [](Expected& e) {
            e.more = [](const Query& row, const Recorder&) { QVERIFY(row.value("SIRAKOD").toInt() > 40); };
        }));

    // Time and date windows of the entitlement.
    addCase("time at the window's start", kAll, at(11, 30), grant);
    // Both ends of the window belong to it: 11:30:00 and 13:30:00 are granted, 13:30:01 is not.
    // The case is added twice because only the fingerprint engine leaves kFalse in DURUM.
    addCase("one second after the window", {"ZF2"}, at(13, 30, 1),
            refused(kNoMealRight, kUndefinedMeal, kFalse));
    addCase("one second after the window", kCardAndSmackBio, at(13, 30, 1),
            refused(kNoMealRight, kUndefinedMeal));
    addCase("card record at the window's end", {"CR1"}, at(13, 30), grant);
    addCase("last day of the range", kAll, onDay(30, 6), grant);
    // The range runs through 30 June inclusive, so 1 July is the first day without a right.
    addCase("day after the range", {"SB2", "CR6"}, onDay(1, 7), refused(kNoMealRight, kUndefinedMeal));
    addCase(
        "entitlement without meal name", kCardAndSmackBio,
        [](PassageFixture& f) { f.dateRange[0].meal.clear(); }, refused(kNoMealRight, kUndefinedMeal));
    // A right naming a meal that the meal table lacks is still granted under that name, but with
    // price 0 and no meal group.
    addCase(
        "meal missing from the meal table", kAll, [](PassageFixture& f) { f.mealDefined = false; },
        with(granted(kLunch, 0.0), [](Expected& e) { e.mealGroup = QString(); }));

    // The day's quantity and the price tiers.
    addCase("second of two", kAll, quantity(2, 1), granted(kLunch, 8.0));
    addCase("third of two", {"ZF2"}, quantity(2, 2), refused(kNoMealRight, kLunch, kFalse));
    addCase("third of two", kCardAndSmackBio, quantity(2, 2), refused(kNoMealRight));
    addCase("quantity 0", kCardAndSmackBio, quantity(0, 0), refused(kNoMealRight));
    // Three grants before this one make it the fourth meal, which costs TUTAR3, here 4, at these
    // terminals.
    addCase("fourth meal takes TUTAR3", {"ZF2", "SB2", "CR6", "CR7"}, quantity(9, 3), granted(kLunch, 4.0));
    // Card terminals 1 and 9 stop at the second tier: the fourth meal costs 6 there, and the next
    // case shows that the eighteenth does too.
    addCase("fourth meal on card terminal 1 takes TUTAR2", {"CR1", "CR9"}, quantity(9, 3),
            granted(kLunch, 6.0));
    addCase("eighteenth meal on card terminal 1 takes TUTAR2", {"CR1"}, quantity(20, 17),
            granted(kLunch, 6.0));
    // The stop at TUTAR2 applies to date-range rights only. The same fourth meal at terminal 1
    // costs 4 when it comes from the weekly plan.
    addCase(
        "weekly fourth meal on card terminal 1 takes TUTAR3", {"CR1"},
        [](PassageFixture& f) {
            f.holder.weekly = kTrue;
            // The window is spelled out only to reach the last field, the quantity of 9, without
            // which a fourth meal could not be expected to pass.
            f.weekly = {WeeklyRight{"Çarşamba", kLunch, QTime(11, 30), QTime(13, 30), 9}};
            f.addEarlier(3, grantedToday());
        },
        granted(kLunch, 4.0));
    addCase(
        "an uncounted grant does not count", {"ZF2"},
        [](PassageFixture& f) { f.earlier << grantedToday(kFalse); }, grant);
    addCase(
        "refusals, exits and other days do not count", kAll,
        [](PassageFixture& f) {
            // Each of the three passages differs from a counted grant in one field, the decision
            // twice and the date once, so a failure points to a condition of the count that was
            // lost.
            EarlierPassage refusedToday = grantedToday();
            refusedToday.decision = kEntryRefused;
            EarlierPassage exitToday = grantedToday();
            exitToday.decision = kExitGranted;
            EarlierPassage yesterday = grantedToday();
            yesterday.date = QDate(2024, 6, 4);
            f.earlier << refusedToday << exitToday << yesterday;
        },
        grant);
    addCase(
        "a manual grant without DURUM does not count", kAll,
        [](PassageFixture& f) { f.earlier << grantedToday(QString()); }, grant);

    // Weekly plans.
    addCase("weekly plan of the day", kCardAndSmackBio, weeklyOn("Çarşamba"),
            with(grant, [](Expected& e) { e.mealGroup = QStringLiteral("ÖĞLE"); }));
    // The fingerprint engine ignores weekly plans, and weeklyOn() has emptied the date range, so
    // no right is left and the meal is undefined.
    addCase("weekly plan not read", {"ZF2"}, weeklyOn("Çarşamba"),
            refused(kNoMealRight, kUndefinedMeal, kFalse));
    // 5 June 2024 is a Wednesday, "Çarşamba", so a plan for Thursday, "Perşembe", gives no right
    // on that day.
    addCase("weekly plan of another day", kCardAndSmackBio, weeklyOn("Perşembe"),
            refused(kNoMealRight, kUndefinedMeal));
    addCase(
        "weekly switch in lower case", kCardAndSmackBio,
        [](PassageFixture& f) {
            f.holder.weekly = QStringLiteral("true");
            f.weekly = {WeeklyRight{"Çarşamba"}};
        },
        grant);

    // Direction.
    auto exitChecks = [](Expected e) {
        e.more = [](const Query& row, const Recorder&) {
            QCOMPARE(row.value("ISLEMTIPI").toString(), "Çıkış");
            QCOMPARE(row.value("EVRAKTURU").toString(), "Çıktı");
            QCOMPARE(row.value("DONUSTARIHI").toDate(), QDate(2024, 6, 5));
            QCOMPARE(row.value("CIKISSAAT").toTime(), QTime(14, 0));
            QVERIFY(row.value("GELISSAAT").isNull());
            QVERIFY(row.value("KONU").isNull());
        };
        // Exits send no signal in these rows, not even on the fingerprint engine, which pulses on
        // a grant without the gate switch.
        e.gate = QStringList();
        return e;
    };
    // Exit columns vary by terminal and engine. Fingerprint terminal 1 leaves OGUNADI empty where
    // terminal 2 writes kDefaultMeal, and both count the exit; the card and SMACKBIO rows leave
    // BANKAAD and DURUM empty.
    addCase("exit terminal, fingerprint terminal 1", {"ZF1"}, direction(kExit, 0, 14),
            exitChecks(exited(QString(), kLunch, kTrue)));
    addCase("exit terminal, fingerprint terminal 2", {"ZF2"}, direction(kExit, 0, 14),
            exitChecks(exited(kDefaultMeal, kLunch, kTrue)));
    addCase("exit terminal, card engine", {"CR1"}, direction(kExit, 0, 14),
            exitChecks(exited(kDefaultMeal, QString(), QString())));
    addCase("exit terminal, SMACKBIO", {"SB2"}, direction(kExit, 0, 14),
            exitChecks(exited(kDefaultMeal, QString(), QString())));
    // Without a configured direction the record's own state decides. The exit is granted, but
    // DURUM stays kFalse, unlike at a terminal configured as an exit.
    addCase("empty direction, out state", {"ZF2"}, direction(QString(), 1),
            exited(kDefaultMeal, kLunch, kFalse));
    addCase("empty direction, out state", {"CR1"}, direction(QString(), 1),
            exited(kDefaultMeal, kLunch, QString()));
    // The entry is granted at the full price, yet nothing opens and DURUM remains kFalse, so this
    // grant will not use up the day's quantity.
    addCase("empty direction, in state: no pulse, not counted", {"ZF2"}, direction(QString(), 0),
            with(grant, [](Expected& e) {
                e.counted = kFalse;
                e.gate = QStringList();
            }));
    // A configured entry direction outranks the record: state 1 still counts as entering.
    addCase("entry terminal, out state", {"ZF2", "CR1"}, direction(kEntry, 1), grant);
    addCase("'Giriş / Çıkış' takes the record's in state", {"ZF2"}, direction("Giriş / Çıkış", 0),
            with(grant, [](Expected& e) { e.counted = kFalse; }));
    addCase("'Giriş / Çıkış' takes the record's out state", {"ZF2"}, direction("Giriş / Çıkış", 1),
            exited(kDefaultMeal, kLunch, kFalse));
    addCase("'Giriş / Çıkış' takes the record's out state", {"CR1"}, direction("Giriş / Çıkış", 1),
            exited(kDefaultMeal, kLunch, QString()));
    // SMACKBIO does not look at the record's state; with state 1 and a mixed or empty direction it
    // still treats the passage as an entry.
    addCase("SMACKBIO enters unless an exit terminal", {"SB2"}, direction("Giriş / Çıkış", 1), grant);
    addCase("SMACKBIO with empty direction enters", {"SB2"}, direction(QString(), 1), grant);

    // Capacity of the device group.
    addCase("49 inside", {"ZF2"}, capacity(49, 0), with(grant, [](Expected& e) { e.gate = kPulse; }));
    // A full group is refused with the same reason text as a person without a right, so only the
    // setup tells the two apart.
    addCase("50 inside: full, charged nothing", {"ZF2"}, capacity(50, 0),
            with(refused(kNoMealRight, kLunch, kFalse), [](Expected& e) { e.gate = QStringList(); }));
    addCase("51 in, 2 out", {"ZF2"}, capacity(51, 2), grant);
    // With the capacity test on, an unknown group counts as having no room, so the entry is
    // refused.
    addCase(
        "no such device group", {"ZF2"},
        [](PassageFixture& f) {
            f.settings.capacityTest = true;
            f.terminal.group = QStringLiteral("G9");
        },
        refused(kNoMealRight, kLunch, kFalse));
    addCase("no capacity test", kCardAndSmackBio, capacity(50, 0), grant);
    // The credit path does not apply the capacity limit: 50 people inside would stop a holder with
    // a plain meal right.
    addCase("credits pass a full group", {"ZF2"}, capacity(50, 0, true),
            with(granted(kLunch, 10.0, kCreditLeft), [](Expected& e) { e.gate = kPulse; }));

    // Leaving date, against today.
    auto leftOn = [](const QDate& end) { return [=](PassageFixture& f) { f.holder.endDate = end; }; };
    // The leaving date itself still admits; the refusal begins the day after. The comparison uses
    // the current day, so the later row with a record of 3 June and a leaving date of 4 June is
    // refused as well.
    addCase("left yesterday", {"ZF2"}, leftOn(QDate(2024, 6, 4)),
            with(refused(kPersonLeft, kLunch, kFalse), [](Expected& e) { e.gate = QStringList(); }));
    addCase("left yesterday", kCardAndSmackBio, leftOn(QDate(2024, 6, 4)), refused(kPersonLeft));
    addCase("leaves today", kAll, leftOn(QDate(2024, 6, 5)), grant);
    // The leaving date is tested only when a start date exists, so an end date in the past has no
    // effect here.
    addCase(
        "no start date, no leaving test", kAll,
        [](PassageFixture& f) {
            f.holder.startDate = QDate();
            f.holder.endDate = QDate(2024, 6, 4);
        },
        grant);
    addCase(
        "record before the leaving date, fetched after it", {"SB2"},
        [](PassageFixture& f) {
            f.holder.endDate = QDate(2024, 6, 4);
            f.record.day = 3;
        },
        refused(kPersonLeft));

    // Credits.
    const Expected creditGrant = granted(kLunch, 10.0, kCreditLeft);
    auto usedCredits = [](int n) {
        // Dated in May at price 0, so each passage uses one credit but neither the June balance
        // nor today's quantity.
        return [=](PassageFixture& f) { f.addEarlier(n, spentOn(QDate(2024, 5, 2), 0)); };
    };
    addCase("nine of ten credits used", kAll, credits(usedCredits(9)), creditGrant);
    addCase("all ten credits used: charged nothing", {"SB2", "CR6"}, credits(usedCredits(10)),
            refused(kNoCreditLeft));
    addCase("on credits without credit rows", {"SB2"}, credits([](PassageFixture& f) { f.credits.clear(); }),
            refused(kNoCreditLeft));
    // A credit row is valid through its last day, measured against the record's date; ending on 4
    // June is one day too early.
    addCase("credits valid to the record's date", kAll,
            credits([](PassageFixture& f) { f.credits[0].validUntil = QDate(2024, 6, 5); }), creditGrant);
    addCase("credits expired the day before", {"CR1"},
            credits([](PassageFixture& f) { f.credits[0].validUntil = QDate(2024, 6, 4); }),
            refused(kNoCreditLeft));
    // The rows add up to 10 credits, of which 7 are used, leaving 3. Counting only the 5 that are
    // still valid would leave none and turn this into a refusal.
    addCase("an expired grant still counts", {"SB2"}, credits([](PassageFixture& f) {
                f.credits = {{5, QDate(2024, 1, 1)}, {5, QDate(2024, 6, 30)}};
                f.addEarlier(7, spentOn(QDate(2024, 5, 2), 0));
            }),
            creditGrant);
    // At 15:00 no meal window applies. Credits admit the holder anyway, with the undefined meal at
    // price 0.
    addCase("credits without entitlement", kAll, credits(at(15, 0)),
            granted(kUndefinedMeal, 0.0, kCreditLeft));
    // The day's lunch is already used up, so the credit grant names the meal but charges nothing
    // for it.
    addCase("credits after the day's quantity", kAll,
            credits([](PassageFixture& f) { f.earlier << grantedToday(); }),
            granted(kLunch, 0.0, kCreditLeft));
    addCase("credits after the leaving date", kAll,
            credits([](PassageFixture& f) { f.holder.endDate = QDate(2024, 6, 4); }), creditGrant);

    // Balance of the load period that contains today.
    addCase("balance exactly the price", kAll,
            credits([](PassageFixture& f) { f.earlier << spentOn(QDate(2024, 6, 2), 90); }), creditGrant);
    // The period holds 100. After spending 91 only 9 are left for a price of 10; after spending 90
    // the remaining 10 are just enough.
    addCase("balance one short", {"ZF2"},
            credits([](PassageFixture& f) { f.earlier << spentOn(QDate(2024, 6, 2), 91); }),
            with(refused(kBalanceShort, kLunch, kFalse), [](Expected& e) { e.gate = QStringList(); }));
    addCase("balance one short", kCardAndSmackBio,
            credits([](PassageFixture& f) { f.earlier << spentOn(QDate(2024, 6, 2), 91); }),
            refused(kBalanceShort));
    // May had 500 loaded and 480 spent, June has 100. Charging the May spending to June would
    // leave the balance far below the price, so the grant shows that the periods are kept apart.
    addCase("spending of earlier periods does not count", kAll, credits([](PassageFixture& f) {
                f.loads << MoneyLoad{QDate(2024, 5, 1), QDate(2024, 5, 31), 500};
                f.earlier << spentOn(QDate(2024, 5, 20), 480);
            }),
            creditGrant);
    // No load period contains today, so there is no balance, but at 15:00 the price is 0 as well
    // and nothing is short.
    addCase("no period today, nothing priced", kAll, credits([](PassageFixture& f) {
                f.loads = {{QDate(2024, 5, 1), QDate(2024, 5, 31), 100}};
                f.earlier << spentOn(QDate(2024, 5, 20), 5);
                f.record.hour = 15;
            }),
            granted(kUndefinedMeal, 0.0, kCreditLeft));
    addRefusal("no money at all, priced meal", kAll, credits([](PassageFixture& f) { f.loads.clear(); }),
               kBalanceShort);
    // Ten passages at 9.5 spend 95 of 100 and all ten credits. Both tests would refuse, and the
    // balance reason is the one stored.
    addRefusal("credits used up and balance short", kAll,
               credits([](PassageFixture& f) { f.addEarlier(10, spentOn(QDate(2024, 6, 2), 9.5)); }),
               kBalanceShort);
    addCase("no balance test without credits", kAll, asIs, grant);
    // Both periods contain 5 June. The first has 50 loaded and 45 spent, leaving 5 for a price of
    // 10; using the second, with 70 and nothing spent, would have granted the entry.
    addCase("first of two periods containing today", {"SB2"}, credits([](PassageFixture& f) {
                f.loads = {{QDate(2024, 6, 1), QDate(2024, 6, 30), 50},
                           {QDate(2024, 6, 5), QDate(2024, 6, 5), 70}};
                f.earlier << spentOn(QDate(2024, 6, 2), 45);
            }),
            refused(kBalanceShort));

    // Gate signals.
    auto softwareGate = [](const std::function<void(PassageFixture&)>& more) {
        return [=](PassageFixture& f) {
            f.settings.softwareGate = true;
            more(f);
        };
    };
    addCase("fingerprint pulse whatever TETIK", {"ZF2"}, asIs,
            with(grant, [](Expected& e) { e.gate = kPulse; }));
    // A plain grant at a terminal without direction sends no pulse, but a credit grant does.
    addCase("fingerprint credit pulse at an empty-direction terminal", {"ZF2"},
            credits([](PassageFixture& f) { f.terminal.direction.clear(); }),
            with(creditGrant, [](Expected& e) { e.gate = kPulse; }));
    // The gate is first set to 0, then the reader signalled, and only then is the gate set to 1. A
    // refusal starts the same way but sends R2 and stops before the opening signal.
    addCase("card grant", {"CR2"}, softwareGate([](PassageFixture&) {}), with(grant, [](Expected& e) {
                e.gate = QStringList{"G2:0", "R0", "G2:1"};
            }));
    addCase("card refusal", {"CR2"}, softwareGate(quantity(0, 0)),
            with(refused(kNoMealRight), [](Expected& e) {
                e.gate = QStringList{"G2:0", "R2"};
            }));
    addCase("card exit", {"CR6"}, softwareGate(direction(kExit, 0, 14)),
            with(exited(kDefaultMeal, QString(), QString()), [](Expected& e) {
                e.gate = QStringList{"G6:0", "R0", "G6:1"};
            }));
    addCase("card without TETIK", {"CR2"}, asIs, with(grant, [](Expected& e) { e.gate = QStringList(); }));
    // SMACKBIO works through door modes, 3 and then 2, alike for entries and exits. A refusal
    // sends nothing, not even a reset.
    addCase("SMACKBIO grant", {"SB2"}, softwareGate([](PassageFixture&) {}), with(grant, [](Expected& e) {
                e.gate = QStringList{"D2:3", "D2:2"};
            }));
    addCase("SMACKBIO exit", {"SB2"}, softwareGate(direction(kExit, 0, 14)),
            with(exited(kDefaultMeal, QString(), QString()), [](Expected& e) {
                e.gate = QStringList{"D2:3", "D2:2"};
            }));
    addCase("SMACKBIO refusal", {"SB2"}, softwareGate(quantity(0, 0)),
            with(refused(kNoMealRight), [](Expected& e) { e.gate = QStringList(); }));

    // Tickets and the balance fields, in each engine's order.
    auto tickets = [](PassageFixture& f) { f.settings.printTickets = true; };
    // The inner lambda copies the tail because it is called by with() on a copy of grant; the
    // outer one may refer to grant, since it is used only within this function.
    auto tailIs = [&](const QStringList& tail) { return with(grant, [=](Expected& e) { e.tail = tail; }); };
    // Three orders exist. The fingerprint engine only prints the ticket; SMACKBIO and card
    // terminals 6 to 8 print, refresh the panel and run the command; card terminals 1 and 9 run
    // the command first.
    addCase("tickets", {"ZF2"}, tickets, tailIs({"ticket"}));
    addCase("tickets", {"SB2", "CR6", "CR7", "CR8"}, tickets, tailIs({"ticket", "panel", "command"}));
    addCase("tickets", {"CR1", "CR9"}, tickets, tailIs({"command", "ticket", "panel"}));
    // The switch controls only the printed ticket; the panel and the command still follow.
    addCase("no ticket switch", {"SB2"}, asIs, tailIs({"panel", "command"}));
    addCase(
        "no own ticket on a refusal", {"ZF2"},
        [=](PassageFixture& f) {
            tickets(f);
            quantity(0, 0)(f);
        },
        with(refused(kNoMealRight, kLunch, kFalse), [](Expected& e) { e.tail = QStringList(); }));
    addCase("ticket amounts of the period", {"SB2"}, credits([=](PassageFixture& f) {
                tickets(f);
                f.earlier << spentOn(QDate(2024, 6, 2), 30);
            }),
            with(creditGrant, [](Expected& e) {
                e.more = [](const Query&, const Recorder& r) {
                    // Checked first because a failed comparison returns from the lambda, which
                    // keeps the lines below from indexing an empty list. The amounts are 100
                    // loaded, 30 spent and 10 for this meal, leaving 60.
                    QCOMPARE(r.tickets.size(), 1);
                    QCOMPARE(r.tickets[0].loaded, 100.0);
                    QCOMPARE(r.tickets[0].balanceAfter, 60.0);
                    QCOMPARE(r.tickets[0].row.price, std::optional<double>(10.0));
                };
            }));
}

// Runs one table row from end to end. The setup has to be applied after the terminal number is
// set, so that it can override the terminal, and before the Scene is built, because its
// constructor receives the fixture and its settings.
void TestPassageDecision::decide()
{
    QFETCH(QString, site);
    QFETCH(Setup, setup);
    QFETCH(Expected, expected);

    PassageFixture f;
    int terminalNumber = 0;
    const EnginePolicy policy = policyOf(site, &terminalNumber);
    f.terminal.number = terminalNumber;
    setup(f);

    Scene scene(*m_database, f, logPath());
    Recorder& recorder = scene.recorder;
    const PassageOutcome out = scene.decision.decide(policy, f.terminal, f.record, terminalNumber, recorder);
    scene.decision.finish(policy, f.terminal, out, recorder);
    QCOMPARE(out.result, expected.result);

    // Read through the Scene's own transaction, so the row is visible whether or not it has been
    // committed, and looked up by the key that decide() reported.
    Query row(scene.tr, "select * from ISLEM where SIRAKOD = :K");
    row.bindValue("K", out.row.key);
    row.execute();
    QVERIFY(row.next());
    QCOMPARE(row.value("ACIKLAMA").toString(), expected.decision);
    QCOMPARE(row.value("KONU").toString(), expected.reason);
    QCOMPARE(row.value("OGUNADI").toString(), expected.meal);
    QCOMPARE(row.value("BANKAAD").toString(), expected.mealName);
    QCOMPARE(row.value("FIYAT").isNull(), !expected.price.isValid());
    if (expected.price.isValid())
        QCOMPARE(row.value("FIYAT").toDouble(), expected.price.toDouble());
    QCOMPARE(row.value("DURUM").toString(), expected.counted);
    if (expected.mealGroup)
        QCOMPARE(row.value("YGRUBU").toString(), *expected.mealGroup);
    if (expected.gate)
        QCOMPARE(recorder.gate, *expected.gate);
    if (expected.tail)
        QCOMPARE(recorder.tail, *expected.tail);
    if (expected.more)
        expected.more(row, recorder);
}

// The log number is handed to decide() apart from the site, because the line shows the machine
// number as reported: terminal 3 with log number 1 writes a 1.
void TestPassageDecision::recordsOfNobodyAreOnlyLogged_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<int>("logNumber");
    QTest::addColumn<QString>("line");
    // The user number 999 is padded to six digits. With nobody's name to write, the sixth field is
    // a single space, which card terminal 7 omits together with its comma.
    QTest::newRow("six fields with a blank name") << "ZF2" << 2 << "2,000999,Giriş,05.06.2024,12:00:00, ";
    QTest::newRow("card engine logs the reported machine")
        << "CR3" << 1 << "1,000999,Giriş,05.06.2024,12:00:00, ";
    QTest::newRow("five fields on card terminals 6 to 8")
        << "CR7" << 7 << "7,000999,Giriş,05.06.2024,12:00:00";
}

// A user number without a card holder must leave a log line and nothing else: no row, no gate
// signal, no ticket, command or panel refresh, even when finish() is called with the outcome.
void TestPassageDecision::recordsOfNobodyAreOnlyLogged()
{
    QFETCH(QString, site);
    QFETCH(int, logNumber);
    QFETCH(QString, line);
    QFile::remove(logPath());

    PassageFixture f;
    int terminalNumber = 0;
    const EnginePolicy policy = policyOf(site, &terminalNumber);
    f.record.userNumber = "999";
    Scene scene(*m_database, f, logPath());
    Recorder& recorder = scene.recorder;
    const PassageOutcome out = scene.decision.decide(policy, f.terminal, f.record, logNumber, recorder);
    scene.decision.finish(policy, f.terminal, out, recorder);

    QCOMPARE(out.result, PassageOutcome::Result::UnknownPerson);
    QCOMPARE(scene.passageRows(), 0);
    QCOMPARE(recorder.gate, QStringList());
    QCOMPARE(recorder.tail, QStringList());
    // The log is code page 1254: "ş" is one byte.
    QFile file(logPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compares the raw bytes of the whole file, which checks the encoding, the CR LF ending and
    // that exactly one line was written.
    QCOMPARE(file.readAll(), yt::db::win1254::encode(line) + "\r\n");
}

// Sends six impossible records and then a valid one through the same PassageDecision, to show that
// a rejection leaves it usable and stores nothing.
void TestPassageDecision::badRecordsAreRejectedAndTheNextOneIsDecided()
{
    QFile::remove(logPath());
    PassageFixture f;
    // The surname carries a line break followed by text shaped like a log record. The log must
    // show two spaces in place of CR and LF, keeping it all on one line.
    f.holder.surname = QStringLiteral("Veli\r\n2,000777,Giriş,05.06.2024");
    Scene scene(*m_database, f, logPath());
    const EnginePolicy policy = EnginePolicy::forTerminal(PassageEngine::ZkCard, 2);
    PassageDecision& decision = scene.decision;
    Recorder& recorder = scene.recorder;

    // Pairs a record with a piece of text that the reported problem must contain, so the message
    // names the value at fault.
    struct Bad {
        TerminalRecord record;
        const char* problem;
    };
    // The cases are a user number with a letter, an empty one, 30 February, month 13, hour 24 and
    // minute 60; the last two are each one past the highest valid value.
    const QList<Bad> bad{
        {{"12A", 0, 2024, 6, 5, 12, 0, 0}, "12A"},        {{"", 0, 2024, 6, 5, 12, 0, 0}, "sayı değil"},
        {{"123", 0, 2024, 2, 30, 12, 0, 0}, "30.2.2024"}, {{"123", 0, 2024, 13, 1, 12, 0, 0}, "1.13.2024"},
        {{"123", 0, 2024, 6, 5, 24, 0, 0}, "24:0:0"},     {{"123", 0, 2024, 6, 5, 12, 60, 0}, "12:60:0"},
    };
    for (const Bad& b : bad) {
        const PassageOutcome out = decision.decide(policy, f.terminal, b.record, 2, recorder);
        QCOMPARE(out.result, PassageOutcome::Result::Rejected);
        QVERIFY2(out.problem.contains(QString::fromUtf8(b.problem)), qPrintable(out.problem));
    }
    const PassageOutcome good = decision.decide(policy, f.terminal, f.record, 2, recorder);
    QCOMPARE(good.result, PassageOutcome::Result::Stored);
    QCOMPARE(good.row.decision, kEntryGranted);

    QCOMPARE(scene.passageRows(), 1);
    // Rejected records leave no line; the name's line break cannot forge a second one.
    QCOMPARE(logLines(), QStringList{QString::fromLatin1("2,000123,Giri\xfe,05.06.2024,12:00:00,Ali Veli  "
                                                         "2,000777,Giri\xfe,05.06.2024")});
}

void TestPassageDecision::failedLogWriteStillStoresThePassage()
{
    // Uses its own folder because the obstacle created in it would otherwise block the log for
    // other tests.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("Yedek/yedek.txt")); // a folder where the file should be
    PassageFixture f;
    Scene scene(*m_database, f, dir.filePath("Yedek/yedek.txt"));
    const PassageOutcome out = scene.decision.decide(EnginePolicy::forTerminal(PassageEngine::SmackBio, 2),
                                                     f.terminal, f.record, 2, scene.recorder);
    QCOMPARE(out.result, PassageOutcome::Result::Stored);
    // The log failure is reported beside the result instead of being thrown, so the passage still
    // counts as Stored.
    QVERIFY(!out.logError.isEmpty());
    QCOMPARE(out.row.decision, kEntryGranted);
}

// A failed insert must throw, send no signal and leave the transaction usable. The second decide()
// on the same Scene proves this: one row in total and exactly one pulse.
void TestPassageDecision::databaseErrorLeavesNoHalfDecidedRow()
{
    PassageFixture f;
    Scene scene(*m_database, f, logPath());
    PassageDecision& decision = scene.decision;
    Recorder& recorder = scene.recorder;
    const EnginePolicy policy = EnginePolicy::forTerminal(PassageEngine::ZkFingerprint, 2);

    // A terminal name too long for ISLEM.TUR1 makes the insert fail: nothing of the row stays, no gate opens.
    PassageTerminal broken = f.terminal;
    broken.name = QString(121, QLatin1Char('x'));
    bool thrown = false;
    try {
        decision.decide(policy, broken, f.record, 2, recorder);
    } catch (const std::exception&) {
        thrown = true;
    }
    QVERIFY(thrown);
    QCOMPARE(recorder.gate, QStringList());

    const PassageOutcome out = decision.decide(policy, f.terminal, f.record, 2, recorder);
    QCOMPARE(out.row.decision, kEntryGranted);
    QCOMPARE(scene.passageRows(), 1);
    QCOMPARE(recorder.gate, kPulse);
}

// The last two columns give the expected number of ISLEM rows and the expected progress count.
// They show that a failure leaves both at 0, while a record that yields no row still advances the
// progress.
void TestPassageDecision::bookkeepingIsStoredWithTheRow_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("bookkeepingFails");
    QTest::addColumn<bool>("thrown");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("done");
    QTest::newRow("row and bookkeeping") << "known" << false << false << 1 << 1;
    QTest::newRow("bookkeeping fails: no row") << "known" << true << true << 0 << 0;
    QTest::newRow("row fails: no bookkeeping") << "broken row" << false << true << 0 << 0;
    QTest::newRow("nobody's record: bookkeeping alone") << "nobody" << false << false << 0 << 1;
    // The progress has already been written when the exception comes, so a count of 0 means that
    // it was undone even though there was no row to store.
    QTest::newRow("nobody's record, bookkeeping fails halfway") << "nobody" << true << true << 0 << 0;
    QTest::newRow("impossible date: bookkeeping alone") << "bad date" << false << false << 0 << 1;
}

// Passes decide() a callback that writes the engine's progress, and checks that the passage row
// and the progress are kept or undone together.
void TestPassageDecision::bookkeepingIsStoredWithTheRow()
{
    QFETCH(QString, record);
    QFETCH(bool, bookkeepingFails);
    QFETCH(bool, thrown);
    QFETCH(int, rows);
    QFETCH(int, done);

    PassageFixture f;
    Scene scene(*m_database, f, logPath());
    PassageTerminal terminal = f.terminal;
    TerminalRecord r = f.record;
    if (record == "nobody")
        r.userNumber = "999";
    if (record == "bad date")
        r.month = 13;
    if (record == "broken row")
        terminal.name = QString(121, QLatin1Char('x')); // too long for ISLEM.TUR1
    // Works on the same transaction as the decision; otherwise undoing a failed decision could not
    // take the progress back with it.
    EngineBookkeeping bookkeeping(scene.tr);
    // The engine's progress in two statements; the second may fail after the first has run.
    const auto progress = [&] {
        bookkeeping.setDone(terminal.number, 1, QStringLiteral("mark"));
        if (bookkeepingFails)
            throw std::runtime_error("disk full");
    };
    bool threw = false;
    try {
        scene.decision.decide(EnginePolicy::forTerminal(PassageEngine::ZkFingerprint, terminal.number),
                              terminal, r, terminal.number, scene.recorder, progress);
    } catch (const std::exception&) {
        // Only noted here, so that the row and progress counts can be checked after a failure too.
        threw = true;
    }
    QCOMPARE(threw, thrown);
    QCOMPARE(scene.passageRows(), rows);
    QCOMPARE(bookkeeping.done(terminal.number).count, done);
}

void TestPassageDecision::creditHolderReadsOnlyOwnPassagesOfThePeriod()
{
    // The money spent in the load period comes from the person's own passages of it, however many
    // passages everybody else stored in that period, also with statistics taken while ISLEM was empty.
    PassageFixture f;
    f.onCredits();
    // Two own passages at 10 make the 20 that are spent from the load of 100.
    f.addEarlier(2, spentOn(QDate(2024, 6, 3), 10));
    EarlierPassage others = spentOn(QDate(2024, 6, 4), 5);
    others.person = QStringLiteral("99");
    // 400 passages of person 99 in the same period; they must change neither the balance nor the
    // amount of reading.
    f.addEarlier(400, others);
    Scene scene(*m_database, f, logPath());
    // Taken after the Scene is built, so reads made while building it are not counted against the
    // decision.
    const qint64 before = yt::testsupport::recordsRead(*scene.db, QStringLiteral("ISLEM"));
    const PassageOutcome out = scene.decision.decide(EnginePolicy::forTerminal(PassageEngine::SmackBio, 2),
                                                     f.terminal, f.record, 2, scene.recorder);
    QCOMPARE(out.row.decision, kEntryGranted);
    QCOMPARE(out.period->balance(), 80.0); // 100 loaded, 20 spent before this passage
    // The limit of 50 leaves room for the holder's few rows and some lookups, but is far below the
    // 400 rows a scan of the period would read.
    QVERIFY2(yt::testsupport::recordsRead(*scene.db, QStringLiteral("ISLEM")) - before < 50,
             "the decision read other card holders' passages");
}

// Runs the tests without a GUI application. The moc include after it is required because a class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPassageDecision)
#include "tst_passagedecision.moc"
