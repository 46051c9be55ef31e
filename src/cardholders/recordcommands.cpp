/*
 * Ties four command ids to the navigation methods of one DefinitionTable.
 */
#include "cardholders/recordcommands.h"

#include "platform/ui/commandregistry.h"
#include "platform/ui/definitiontable.h"

namespace yt::cardholders
{

void addMoveCommands(yt::ui::CommandRegistry& commands, yt::ui::DefinitionTable& table,
                     const MoveCaptions& captions, const QString& category)
{
    // The lambdas hold the table by reference, so it has to outlive the registry's use of these
    // commands.
    commands.add("Ilk", captions.first, category, [&table] { table.first(); });
    commands.add("Once", captions.prior, category, [&table] { table.prior(); });
    commands.add("Sonra", captions.next, category, [&table] { table.next(); });
    commands.add("Son", captions.last, category, [&table] { table.last(); });
}

} // namespace yt::cardholders
