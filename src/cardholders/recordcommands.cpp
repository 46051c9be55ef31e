#include "cardholders/recordcommands.h"

#include "platform/app/messageservice.h"
#include "platform/db/dataset.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/definitiontable.h"

namespace yt::cardholders
{

void addMoveCommands(yt::ui::CommandRegistry& commands, yt::ui::DefinitionTable& table,
                     const MoveCaptions& captions, const QString& category)
{
    commands.add("Ilk", captions.first, category, [&table] { table.first(); });
    commands.add("Once", captions.prior, category, [&table] { table.prior(); });
    commands.add("Sonra", captions.next, category, [&table] { table.next(); });
    commands.add("Son", captions.last, category, [&table] { table.last(); });
}

bool askAndRemove(yt::ui::DefinitionTable& table)
{
    if (!table.hasRow())
        return false;
    yt::db::Dataset& rows = table.dataset();
    const int chosen = rows.currentRow();
    const bool inserting = rows.state() == yt::db::Dataset::State::Insert;
    if (!yt::app::Messages::yesNo(QStringLiteral("Bu Kayıt Silinecektir.\rDevam Etmek İsiyor musunuz ?"), {},
                                  yt::app::Icon::Warning))
        return false;
    if (!inserting && chosen >= 0 && chosen != rows.currentRow())
        rows.moveTo(chosen);
    return table.removeCurrent();
}

} // namespace yt::cardholders
