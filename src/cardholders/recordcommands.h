#pragma once

#include <QString>

namespace yt::ui
{
class CommandRegistry;
class DefinitionTable;
} // namespace yt::ui

namespace yt::cardholders
{

// Captions of the four move commands of a window's bar, first to last.
struct MoveCaptions {
    QString first, prior, next, last;
};

// Registers the four move commands over a window's table under the ids "Ilk", "Once", "Sonra", "Son".
void addMoveCommands(yt::ui::CommandRegistry& commands, yt::ui::DefinitionTable& table,
                     const MoveCaptions& captions, const QString& category);

} // namespace yt::cardholders
