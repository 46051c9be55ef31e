#pragma once

#include "passage/passagerules.h"
#include "passage/passagetypes.h"
#include "platform/db/transaction.h"
#include "platform/sys/clock.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QTime>
#include <QVariant>

#include <memory>

// The few rows one passage decision reads: a terminal, a meal, a card holder with a date-range
// entitlement, and what a case adds (earlier passages, credits, money, weekly plans).
struct DateRangeRight {
    QString meal = QStringLiteral("Öğle");
    QDate from{2024, 6, 1}, to{2024, 6, 30};
    QTime start{11, 30}, end{13, 30}, exitBound{14, 30};
    QVariant quantity = 1;
};

struct WeeklyRight {
    QString day;
    QString meal = QStringLiteral("Öğle");
    QTime start{11, 30}, end{13, 30};
    int quantity = 1;
};

struct EarlierPassage {
    QDate date;
    QString meal = QStringLiteral("Öğle"); // OGUNADI and BANKAAD
    QString decision;
    QString counted = QStringLiteral("True");
    QString direction = QStringLiteral("Giriş");
    double price = 0;
    QString person = QStringLiteral("7");
    QString terminalGroup = QStringLiteral("G1");
    QTime time;                                 // GELISSAAT of an entry, CIKISSAAT of an exit
    QString cardNumber = QStringLiteral("123"); // PARMAKIZINO
};

struct MoneyLoad {
    QDate from, to;
    double amount = 0;
};

struct CreditGrant {
    int credits = 0;
    QDate validUntil;
};

struct PassageFixture {
    yt::passage::PassageTerminal terminal{2, QStringLiteral("Yemekhane"), QStringLiteral("G1"),
                                          QStringLiteral("Giriş")};
    int groupCapacity = 50;  // device group "G1"
    bool mealDefined = true; // OGUNTANIM "Öğle", group "ÖĞLE", prices 10, 8, 6, 4
    yt::passage::CardHolder holder = defaultHolder();
    QList<DateRangeRight> dateRange{DateRangeRight{}};
    QList<WeeklyRight> weekly;
    QList<EarlierPassage> earlier;
    QList<CreditGrant> credits;
    QList<MoneyLoad> loads;
    yt::passage::TerminalRecord record{QStringLiteral("123"), 0, 2024, 6, 5, 12, 0, 0};
    QDate today{2024, 6, 5};
    yt::passage::PassageSettings settings;
    int phoneCallKey = 0; // a phone-call row of ISLEM with this key, when not 0

    // KONTOR "True", 10 credits valid to 30.06.2024, 100 loaded for June.
    void onCredits();
    // `count` earlier rows like `row`, on consecutive keys.
    void addEarlier(int count, const EarlierPassage& row);

    // Inserts the rows on `tr`.
    void store(yt::db::Transaction& tr) const;

    static yt::passage::CardHolder defaultHolder();
};

// An embedded database file with the program's schema, in a temporary folder of the test's own.
class FixtureDatabase
{
public:
    FixtureDatabase();
    std::unique_ptr<yt::db::Database> open() const;

private:
    QTemporaryDir m_dir;
};

// The fixture's rows on an attachment of their own, with the fixture's today (12:30) as the clock. The
// transaction is rolled back at the end, so a case leaves the shared database as it found it, also when a
// comparison fails; what was committed stays (clearTables removes it).
struct FixtureScope {
    FixtureScope(const FixtureDatabase& database, const PassageFixture& f);
    ~FixtureScope();

    int passageRows();
    // Empties the tables a fixture writes, for tests whose code commits.
    static void clearTables(const FixtureDatabase& database);

    std::unique_ptr<yt::db::Database> db;
    yt::db::Transaction tr;
    yt::sys::FixedClock clock;
    yt::sys::ScopedClock useClock;
};
