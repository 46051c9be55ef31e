#pragma once

#include "passage/enginecontext.h"

// The SMACKBIO engine (the main window's hidden "0" button): terminal rows 1 to 8 through SMACKBIO
// instances 1 to 8, whatever their brand. A SMACKBIO terminal hands its records out until it is told
// they were received and is never cleared. The engine keeps what it receives in its inbox
// (SmackBioInbox), committed before it tells the terminal, and decides the waiting records of a
// terminal, the oldest first, before it asks the terminal for more. A "SMACKBIO" terminal whose link
// was lost is linked again, after a wait that grows while it keeps failing.
namespace yt::passage
{

class SmackBioEngine final : public RoundEngine
{
public:
    explicit SmackBioEngine(EngineContext& context) : RoundEngine(context, 1, 8) {}

    // Records received and not yet decided, per terminal number.
    int pending(int terminal) const;

private:
    std::unique_ptr<TerminalRound> startRound(const TerminalRow& row) override;
};

} // namespace yt::passage
