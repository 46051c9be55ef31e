#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace yt::db
{
class Dataset;
}
namespace yt::ui
{
class CommandRegistry;
}

// Steps the shell's record windows share.

// Registers a command whose handler shows the error box for whatever it throws
// (CommandRegistry::addGuarded).
void addGuardedCommand(yt::ui::CommandRegistry& commands, const QString& id, const QString& caption,
                       const QString& category, std::function<void()> work);

// The four move commands over a dataset, ids "IlkKayit", "OncekiKayit", "SonrakiKayit", "SonKayit",
// with the window's captions (first, previous, next, last).
void addMoveCommands(yt::ui::CommandRegistry& commands, yt::db::Dataset& dataset, const QStringList& captions,
                     const QString& category);
