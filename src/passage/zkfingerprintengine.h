#pragma once

#include "passage/enginecontext.h"

// The ZK fingerprint engine (the main window's hidden "ZKTECO" button): terminal rows 1 to 5 through ZK
// instances 1 to 5, whatever their brand. Each row gets a link test (a reconnect when it fails), its log
// is loaded and every record not skipped is logged and, for a known card holder, decided with the
// fingerprint column; the log is cleared when every record is done.
namespace yt::passage
{

class ZkFingerprintEngine final : public PollingEngine
{
public:
    explicit ZkFingerprintEngine(EngineContext& context) : m_context(context) {}
    void pass(TerminalList& list, PassReport& report) override;

    // Empty user numbers, verification values of 180000 or more and user numbers that are no whole
    // number are no passages.
    static bool skipped(const QString& userNumber, int verifyMethod);

private:
    void serve(const TerminalRow& row, RecordHandler& handler, PassReport& report);

    EngineContext& m_context;
};

} // namespace yt::passage
