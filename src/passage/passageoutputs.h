#pragma once

#include "passage/passagetypes.h"

// What a passage engine hands to the passage screen after a row is stored: the meal tickets and the
// balance fields. The passage screen fills these in; the defaults do nothing.
namespace yt::passage
{

// The engine's own meal ticket of a granted entry, with the amounts of the passage it prints for.
struct EngineTicket {
    PassageRow row;
    double loaded = 0;       // money loaded in the current load period
    double balanceAfter = 0; // the period's balance after this passage, its price included
};

class TicketPrinter
{
public:
    virtual ~TicketPrinter() = default;
    // Prints the engine's ticket at once on the default printer.
    virtual void printEngineTicket(const EngineTicket&) {}
    // The passage screen's ticket command, on its current (the new) row.
    virtual void runTicketCommand() {}
};

class BalancePanel
{
public:
    virtual ~BalancePanel() = default;
    // Computes the balance fields of the current passage.
    virtual void refresh() {}
};

} // namespace yt::passage
