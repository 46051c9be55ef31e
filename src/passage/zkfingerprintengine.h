#pragma once

#include "passage/enginecontext.h"

// The ZK fingerprint engine (the main window's hidden "ZKTECO" button): terminal rows 1 to 5 through ZK
// instances 1 to 5, whatever their brand. Each row gets a link test (the terminal is connected again when
// it fails, after a wait that grows while it keeps failing), its log is loaded and every record not
// skipped is logged and, for a known card holder, decided with the fingerprint column; the log is
// cleared when every record is done.
namespace yt::passage
{

class ZkFingerprintEngine final : public RoundEngine
{
public:
    explicit ZkFingerprintEngine(EngineContext& context) : RoundEngine(context, 1, 5) {}

    // Empty user numbers, verification values of 180000 or more and user numbers that are no whole
    // number are no passages.
    static bool skipped(const QString& userNumber, int verifyMethod);

private:
    std::unique_ptr<TerminalRound> startRound(const TerminalRow& row) override;
};

} // namespace yt::passage
