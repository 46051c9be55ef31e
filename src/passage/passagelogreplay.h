#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

namespace yt::db
{
class Transaction;
}

// Rebuilds the missing passage rows of one day from the passage log. Talks to no terminal: no gate, no
// ticket, no balance fields. Each stored row is committed with retaining at once.
namespace yt::passage
{

inline const QString kReplayReadError = QStringLiteral("Dosya Okuma Hatası.");
inline const QString kReplayReadErrorTitle = QStringLiteral("HATA");
// "Okunamayan satır: N", shown at the end of a run that skipped malformed lines.
QString unreadableLinesText(int count);

// A log line read by its fixed columns: machine 1, card 3-8, date 16-25, time 27-34.
struct ReplayLine {
    int machine = 0;
    int cardNumber = 0;
    QString dateText;
    QString timeText;
};

// The columns of a line; nullopt when the line has no one-digit machine number or no whole card number
// (an empty or short line, a two-digit machine number that shifts every field).
std::optional<ReplayLine> readReplayLine(const QString& line);

struct ReplayResult {
    bool fileRead = false; // false: the file could not be opened and nothing changed
    int stored = 0;
    int alreadyRecorded = 0;
    int otherDates = 0;
    int unknownCards = 0;
    int unreadable = 0; // malformed lines, skipped
};

class PassageLogReplay
{
public:
    explicit PassageLogReplay(db::Transaction& transaction);

    // Replays the lines of `day` from the log file (code page 1254). Only lines of that day reach the
    // database; a line whose passage is already stored (same card, date and entry or exit time) adds nothing,
    // so a second run adds nothing.
    ReplayResult run(const QString& logFile, const QDate& day);

private:
    db::Transaction& m_transaction;
};

} // namespace yt::passage
