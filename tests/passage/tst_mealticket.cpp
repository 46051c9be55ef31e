/*
 * Prints meal tickets into a recording sink and reads the text of their boxes back. A ticket comes
 * about in two ways: printEngineTicket() takes its amounts from the caller, while
 * runTicketCommand() asks a ScreenSource for the current passage, works the amounts out from the
 * database and leaves the totals in BalanceFields. The sink has to be installed with
 * ScopedPrintSink before either call and stay until the result is read. The last test prints
 * without a sink and expects the report layer's error.
 */
#include "passagefixture.h"

#include "passage/balancefields.h"
#include "passage/mealticket.h"
#include "passage/passagetexts.h"
#include "platform/report/printservice.h"
#include "platform/report/printsink.h"
#include "platform/report/reporterror.h"

#include <QTest>

#include <functional>

using namespace yt::passage;
using yt::report::RecordingPrintSink;

namespace
{

const QString kTitle = QStringLiteral("KOOP YEMEKHANE");
// This order fixes the order in the expected texts: the loaded amount, the price twice, the
// balance afterwards twice.
const QStringList kBoxes{"memo3", "memo6", "memo9", "memo7", "memo1"};

// The ticket's value boxes and name as printed: "memo3 memo6 memo9 memo7 memo1 | name".
QString printed(const yt::report::PreparedReport& ticket)
{
    QStringList values;
    for (const QString& box : kBoxes)
        values << RecordingPrintSink::memoText(ticket, box);
    return values.join(QLatin1Char(' ')) + " | " + RecordingPrintSink::memoText(ticket, "memo5");
}

EarlierPassage pricedEntry(const QDate& date, double price)
{
    EarlierPassage e;
    e.date = date;
    e.decision = kEntryGranted;
    e.price = price;
    return e;
}

// The defaults describe a ticket that prints: card holder 7, a granted entry at 10 and the switch
// on. A case changes one of these or the stored money.
struct TicketCase {
    std::function<void(PassageFixture&)> setup = [](PassageFixture&) {};
    CurrentPassage current{QStringLiteral("7"), kEntryGranted, 10.0};
    // Compared exactly: the case with "true" in lower case prints nothing.
    QString faiztipi = QStringLiteral("True");
};

} // namespace

Q_DECLARE_METATYPE(TicketCase)

// The meal ticket read back from the print sink: the engine's ticket and the passage screen's command.
class TestMealTicket : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureDatabase> m_database;

private slots:
    void initTestCase() { m_database = std::make_unique<FixtureDatabase>(); }
    // The ticket command commits what the case stored.
    void init() { FixtureScope::clearTables(*m_database); }

    void engineTicket();
    void ticketCommand_data();
    void ticketCommand();
    void noPrinter();
};

// Checks that an engine's ticket prints the amounts it is given, next to the title from the
// settings and the card holder's name from the database.
void TestMealTicket::engineTicket()
{
    PassageFixture f;
    FixtureScope scope(*m_database, f);
    // An empty source is enough, since the engine hands over everything the passage screen would
    // supply.
    BalanceFields fields(scope.tr, {});
    MealTicketPrinter printer(
        scope.tr,
        {{}, [](const QString& column) { return column == QLatin1String("UNVANI") ? kTitle : QString(); }},
        fields);
    RecordingPrintSink sink;
    yt::report::ScopedPrintSink useSink(sink);
    EngineTicket ticket;
    ticket.row.personKey = QStringLiteral("7");
    ticket.row.price = 12.5;
    // Loaded amount, price and balance are chosen so that they do not add up (1250 - 12.5 is not
    // 237.5). A ticket that calculated the balance itself would fail.
    ticket.loaded = 1250;
    ticket.balanceAfter = 237.5;
    // Goes through the interface that the passage decision uses.
    static_cast<TicketPrinter&>(printer).printEngineTicket(ticket);

    QCOMPARE(sink.prints().size(), size_t(1));
    const yt::report::PreparedReport& paper = sink.prints().front();
    // Amounts carry a dot between thousands and a comma before two decimals.
    QCOMPARE(printed(paper), QStringLiteral("1.250,00 12,50 12,50 237,50 237,50 | Ali Veli"));
    QCOMPARE(RecordingPrintSink::memoText(paper, "memo2"), kTitle);
    const QStringList texts = RecordingPrintSink::texts(paper.pages.front());
    for (const char* label : {"AFİYET OLSUN", "Yüklenen", "Harcanan", "Düşen Bakiye"})
        QVERIFY2(texts.contains(QString::fromUtf8(label)), label);
}

