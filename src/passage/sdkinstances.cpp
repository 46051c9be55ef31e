/*
 * Creates the terminal controls together and owns them until it is destroyed; a lookup turns a
 * number counted from 1 into an array index and hands out a non-owning pointer.
 */
#include "passage/sdkinstances.h"

#include "platform/terminal/czkem.h"
#include "platform/terminal/sbxpc.h"

namespace yt::passage
{

SdkInstances::SdkInstances()
{
    for (auto& control : m_zk)
        control = std::make_unique<CZKEM>();
    for (auto& control : m_smackBio)
        control = std::make_unique<SBXPC>();
}

SdkInstances::~SdkInstances() = default;

CZKEM* SdkInstances::zk(int n) const
{
    return n >= 1 && n <= zkCount ? m_zk[n - 1].get() : nullptr;
}

SBXPC* SdkInstances::smackBio(int n) const
{
    return n >= 1 && n <= smackBioCount ? m_smackBio[n - 1].get() : nullptr;
}

} // namespace yt::passage
