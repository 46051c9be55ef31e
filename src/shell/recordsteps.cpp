/*
 * Registers commands that run behind the registry's guard, and builds a window's four
 * record-moving commands on the same helper. The move handlers capture the dataset by reference,
 * so it must live for as long as they can be triggered.
 */
#include "shell/recordsteps.h"

#include "platform/db/dataset.h"
#include "platform/ui/commandregistry.h"

void addGuardedCommand(yt::ui::CommandRegistry& commands, const QString& id, const QString& caption,
                       const QString& category, std::function<void()> work)
{
    commands.addGuarded(id, caption, category, std::move(work));
}

void addMoveCommands(yt::ui::CommandRegistry& commands, yt::db::Dataset& dataset, const QStringList& captions,
                     const QString& category)
{
    // Captions are matched by position; value() gives an empty caption for a missing entry instead
    // of reading out of range.
    addGuardedCommand(commands, QStringLiteral("IlkKayit"), captions.value(0), category,
                      [&dataset] { dataset.first(); });
    addGuardedCommand(commands, QStringLiteral("OncekiKayit"), captions.value(1), category,
                      [&dataset] { dataset.prior(); });
    addGuardedCommand(commands, QStringLiteral("SonrakiKayit"), captions.value(2), category,
                      [&dataset] { dataset.next(); });
    addGuardedCommand(commands, QStringLiteral("SonKayit"), captions.value(3), category,
                      [&dataset] { dataset.last(); });
}
