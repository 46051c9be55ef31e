#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

// The passage log: one text line per terminal record that an engine does not skip, appended to
// <data root>/Yedek/yedek.txt in code page 1254 with CR LF line ends, never rewritten.
namespace yt::passage
{

// The line of a record: terminal, user number "000000", "Giriş", date, time and, when `name` is given, the
// card holder's name (a single blank for a number that belongs to nobody). Passing std::nullopt gives the
// five-field line without a name field. CR and LF in the name become blanks, so a name cannot forge a line.
QString passageLogLine(int terminalNumber, qint64 userNumber, const QDate& date, const QTime& time,
                       const std::optional<QString>& name);

// The name field for a card holder ("Ali Veli"), or a single blank when `known` is false.
QString passageLogName(bool known, const QString& firstName, const QString& surname);

// Appends `line` and CR LF to the file, creating its folder and the file when they are missing.
// Returns false and sets `error` when the folder, the file or the write fails; the file is closed either way.
bool AppendPassageLog(const QString& filePath, const QString& line, QString* error = nullptr);

} // namespace yt::passage
