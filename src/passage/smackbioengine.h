#pragma once

#include "passage/enginecontext.h"

// The SMACKBIO engine (the main window's hidden "0" button): terminal rows 1 to 8 through SMACKBIO
// instances 1 to 8, whatever their brand. A SMACKBIO terminal hands its records out until it is told
// they were received and is never cleared. The engine keeps what it receives in its inbox
// (SmackBioInbox), committed before it tells the terminal, and decides the waiting records of a
// terminal, the oldest first, before it asks the terminal for more.
namespace yt::passage
{

class SmackBioEngine final : public PollingEngine
{
public:
    explicit SmackBioEngine(EngineContext& context) : m_context(context) {}
    void pass(TerminalList& list, PassReport& report) override;

    // Records received and not yet decided, per terminal number.
    int pending(int terminal) const;

private:
    void serve(const TerminalRow& row, RecordHandler& handler, PassReport& report);
    void decideWaiting(const TerminalRow& row, RecordHandler& handler, PassReport& report);

    EngineContext& m_context;
};

} // namespace yt::passage
