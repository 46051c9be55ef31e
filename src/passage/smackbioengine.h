#pragma once

#include "passage/enginecontext.h"
#include "passage/passagetypes.h"

#include <QList>
#include <QMap>

// The SMACKBIO engine (the main window's hidden "0" button): terminal rows 1 to 8 through SMACKBIO
// instances 1 to 8, whatever their brand. A SMACKBIO terminal hands each record out once and is never
// cleared, so the records fetched in a pass are kept here until each is done: an error that stops a
// terminal's pass leaves the rest for the next pass instead of losing them.
namespace yt::passage
{

class SmackBioEngine final : public PollingEngine
{
public:
    explicit SmackBioEngine(EngineContext& context) : m_context(context) {}
    void pass(TerminalList& list, PassReport& report) override;

    // Records fetched and not yet done, per terminal number.
    int pending(int terminal) const { return int(m_pending.value(terminal).size()); }

    static bool skipped(int userNumber, int verifyMethod) { return userNumber < 1 || verifyMethod >= 180000; }

private:
    struct Fetched {
        int user = 0;
        int verifyMethod = 0;
        TerminalRecord record;
    };
    void serve(const TerminalRow& row, RecordHandler& handler, PassReport& report);

    EngineContext& m_context;
    QMap<int, QList<Fetched>> m_pending;
};

} // namespace yt::passage
