#pragma once

#include <memory>

class Tdm;

namespace yt::sys
{
class WorkstationSettings;
}

// Creates the data module on the local main file. When the file is missing or unreachable, the
// database client's message is shown and nullptr is returned: the program then ends.
std::unique_ptr<Tdm> createDataModule(const yt::sys::WorkstationSettings& settings);

// The program: the settings window first when a setting is missing, then dm, then frmmain, then the
// message loop until the main window closes. Returns the program's exit code.
int runProgram();
