#pragma once

#include "platform/sys/workstationsettings.h"

#include <exception>
#include <memory>
#include <optional>

class Tdm;

// The setting a failed start points at, which the user may correct: the data root when its folder
// does not exist, the database password when the server refused it. nullopt for any other failure
// (a main file missing in its folder, a server that does not answer): the program ends.
std::optional<yt::sys::WorkstationSettings::Item> settingToCorrect(const yt::sys::WorkstationSettings& settings,
                                                                   const std::exception& failure);

// Creates the data module on the local main file. After a failure the database client's message is
// shown; when settingToCorrect() names a setting, its settings window opens and the start is tried
// again. nullptr when the start failed otherwise (the program then ends) or the user gave up.
std::unique_ptr<Tdm> openDataModule(yt::sys::WorkstationSettings& settings);

// The program: the settings window first when a setting is missing, then dm, then frmmain, then the
// message loop until the main window closes. Returns the program's exit code.
int runProgram();
