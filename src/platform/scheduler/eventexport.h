#pragma once

#include "platform/scheduler/schedulerevent.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace yt::scheduler
{

// The files "Dışarı Aktar" writes: every stored event except the deleted occurrences, one after the
// other, each captioned "Event 1", "Event 2", ... in the order given.
enum class ExportKind { Excel, Text, Html, Xml };

// The save dialog's filter of a kind ("Excel dosyası (*.xls)") and the extension of its files.
QString exportFilter(ExportKind kind);
QString exportExtension(ExportKind kind);

// The bytes of the file. Text of the events is written as text in every kind: escaped in HTML and
// XML, text cells in Excel (never a formula).
QByteArray exportEvents(const QList<SchedulerEvent>& events, ExportKind kind);
// Writes the file whole or not at all; throws yt::report::ReportError with a message for the user.
void exportEventsToFile(const QList<SchedulerEvent>& events, ExportKind kind, const QString& path);

// The events an export writes: all but the deleted occurrences.
QList<SchedulerEvent> exportedEvents(const QList<SchedulerEvent>& stored);

} // namespace yt::scheduler
