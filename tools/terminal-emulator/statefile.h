#pragma once

#include "platform/terminal/terminalmodel.h"

#include <QString>

namespace yt::emulator
{

// The emulator's state file (JSON): every terminal with its users, cards, templates,
// stored passages and recorded signals. Format in README.md.
bool loadState(yt::terminal::TerminalPark& park, const QString& path, QString* error);
bool saveState(yt::terminal::TerminalPark& park, const QString& path, QString* error);

} // namespace yt::emulator
