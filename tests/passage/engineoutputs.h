#pragma once

#include "passage/passageoutputs.h"

#include <QStringList>

// The passage screen's outputs as a journal: "ticket command", "engine ticket 12", "balance panel".
class JournalOutputs final : public yt::passage::TicketPrinter, public yt::passage::BalancePanel
{
public:
    void printEngineTicket(const yt::passage::EngineTicket& ticket) override
    {
        journal << QStringLiteral("engine ticket %1").arg(ticket.row.cardNumber);
        lastTicketTerminal = ticket.row.terminalName;
        if (onEngineTicket)
            onEngineTicket();
    }
    void runTicketCommand() override { journal << QStringLiteral("ticket command"); }
    void refresh() override { journal << QStringLiteral("balance panel"); }

    QStringList journal;
    QString lastTicketTerminal; // TUR1 of the last engine ticket
    std::function<void()> onEngineTicket;
};
