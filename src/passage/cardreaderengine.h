#pragma once

#include "passage/enginecontext.h"

// The card-reader engine (the main window's hidden "Button4" / "Kart Okuyucu" buttons): terminal rows 1
// to 9 through ZK instances 1 to 9, integer user numbers, the card column of the decision. Terminals 1 to 5
// and 9 write the six-field log line and run the ticket command right after the row; terminals 6 to 8 write
// the five-field line and run it after the balance fields. Every log is cleared only when all its records
// are done: terminals 1 to 5 and 9 after every pass that read them, terminals 6 to 8 after a pass that
// logged a record. The machine number each record reports is the first field of its log line. A ZK
// terminal whose link was lost is connected again, after a wait that grows while it keeps failing.
namespace yt::passage
{

class CardReaderEngine final : public RoundEngine
{
public:
    explicit CardReaderEngine(EngineContext& context) : RoundEngine(context, 1, 9) {}

    static bool laterGroup(int terminal) { return terminal >= 6 && terminal <= 8; }

private:
    std::unique_ptr<TerminalRound> startRound(const TerminalRow& row) override;
    void beforeRow() override;
};

} // namespace yt::passage