void TestMealTicket::ticketCommand_data()
{
    QTest::addColumn<TicketCase>("ticket");
    QTest::addColumn<QString>("printed"); // empty: no ticket
    QTest::addColumn<QString>("money");   // the balance fields tyuk/thar/tkalan afterwards

    const QDate today(2024, 6, 5);
    // The June period holds 100, of which 10 today and 8 on 2 June are spent: 18 used, 82 left.
    // The 50 of 20 May lie outside the period and must not count.
    auto june = [today](PassageFixture& f) {
        f.loads = {{QDate(2024, 6, 1), QDate(2024, 6, 30), 100}};
        f.earlier << pricedEntry(today, 10) << pricedEntry(QDate(2024, 6, 2), 8)
                  << pricedEntry(QDate(2024, 5, 20), 50);
    };
    QTest::newRow("granted entry with money loaded for today")
        << TicketCase{june} << "100,00 10,00 10,00 82,00 82,00 | Ali Veli"
        << "100/18/82";
    // Money was loaded, but its period ended on 31 May, so today has nothing to print from.
    QTest::newRow("no period contains today: no ticket") << TicketCase{[](PassageFixture& f) {
        f.loads = {{QDate(2024, 5, 1), QDate(2024, 5, 31), 100}};
        f.earlier << pricedEntry(QDate(2024, 5, 20), 10);
    }} << ""
                                                         << "//";
    // For a refusal the command stops before it touches the balance fields, which is what
    // "previous" stands for.
    QTest::newRow("refused entry") << TicketCase{june, {QStringLiteral("7"), kEntryRefused, 0.0}} << ""
                                   << "previous";
    QTest::newRow("row without a card holder") << TicketCase{june, {QString(), kEntryGranted, 10.0}} << ""
                                               << "previous";
    QTest::newRow("tickets switched off")
        << TicketCase{june, {QStringLiteral("7"), kEntryGranted, 10.0}, "true"} << ""
        << "previous";
}

void TestMealTicket::ticketCommand()
{
    QFETCH(TicketCase, ticket);
    QFETCH(QString, printed);
    QFETCH(QString, money);

    PassageFixture f;
    ticket.setup(f);
    FixtureScope scope(*m_database, f);
    // Both functions refer to `ticket`, so they give the case's values at the moment the command
    // asks.
    const ScreenSource source{[&ticket] { return ticket.current; },
                              [&ticket](const QString& column) {
                                  return column == QLatin1String("FAIZTIPI") ? ticket.faiztipi : QString();
                              }};
    BalanceFields fields(scope.tr, source);
    // Figures of an earlier card holder, which the command must not mix into this one's.
    fields.takeTicketMoney({500, 400});
    MealTicketPrinter printer(scope.tr, source, fields);
    RecordingPrintSink sink;
    yt::report::ScopedPrintSink useSink(sink);
    static_cast<TicketPrinter&>(printer).runTicketCommand();

    QCOMPARE(sink.prints().size(), size_t(printed.isEmpty() ? 0 : 1));
    // The leading :: is needed because the fetched column `printed` hides the function of the same
    // name.
    if (!printed.isEmpty())
        QCOMPARE(::printed(sink.prints().front()), printed);
    const BalanceFigures& b = fields.figures();
    // These fields hold plain numbers, unlike the ticket with its two decimals.
    const QString after = b.tyuk + "/" + b.thar + "/" + b.tkalan;
    // "previous" is a marker for the untouched figures set above, not a text the fields would
    // show.
    if (money == QLatin1String("previous"))
        QCOMPARE(after, QStringLiteral("500/400/100"));
    else if (money == QLatin1String("//"))
        QCOMPARE(after, QStringLiteral("500/0/100"));
    else
        QCOMPARE(after, money);
}

void TestMealTicket::noPrinter()
{
    // No sink, no PDF folder set, no printer on this machine: the report layer's message.
    yt::report::PrintService::setSink(nullptr);
    MealTicket ticket;
    ticket.loaded = 10;
    // Failure to print has to arrive as an exception. QFAIL reports and returns from the test, so
    // reaching it cannot be mistaken for the expected error.
    try {
        printMealTicket(ticket);
        QFAIL("printed without a printer");
    } catch (const yt::report::ReportError& error) {
        // Compared with the report layer's own function, so the wording is kept in one place.
        QCOMPARE(error.message(), yt::report::DefaultPrinterSink::noPrinterMessage());
    }
}

QTEST_MAIN(TestMealTicket)
#include "tst_mealticket.moc"
