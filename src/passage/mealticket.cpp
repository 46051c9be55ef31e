/*
 * Puts a passage's amounts and the card holder's name into the ticket form and sends it straight
 * to the printer. The engine path brings its amounts along, while the ticket command takes the
 * passage from the screen source and the amounts from the balance fields. Both share one lookup
 * for the title and the name, and both end in the same print step. The command commits before it
 * reads the balance and returns without a ticket when one of its conditions is not met.
 */
#include "passage/mealticket.h"

#include "passage/manualentry.h"
#include "passage/passagetexts.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/datasource.h"
#include "platform/report/printservice.h"
#include "platform/report/reportengine.h"
#include "platform/report/reporttemplate.h"
#include "platform/report/sourceregistry.h"

#include <QVariant>

namespace yt::passage
{

namespace
{

const QString kTicketTemplate = QStringLiteral("passage/yemekfisi.rapor");

// A missing price becomes an invalid QVariant, so the form gets no number at all, whereas a price
// of 0 still arrives as 0.
QVariant priceValue(const std::optional<double>& price)
{
    return price ? QVariant(*price) : QVariant();
}

} // namespace

void printMealTicket(const MealTicket& ticket)
{
    report::ReportTemplate form = report::ReportTemplate::load(kTicketTemplate);
    form.setMemoValue(QStringLiteral("memo3"), ticket.loaded);
    form.setMemoValue(QStringLiteral("memo6"), priceValue(ticket.price));
    form.setMemoValue(QStringLiteral("memo9"), priceValue(ticket.price));
    form.setMemoValue(QStringLiteral("memo7"), ticket.balanceAfter);
    form.setMemoValue(QStringLiteral("memo1"), ticket.balanceAfter);

    // The names the template reads: the settings record and the photo query.
    report::MemoryDataSource koop({QStringLiteral("UNVANI")}, {{ticket.title}});
    report::MemoryDataSource resim({QStringLiteral("ADI"), QStringLiteral("SOYADI")},
                                   {{ticket.firstName, ticket.surname}});
    // The registry receives pointers to the two local sources, so they must stay in scope until
    // prepare() has run.
    report::SourceRegistry sources;
    sources.add(QStringLiteral("dm.IBKOOP"), &koop);
    sources.add(QStringLiteral("IBRESIM"), &resim);
    report::PrintService::printDirect(report::ReportEngine(form, sources).prepare());
}

MealTicketPrinter::MealTicketPrinter(db::Transaction& transaction, ScreenSource source, BalanceFields& fields)
    : m_transaction(transaction), m_source(std::move(source)), m_fields(fields)
{
}

// Fills the title and the names and leaves the money at its defaults for the caller to set. A key
// that yields no number, or one without a card, leaves the names empty and raises no error.
MealTicket MealTicketPrinter::ticketFor(const QString& personKey) const
{
    MealTicket ticket;
    ticket.title = m_source.setting(QStringLiteral("UNVANI"));
    if (const std::optional<double> key = cardHolderKey(personKey)) {
        db::Query names(m_transaction,
                        QStringLiteral("select first 1 ADI, SOYADI from KART where SIRA = :PSIRA"));
        names.bindValue(QStringLiteral("PSIRA"), *key);
        names.execute();
        if (names.next()) {
            ticket.firstName = names.value(0).toString();
            ticket.surname = names.value(1).toString();
        }
    }
    return ticket;
}

void MealTicketPrinter::printEngineTicket(const EngineTicket& engineTicket)
{
    MealTicket ticket = ticketFor(engineTicket.row.personKey);
    ticket.loaded = engineTicket.loaded;
    ticket.price = engineTicket.row.price;
    ticket.balanceAfter = engineTicket.balanceAfter;
    printMealTicket(ticket);
}

void MealTicketPrinter::yemekfisibasClick()
{
    const CurrentPassage current = m_source.currentPassage();
    if (current.personKey.isEmpty() || !isGrantedMeal(current.decision) ||
        !isOn(m_source.setting(QStringLiteral("FAIZTIPI"))))
        return;
    m_transaction.commitRetaining();
    const PeriodBalance money = m_fields.period(current.personKey);
    // The fields take the new amounts before the check below, so they are updated even when
    // nothing was loaded and no ticket follows.
    m_fields.takeTicketMoney(money);
    if (money.loaded <= 0)
        return;
    MealTicket ticket = ticketFor(current.personKey);
    ticket.loaded = money.loaded;
    ticket.price = current.price;
    ticket.balanceAfter = money.balance();
    printMealTicket(ticket);
}

} // namespace yt::passage
