#pragma once

#include <array>
#include <memory>

class CZKEM;
class SBXPC;

// The terminal controls the main window hosts for the connection pass and the passage engines: ZK 1 to 9
// and SMACKBIO 1 to 8. The terminal row numbered n is served by instance n, and n is the machine number
// of the calls made on it.
namespace yt::passage
{

class SdkInstances
{
public:
    static constexpr int zkCount = 9;
    static constexpr int smackBioCount = 8;

    SdkInstances();
    ~SdkInstances();
    SdkInstances(const SdkInstances&) = delete;
    SdkInstances& operator=(const SdkInstances&) = delete;

    // Instance n, or null for a number outside 1 to 9 (ZK) or 1 to 8 (SMACKBIO).
    CZKEM* zk(int n) const;
    SBXPC* smackBio(int n) const;

    // The machine number of the current call and the serial port of the last serial connection.
    int CurrentMachineNo = 0;
    int CurrentComPort = 0;

private:
    std::array<std::unique_ptr<CZKEM>, zkCount> m_zk;
    std::array<std::unique_ptr<SBXPC>, smackBioCount> m_smackBio;
};

} // namespace yt::passage
