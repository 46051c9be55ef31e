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

// Posts the current row: a browsed row is put into edit mode first. Nothing without a current row.
void postCurrentRow(yt::db::Dataset& dataset);

// Registers a command whose handler shows the error box for whatever it throws.
void addGuardedCommand(yt::ui::CommandRegistry& commands, const QString& id, const QString& caption,
                       const QString& category, std::function<void()> work);

// The four move commands over a dataset, ids "IlkKayit", "OncekiKayit", "SonrakiKayit", "SonKayit",
// with the window's captions (first, previous, next, last).
void addMoveCommands(yt::ui::CommandRegistry& commands, yt::db::Dataset& dataset, const QStringList& captions,
                     const QString& category);
