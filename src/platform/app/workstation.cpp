/*
 * Hands out one shared settings object: the installed one if present, otherwise a
 * default-constructed one that is created on first need and kept until the program exits.
 */
#include "platform/app/workstation.h"

#include "platform/sys/workstationsettings.h"

#include <memory>

namespace yt::app
{

namespace
{
sys::WorkstationSettings* g_installed = nullptr;
}

sys::WorkstationSettings& workstation()
{
    if (g_installed)
        return *g_installed;
    static std::unique_ptr<sys::WorkstationSettings> fromFile = std::make_unique<sys::WorkstationSettings>();
    return *fromFile;
}

void setWorkstation(sys::WorkstationSettings* settings)
{
    g_installed = settings;
}

} // namespace yt::app
