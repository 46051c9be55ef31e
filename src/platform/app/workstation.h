#pragma once

namespace yt::sys
{
class WorkstationSettings;
}

namespace yt::app
{

// This workstation's settings, read from the default file when first asked for.
sys::WorkstationSettings& workstation();
// Tests: use these settings instead (not owned); nullptr returns to the default file.
void setWorkstation(sys::WorkstationSettings* settings);

} // namespace yt::app
