#pragma once

#include "passage/balancefields.h"
#include "passage/passageoutputs.h"

#include <QString>

#include <optional>

namespace yt::db
{
class Transaction;
}

// The meal ticket (reports/passage/yemekfisi.rapor), printed at once on the default printer without a
// dialog: the engines' own ticket and the passage screen's ticket command.
namespace yt::passage
{

// What one ticket prints.
struct MealTicket {
    QString title;               // the settings record's UNVANI
    QString firstName, surname;  // the card holder's ADI and SOYADI
    double loaded = 0;           // memo3: money loaded in the current load period
    std::optional<double> price; // memo6 and memo9: this passage's price
    double balanceAfter = 0;     // memo7 and memo1: the period's balance after this passage
};

// Fills the template and prints it through the direct print in force (the default printer, the PDF folder
// of the workstation, or a test's sink). Throws report::ReportError, for example when there is no printer.
void printMealTicket(const MealTicket& ticket);

class MealTicketPrinter final : public TicketPrinter
{
public:
    // `fields` are the balance fields the ticket command updates.
    MealTicketPrinter(db::Transaction& transaction, ScreenSource source, BalanceFields& fields);

    // The engine's ticket of a granted entry, with the amounts of the passage it prints for.
    void printEngineTicket(const EngineTicket& ticket) override;
    void runTicketCommand() override { yemekfisibasClick(); }

    // The ticket command on the current passage: only for a granted entry of a card holder while the
    // settings record's FAIZTIPI is "True", and only when money was loaded in the load period that contains
    // today. Commits the transaction with retaining first.
    void yemekfisibasClick();

private:
    MealTicket ticketFor(const QString& personKey) const;

    db::Transaction& m_transaction;
    ScreenSource m_source;
    BalanceFields& m_fields;
};

} // namespace yt::passage
